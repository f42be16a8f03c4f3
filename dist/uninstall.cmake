# SPDX-License-Identifier: GPL-3.0-or-later
# Removes the files listed in the record of the last `cmake --install`,
# and the documentation folder share/doc/zarnix once it is empty. Shared folders (bin, share/applications, the icon theme) stay,
# and so do the players' own files in ~/.local/share/zarnix.
#   cmake -DRECORD=build/installed_files.txt -P uninstall.cmake
if(NOT EXISTS "${RECORD}")
  message(FATAL_ERROR "nothing to uninstall: ${RECORD} is missing (run cmake --install first)")
endif()
file(STRINGS "${RECORD}" installed)
foreach(file IN LISTS installed)
  if(IS_SYMLINK "${file}" OR EXISTS "${file}")
    message(STATUS "Removing ${file}")
    file(REMOVE "${file}")
  endif()
  get_filename_component(folder "${file}" DIRECTORY)
  if(folder MATCHES "/share/doc/zarnix$" AND IS_DIRECTORY "${folder}")
    file(GLOB left "${folder}/*")
    if(NOT left)
      file(REMOVE_RECURSE "${folder}")
    endif()
  endif()
endforeach()
