# The explanation and the level menu through zarnix-sim and its event log.
if(TARGET zarnix-sim AND TARGET zarnix)
  add_test(NAME explain.sim_explain
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/sim_explain.sh ${CMAKE_BINARY_DIR})
endif()
