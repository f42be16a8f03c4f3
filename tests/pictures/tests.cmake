# SPDX-License-Identifier: GPL-3.0-or-later
# The picture tests draw every picture in process.
if(TARGET zarnix_pictures_tests AND TARGET zarnix_pictures)
  target_link_libraries(zarnix_pictures_tests PRIVATE zarnix_pictures)
endif()
