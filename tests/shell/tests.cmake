# SPDX-License-Identifier: GPL-3.0-or-later
# The real window under Xvfb (skipped when the X tools are missing) and the
# built program driven through zarnix-sim.
add_executable(zarnix-audio-notes ${CMAKE_CURRENT_LIST_DIR}/tools/audio_notes.cpp)

if(TARGET zarnix AND TARGET zarnix-sim)
  add_test(NAME shell.window
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/window_check.sh ${CMAKE_BINARY_DIR}/zarnix
            $<TARGET_FILE:zarnix-sim> $<TARGET_FILE:zarnix-audio-notes>
            ${CMAKE_BINARY_DIR}/shell-window)
  set_tests_properties(shell.window PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120
    LABELS window)
  add_test(NAME shell.window.accelerated
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/window_check.sh ${CMAKE_BINARY_DIR}/zarnix
            $<TARGET_FILE:zarnix-sim> $<TARGET_FILE:zarnix-audio-notes>
            ${CMAKE_BINARY_DIR}/shell-window-accelerated)
  set_tests_properties(shell.window.accelerated PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120
    LABELS window ENVIRONMENT ZARNIX_RENDERER=accelerated)

  add_test(NAME shell.hangup
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/hangup_check.sh ${CMAKE_BINARY_DIR}/zarnix
            $<TARGET_FILE:zarnix-sim> ${CMAKE_BINARY_DIR}/shell-hangup)
  set_tests_properties(shell.hangup PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120
    RESOURCE_LOCK x_display)

  add_test(NAME shell.help_order
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/help_order.sh ${CMAKE_BINARY_DIR})

  add_test(NAME shell.capture
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/capture_check.sh ${CMAKE_BINARY_DIR}/zarnix
            $<TARGET_FILE:zarnix-sim> ${CMAKE_BINARY_DIR}/shell-capture)
  set_tests_properties(shell.capture PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)
endif()
add_test(NAME shell.missing_folder COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/missing_folder.sh ${CMAKE_BINARY_DIR})
