# SPDX-License-Identifier: GPL-3.0-or-later
# The Climber tests play on the real pictures and fonts, read from the files
# the asset generator wrote for the library.
if(TARGET zarnix_climber_tests AND TARGET zarnix-library)
  add_dependencies(zarnix_climber_tests zarnix-library)
endif()

# Into the game and out again through zarnix-sim and its event log.
if(TARGET zarnix-sim AND TARGET zarnix)
  add_test(NAME climber.sim_play
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/sim_play.sh ${CMAKE_BINARY_DIR})
  # Three lives lost, the match score refused, the game over and the menu.
  add_test(NAME climber.sim_lives
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/sim_lives.sh ${CMAKE_BINARY_DIR})
endif()
