# SPDX-License-Identifier: GPL-3.0-or-later
# A whole Climber game with the database option, from the title to the end
# of the program, through zarnix-sim and its event log.
if(TARGET zarnix-sim AND TARGET zarnix)
  add_test(NAME road.climber_game
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/road_test.sh ${CMAKE_BINARY_DIR})
endif()
