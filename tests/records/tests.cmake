# SPDX-License-Identifier: GPL-3.0-or-later
# Several zarnix-sim runs saving into one folder at once.
if(TARGET zarnix-sim AND TARGET zarnix)
  add_test(NAME records.shared_folder
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/shared_folder.sh ${CMAKE_BINARY_DIR})
  add_test(NAME records.planted_names
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/planted_names.sh ${CMAKE_BINARY_DIR})
  add_test(NAME records.classroom
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/classroom.sh ${CMAKE_BINARY_DIR})
  set_tests_properties(records.classroom PROPERTIES SKIP_RETURN_CODE 77)
endif()

# ZARNIX.CSV written by the three games, by games sharing a folder and on a
# disk that fills up, and opened by LibreOffice.
if(TARGET zarnix-sim AND TARGET zarnix)
  foreach(case climber pede vaders waiting level shared full spreadsheet formulas)
    add_test(NAME records.answers_${case}
      COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/answer_record.sh ${CMAKE_BINARY_DIR} ${case})
  endforeach()
  set_tests_properties(records.answers_full records.answers_spreadsheet records.answers_formulas
    PROPERTIES SKIP_RETURN_CODE 77)
endif()

# The answer record of a game in the real window under Xvfb, in a time zone
# of its own (skipped when the X tools are missing).
if(TARGET zarnix AND TARGET zarnix-sim)
  add_test(NAME records.answers_window
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/answer_window.sh ${CMAKE_BINARY_DIR}/zarnix
            $<TARGET_FILE:zarnix-sim> ${CMAKE_BINARY_DIR}/answers-window)
  set_tests_properties(records.answers_window PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120
    LABELS window)
endif()
