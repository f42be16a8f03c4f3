# SPDX-License-Identifier: GPL-3.0-or-later
# The explanation and the level menu through zarnix-sim and its event log.
if(TARGET zarnix-sim AND TARGET zarnix)
  add_test(NAME explain.sim_explain
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/sim_explain.sh ${CMAKE_BINARY_DIR})
endif()

# The level menu in the real window under Xvfb (skipped without the X tools).
if(TARGET zarnix AND TARGET zarnix-sim)
  add_test(NAME explain.window_level
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/window_level.sh ${CMAKE_BINARY_DIR}/zarnix
            $<TARGET_FILE:zarnix-sim> ${CMAKE_BINARY_DIR}/explain-window)
  set_tests_properties(explain.window_level PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120
    LABELS window)
endif()
