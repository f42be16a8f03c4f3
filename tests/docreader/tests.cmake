# SPDX-License-Identifier: GPL-3.0-or-later
# docreader: its layout library, the record builder refusing a bad manual,
# and the viewer in a real terminal under tmux (skipped without tmux).
target_link_libraries(zarnix_docreader_tests PRIVATE docreader_layout)

add_test(NAME docreader.records_builder
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/records_check.sh $<TARGET_FILE:docreader-records>
          ${CMAKE_SOURCE_DIR}/docreader/manual.txt ${CMAKE_BINARY_DIR}/docreader-records-check
          $<TARGET_FILE:docreader-html>)

add_test(NAME docreader.terminal
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/terminal_check.sh $<TARGET_FILE:docreader>
          ${CMAKE_BINARY_DIR}/docreader-terminal)
set_tests_properties(docreader.terminal PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)
