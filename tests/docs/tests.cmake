# SPDX-License-Identifier: GPL-3.0-or-later
# The screenshots of README and the metainfo match what the build draws.
add_test(NAME docs.screenshots
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/screenshots_check.sh ${CMAKE_BINARY_DIR}
          ${CMAKE_BINARY_DIR}/screenshots-check)
set_tests_properties(docs.screenshots PROPERTIES TIMEOUT 120)
