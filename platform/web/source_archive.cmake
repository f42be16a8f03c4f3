# SPDX-License-Identifier: GPL-3.0-or-later
# The program's source beside the page, so that whoever serves the page
# offers its source from the same place, as the GPL asks: the files git
# tracks where the source is a checkout, else every file but the builds'.
#   cmake -DSOURCE= -DOUT= -P source_archive.cmake
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND git -C ${SOURCE} ls-files OUTPUT_VARIABLE tracked RESULT_VARIABLE status
                ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
if(status EQUAL 0 AND tracked)
  string(REPLACE "\n" ";" files "${tracked}")
else()
  file(GLOB_RECURSE files RELATIVE ${SOURCE} ${SOURCE}/*)
  list(FILTER files EXCLUDE REGEX "^(build[^/]*|obj-[^/]*|debian/zarnix|debian/\\.debhelper|\\.git)/")
  list(FILTER files EXCLUDE REGEX "/node_modules/")
endif()
set(existing)
foreach(file ${files})
  if(EXISTS ${SOURCE}/${file} AND NOT IS_DIRECTORY ${SOURCE}/${file})
    list(APPEND existing ${file})
  endif()
endforeach()
# Run in SOURCE: the archive holds the paths as given. The same source
# gives the same bytes: no times in the archive or its gzip header.
file(ARCHIVE_CREATE OUTPUT ${OUT}.tar PATHS ${existing} FORMAT gnutar MTIME 0)
execute_process(COMMAND gzip -9nf ${OUT}.tar COMMAND_ERROR_IS_FATAL ANY)
file(RENAME ${OUT}.tar.gz ${OUT})
