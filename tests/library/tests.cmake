# SPDX-License-Identifier: GPL-3.0-or-later
# Extra tests of the resource library: the packed library and the program
# it is appended to, the pictures in ImageMagick (its fuzzer is in tests/fuzz).
set(library_tests zarnix_library_tests)

if(TARGET zarnix-assets)
  target_compile_definitions(${library_tests} PRIVATE ZARNIX_HAVE_ASSETS=1)
  add_dependencies(${library_tests} zarnix-library)
  if(TARGET zarnix)
    add_dependencies(${library_tests} zarnix)
  endif()
endif()
