add_test(NAME layers.includes COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/include_check.sh ${CMAKE_SOURCE_DIR})
add_test(NAME layers.include_check_faults
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/include_check_faults.sh)
