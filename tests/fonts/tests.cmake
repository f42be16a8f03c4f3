# SPDX-License-Identifier: GPL-3.0-or-later
# The font tests link the font makers; zarnix-font-sheets draws every font
# into PNG sheets under the build folder for looking at.
if(TARGET zarnix_fonts_tests)
  target_link_libraries(zarnix_fonts_tests PRIVATE zarnix_fonts)
endif()

add_executable(zarnix-font-sheets ${CMAKE_CURRENT_LIST_DIR}/font_sheets.cpp)
target_link_libraries(zarnix-font-sheets PRIVATE zarnix_fonts zarnix_platform)
target_include_directories(zarnix-font-sheets PRIVATE ${CMAKE_SOURCE_DIR})

find_program(ZARNIX_CONVERT NAMES convert magick)
if(ZARNIX_CONVERT)
  add_test(NAME fonts.sheets
    COMMAND ${CMAKE_COMMAND}
      -DSHEETS=$<TARGET_FILE:zarnix-font-sheets>
      -DCONVERT=${ZARNIX_CONVERT}
      -DOUT=${CMAKE_BINARY_DIR}/font-sheets
      -P ${CMAKE_CURRENT_LIST_DIR}/render_sheets.cmake)
endif()
