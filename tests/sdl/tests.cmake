# The SDL window under Xvfb: a probe program on the real backend, driven by
# window_test.cpp through xvfb-run, ImageMagick and xdotool.
set(sdl_backend_sources ${SDL_SOURCES})
list(FILTER sdl_backend_sources EXCLUDE REGEX "/main\\.cpp$")
add_executable(zarnix_sdl_probe ${CMAKE_CURRENT_LIST_DIR}/sdl_probe.cpp ${sdl_backend_sources})
target_link_libraries(zarnix_sdl_probe PRIVATE zarnix_platform SDL2::SDL2)
target_include_directories(zarnix_sdl_probe PRIVATE ${CMAKE_SOURCE_DIR})
set_target_properties(zarnix_sdl_probe PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
if(TARGET zarnix_sdl_tests)
  add_dependencies(zarnix_sdl_tests zarnix_sdl_probe)
  target_compile_definitions(zarnix_sdl_tests PRIVATE
    ZARNIX_SDL_PROBE="$<TARGET_FILE:zarnix_sdl_probe>")
endif()
