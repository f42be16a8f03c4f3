# SPDX-License-Identifier: GPL-3.0-or-later
# The web build in headless Chromium, driven through playwright-core
# (installed by scripts/setup with npm ci in this folder), served on
# 127.0.0.1 on a free port, compared with zarnix-sim's screens. Each check
# skips (77) when there is no web build, browser, driver or ImageMagick.
set(web_checks screens climber climber_files tune touch offline storage report quit practise tabs
  files away page lacking caches manual answers)
foreach(check ${web_checks})
  add_test(NAME web.${check}
    COMMAND node ${CMAKE_CURRENT_LIST_DIR}/${check}_check.js ${CMAKE_BINARY_DIR})
  set_tests_properties(web.${check} PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300)
endforeach()
# The two whole games take the longest even on the checks' fast clock: a
# run without CTest's figures of earlier runs (a fresh clone) starts them
# first.
set_tests_properties(web.climber web.touch PROPERTIES COST 60)
set_tests_properties(web.climber_files PROPERTIES COST 40)

# The key translation and the clock rate of the browser backend are plain code.
if(TARGET zarnix_web_tests)
  target_sources(zarnix_web_tests PRIVATE ${CMAKE_SOURCE_DIR}/platform/web/web_keys.cpp
                                          ${CMAKE_SOURCE_DIR}/platform/web/web_clock.cpp)
endif()

add_test(NAME web.source COMMAND ${CMAKE_CURRENT_LIST_DIR}/source_check.sh ${CMAKE_BINARY_DIR}
                                 ${CMAKE_SOURCE_DIR})
set_tests_properties(web.source PROPERTIES SKIP_RETURN_CODE 77 LABELS web)
