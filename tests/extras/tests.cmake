# SPDX-License-Identifier: GPL-3.0-or-later
# The boss screen in the real window under Xvfb (skipped when the X tools
# are missing).
if(TARGET zarnix AND TARGET zarnix-sim)
  add_test(NAME extras.boss_window
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/boss_window_check.sh ${CMAKE_BINARY_DIR}/zarnix
            $<TARGET_FILE:zarnix-sim> ${CMAKE_BINARY_DIR}/extras-boss-window)
  set_tests_properties(extras.boss_window PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120
    LABELS window)
endif()
