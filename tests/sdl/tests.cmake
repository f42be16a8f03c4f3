# SPDX-License-Identifier: GPL-3.0-or-later
# The SDL window under Xvfb: a probe program on the real backend, driven by
# window_test.cpp on an X server of its own (own_display), ImageMagick and xdotool; the game itself
# in a window, closed as a window manager would close it.
add_executable(zarnix_sdl_probe ${CMAKE_CURRENT_LIST_DIR}/sdl_probe.cpp)
target_link_libraries(zarnix_sdl_probe PRIVATE zarnix_window)
set_target_properties(zarnix_sdl_probe PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)

find_package(X11)
if(X11_FOUND)
  add_executable(zarnix_close_window ${CMAKE_CURRENT_LIST_DIR}/close_window.cpp)
  target_link_libraries(zarnix_close_window PRIVATE X11::X11)
  set_target_properties(zarnix_close_window PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
endif()

if(TARGET zarnix_sdl_tests)
  add_dependencies(zarnix_sdl_tests zarnix_sdl_probe zarnix_await_event)
  target_compile_definitions(zarnix_sdl_tests PRIVATE
    ZARNIX_SDL_PROBE="$<TARGET_FILE:zarnix_sdl_probe>")
  if(TARGET zarnix)
    add_dependencies(zarnix_sdl_tests zarnix)
  endif()
  if(TARGET zarnix_close_window)
    add_dependencies(zarnix_sdl_tests zarnix_close_window)
    target_compile_definitions(zarnix_sdl_tests PRIVATE
      ZARNIX_CLOSE_WINDOW="$<TARGET_FILE:zarnix_close_window>")
  endif()
endif()

# The key translation and the screen memory of the window are plain code;
# the voice runs on SDL's dummy and disk audio drivers.
if(TARGET zarnix_sdl_tests)
  target_sources(zarnix_sdl_tests PRIVATE ${CMAKE_SOURCE_DIR}/platform/sdl/sdl_keys.cpp
                 ${CMAKE_SOURCE_DIR}/platform/sdl/sdl_audio.cpp)
  target_link_libraries(zarnix_sdl_tests PRIVATE SDL2::SDL2)

  # The window tests again on the accelerated renderer; the plain run takes
  # the window's own choice, under Xvfb SDL's software renderer.
  gtest_discover_tests(zarnix_sdl_tests WORKING_DIRECTORY ${CMAKE_BINARY_DIR} DISCOVERY_TIMEOUT 60
    TEST_PREFIX "sdl.accelerated." TEST_FILTER "${ZARNIX_WINDOW_TESTS}"
    PROPERTIES LABELS window ENVIRONMENT ZARNIX_RENDERER=accelerated TIMEOUT 180)
endif()

# The first window under a window manager on small screens.
add_test(NAME sdl.window_fits COMMAND ${CMAKE_CURRENT_LIST_DIR}/window_fits.sh ${CMAKE_BINARY_DIR}/zarnix)
set_tests_properties(sdl.window_fits PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120 LABELS window)
