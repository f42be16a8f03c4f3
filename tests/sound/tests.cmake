# SPDX-License-Identifier: GPL-3.0-or-later
# Listening to the desktop loudspeaker: tunes played through the sound engine
# and the SDL square-wave voice into SDL's disk audio driver, kept as WAV
# files under the build folder, their pitches and lengths checked.
set(listen_voice ${CMAKE_SOURCE_DIR}/platform/sdl/sdl_audio.cpp)
if(EXISTS ${listen_voice})
  add_executable(zarnix-sound-listen ${CMAKE_CURRENT_LIST_DIR}/listen/listen_main.cpp ${listen_voice})
  target_link_libraries(zarnix-sound-listen PRIVATE zarnix_platform SDL2::SDL2)
  target_include_directories(zarnix-sound-listen PRIVATE ${CMAKE_SOURCE_DIR})
  set(listen_out ${CMAKE_BINARY_DIR}/sound-listen)
  file(MAKE_DIRECTORY ${listen_out})
  add_test(NAME sound.listen COMMAND zarnix-sound-listen ${listen_out})
endif()
