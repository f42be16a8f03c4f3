# SPDX-License-Identifier: GPL-3.0-or-later
# Installing like a desktop game: the installed tree, its checkers, the
# Debian package, the desktop data folder and the window's look under Xvfb.
# Checks whose tools are missing skip with a message.
if(TARGET zarnix-installed)
  add_test(NAME install.tree_and_package
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/install_check.sh ${CMAKE_BINARY_DIR}
            ${CMAKE_BINARY_DIR}/install-check)
  set_tests_properties(install.tree_and_package PROPERTIES TIMEOUT 300)
endif()

add_test(NAME install.desktop_data_folder
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/desktop_folder_check.sh $<TARGET_FILE:zarnix-sim>
          ${CMAKE_BINARY_DIR}/desktop-folder-check)
set_tests_properties(install.desktop_data_folder PROPERTIES TIMEOUT 120)

add_test(NAME install.window_look
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/window_look_check.sh ${CMAKE_BINARY_DIR}/zarnix
          ${CMAKE_SOURCE_DIR}/dist/org.zarnix.mathgames.desktop)
set_tests_properties(install.window_look PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120
  LABELS window)

add_test(NAME install.stripped_program
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/strip_check.sh ${CMAKE_BINARY_DIR}
          ${CMAKE_BINARY_DIR}/strip-check)
set_tests_properties(install.stripped_program PROPERTIES TIMEOUT 120)

add_test(NAME install.stripped_window
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/stripped_window_check.sh ${CMAKE_BINARY_DIR}/zarnix)
set_tests_properties(install.stripped_window PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120
  LABELS window)

add_test(NAME install.command_lines
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/command_line_check.sh ${CMAKE_BINARY_DIR})

# Every text of the menu entries and the metainfo is translated.
add_test(NAME install.translations COMMAND ${CMAKE_SOURCE_DIR}/scripts/translations --check)

# The Debian source package of debian/, built as a distribution builds it.
add_test(NAME install.debian_package
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/debian_package_check.sh ${CMAKE_SOURCE_DIR}
          ${CMAKE_BINARY_DIR}/debian-package-check)
set_tests_properties(install.debian_package PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 1200)
