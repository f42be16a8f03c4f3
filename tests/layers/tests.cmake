# SPDX-License-Identifier: GPL-3.0-or-later
add_test(NAME layers.includes COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/include_check.sh ${CMAKE_SOURCE_DIR})
add_test(NAME layers.include_check_faults
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/include_check_faults.sh)
# Every source file names its licence.
add_test(NAME layers.spdx COMMAND ${CMAKE_SOURCE_DIR}/scripts/spdx --check)
