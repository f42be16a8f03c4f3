# SPDX-License-Identifier: GPL-3.0-or-later
# The teacher's report: its library in the unit tests, the program on a
# fixture class, and the page printed by headless Chromium.
target_link_libraries(zarnix_report_tests PRIVATE zarnix_report)
add_test(NAME report.fixture_page
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/fixture_page.sh ${CMAKE_BINARY_DIR})
add_test(NAME report.printed
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/printed.sh ${CMAKE_BINARY_DIR})
set_tests_properties(report.printed PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 240)
if(TARGET zarnix-sim AND TARGET zarnix)
  add_test(NAME report.game_folder
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/game_folder.sh ${CMAKE_BINARY_DIR})
endif()
add_test(NAME report.files_read
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/files_read.sh ${CMAKE_BINARY_DIR})
