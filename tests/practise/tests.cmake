# SPDX-License-Identifier: GPL-3.0-or-later
# "Practise my facts" (/P) played through zarnix-sim on prepared records.
if(TARGET zarnix-sim AND TARGET zarnix AND TARGET zarnix-report)
  foreach(case share menu leaves games plain)
    add_test(NAME practise.${case}
      COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/practise.sh ${CMAKE_BINARY_DIR} ${case})
  endforeach()
endif()
