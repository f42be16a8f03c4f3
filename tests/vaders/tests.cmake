# SPDX-License-Identifier: GPL-3.0-or-later
# The Vaders tests play on the real pictures and fonts, read from the files
# the asset generator wrote for the library.
if(TARGET zarnix_vaders_tests AND TARGET zarnix-library)
  add_dependencies(zarnix_vaders_tests zarnix-library)
endif()

# Into the game and out again through zarnix-sim and its event log.
if(TARGET zarnix-sim AND TARGET zarnix)
  # Level 1 across midnight, no shots, the game over and the menu again.
  add_test(NAME vaders.sim_waves
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/sim_waves.sh ${CMAKE_BINARY_DIR})
  # Level 3: three problems at once, the pace of the loop, help in play.
  add_test(NAME vaders.sim_level3
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/sim_level3.sh ${CMAKE_BINARY_DIR})
endif()
