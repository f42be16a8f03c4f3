# Extra tests of the resource library: the packed library and the program
# it is appended to, the pictures in ImageMagick, and a fuzzer of the readers.
set(library_tests zarnix_library_tests)

if(TARGET zarnix-assets)
  target_compile_definitions(${library_tests} PRIVATE ZARNIX_HAVE_ASSETS=1)
  add_dependencies(${library_tests} zarnix-library)
  if(TARGET zarnix)
    add_dependencies(${library_tests} zarnix)
  endif()
endif()

# libFuzzer needs clang: built with clang++ beside the main build, when that
# clang++ can link a fuzzer at all.
find_program(ZARNIX_CLANGXX clang++)
if(ZARNIX_CLANGXX AND NOT DEFINED ZARNIX_CLANG_FUZZER_WORKS)
  set(probe_dir ${CMAKE_BINARY_DIR}/CMakeFiles/fuzzer-probe)
  file(WRITE ${probe_dir}/probe.cpp
    "#include <cstddef>\n#include <cstdint>\n"
    "extern \"C\" int LLVMFuzzerTestOneInput(const std::uint8_t*, std::size_t) { return 0; }\n")
  execute_process(
    COMMAND ${ZARNIX_CLANGXX} -fsanitize=fuzzer,address,undefined ${probe_dir}/probe.cpp
            -o ${probe_dir}/probe
    RESULT_VARIABLE probe_result OUTPUT_QUIET ERROR_QUIET)
  if(probe_result EQUAL 0)
    set(ZARNIX_CLANG_FUZZER_WORKS ON CACHE INTERNAL "clang++ links libFuzzer targets")
  else()
    set(ZARNIX_CLANG_FUZZER_WORKS OFF CACHE INTERNAL "clang++ links libFuzzer targets")
    message(STATUS "clang++ cannot link a libFuzzer target: no library.fuzz test")
  endif()
endif()
if(ZARNIX_CLANGXX AND ZARNIX_CLANG_FUZZER_WORKS)
  set(fuzz_dir ${CMAKE_BINARY_DIR}/tests/library)
  set(fuzz_exe ${fuzz_dir}/fuzz_library)
  set(fuzz_sources
    ${CMAKE_CURRENT_LIST_DIR}/fuzz_library.cpp
    ${CMAKE_SOURCE_DIR}/platform/library.cpp
    ${CMAKE_SOURCE_DIR}/platform/pcx.cpp
    ${CMAKE_SOURCE_DIR}/platform/gft.cpp)
  add_custom_command(
    OUTPUT ${fuzz_exe}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${fuzz_dir}
    COMMAND ${ZARNIX_CLANGXX} -std=c++20 -O1 -g -Wall -Wextra -Werror
            -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined
            -I${CMAKE_SOURCE_DIR} ${fuzz_sources} -o ${fuzz_exe}
    DEPENDS ${fuzz_sources} ${CMAKE_SOURCE_DIR}/platform/library.h
            ${CMAKE_SOURCE_DIR}/platform/pcx.h ${CMAKE_SOURCE_DIR}/platform/gft.h
            ${CMAKE_SOURCE_DIR}/platform/bytes.h
    COMMENT "fuzz_library (clang++, libFuzzer)")
  add_custom_target(fuzz_library ALL DEPENDS ${fuzz_exe})
  if(TARGET zarnix-library)
    add_dependencies(fuzz_library zarnix-library)
  endif()
  add_test(NAME library.fuzz
    COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/run_fuzzer.sh ${fuzz_exe}
            ${fuzz_dir}/fuzz-corpus ${CMAKE_BINARY_DIR}/assets 20)
  set_tests_properties(library.fuzz PROPERTIES TIMEOUT 120)
endif()
