# Several zarnix-sim runs saving into one folder at once.
if(TARGET zarnix-sim AND TARGET zarnix)
  add_test(NAME records.shared_folder
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/shared_folder.sh ${CMAKE_BINARY_DIR})
  add_test(NAME records.planted_names
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/planted_names.sh ${CMAKE_BINARY_DIR})
  add_test(NAME records.classroom
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/classroom.sh ${CMAKE_BINARY_DIR})
  set_tests_properties(records.classroom PROPERTIES SKIP_RETURN_CODE 77)
endif()
