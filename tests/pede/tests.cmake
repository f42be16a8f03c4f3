# SPDX-License-Identifier: GPL-3.0-or-later
# The Pede tests play on the real pictures and fonts, read from the files
# the asset generator wrote for the library.
if(TARGET zarnix_pede_tests AND TARGET zarnix-library)
  add_dependencies(zarnix_pede_tests zarnix-library)
endif()

# Into the game and out again through zarnix-sim and its event log.
if(TARGET zarnix-sim AND TARGET zarnix)
  foreach(case wall turns bonus score)
    add_test(NAME pede.sim_${case}
      COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/sim_play.sh ${CMAKE_BINARY_DIR} ${case})
  endforeach()
endif()

# The game in the real window under Xvfb (skipped when the X tools are missing).
if(TARGET zarnix AND TARGET zarnix-sim)
  add_test(NAME pede.window
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/window_check.sh ${CMAKE_BINARY_DIR}/zarnix
            $<TARGET_FILE:zarnix-sim> ${CMAKE_BINARY_DIR}/pede-window)
  set_tests_properties(pede.window PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120
    LABELS window)
endif()
