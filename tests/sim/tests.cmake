# SPDX-License-Identifier: GPL-3.0-or-later
# The built program through zarnix-sim, run twice.
if(TARGET zarnix AND TARGET zarnix-sim)
  add_test(NAME sim.replays_agree
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/replays_agree.sh ${CMAKE_BINARY_DIR})
endif()
