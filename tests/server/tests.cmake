# SPDX-License-Identifier: GPL-3.0-or-later
# zarnix-server: its handlers and files in GoogleTest (the server folder's
# library), the browser games against a live server in headless Chromium.
if(TARGET zarnix_server_tests)
  target_link_libraries(zarnix_server_tests PRIVATE zarnix_server)
endif()
foreach(check class offline tls)
  add_test(NAME web.server_${check}
    COMMAND node ${CMAKE_CURRENT_LIST_DIR}/${check}_check.js ${CMAKE_BINARY_DIR})
  set_tests_properties(web.server_${check} PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300
    LABELS "web;server")
endforeach()
add_test(NAME server.demo COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/demo.sh ${CMAKE_BINARY_DIR})
set_tests_properties(server.demo PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 60)
