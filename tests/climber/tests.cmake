# The Climber tests play on the real pictures and fonts, made in memory.
if(TARGET zarnix_climber_tests AND TARGET zarnix_pictures AND TARGET zarnix_fonts)
  target_link_libraries(zarnix_climber_tests PRIVATE zarnix_pictures zarnix_fonts)
endif()

# Into the game and out again through zarnix-sim and its event log.
if(TARGET zarnix-sim AND TARGET zarnix)
  add_test(NAME climber.sim_play
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/sim_play.sh ${CMAKE_BINARY_DIR})
  # Three lives lost, the match score refused, the game over and the menu.
  add_test(NAME climber.sim_lives
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/sim_lives.sh ${CMAKE_BINARY_DIR})
endif()
