# SPDX-License-Identifier: GPL-3.0-or-later
# libFuzzer targets of every reader of outside data, built with clang++
# beside the main build when that clang++ can link a fuzzer at all. Each
# test runs its fuzzer over a fixed number of inputs, starting from the seed
# corpus in seeds/<name>/, so a run is deterministic and quick; the seeds
# stay untouched (new inputs go to the build folder). scripts/fuzz runs them
# for longer.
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
  endif()
endif()
if(NOT (ZARNIX_CLANGXX AND ZARNIX_CLANG_FUZZER_WORKS))
  message(STATUS "clang++ cannot link a libFuzzer target: no fuzz tests")
  return()
endif()

set(ZARNIX_FUZZ_RUNS 100000 CACHE STRING "inputs each fuzz test tries")
set(fuzz_dir ${CMAKE_BINARY_DIR}/tests/fuzz)

# zarnix_fuzzer(NAME SOURCES... [LINK FLAGS...]): fuzz_NAME from
# tests/fuzz/fuzz_NAME.cpp and the given sources of the program, linked with
# the FLAGS, and the test NAME.fuzz.
function(zarnix_fuzzer name)
  cmake_parse_arguments(PARSE_ARGV 1 fuzz "" "" "LINK")
  set(exe ${fuzz_dir}/fuzz_${name})
  set(sources ${CMAKE_CURRENT_LIST_DIR}/fuzz_${name}.cpp)
  foreach(source ${fuzz_UNPARSED_ARGUMENTS})
    list(APPEND sources ${CMAKE_SOURCE_DIR}/${source})
  endforeach()
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/platform/*.h
       ${CMAKE_SOURCE_DIR}/core/*.h ${CMAKE_SOURCE_DIR}/problems/*.h
       ${CMAKE_SOURCE_DIR}/records/*.h ${CMAKE_SOURCE_DIR}/shell/*.h
       ${CMAKE_SOURCE_DIR}/report/*.h ${CMAKE_SOURCE_DIR}/answers/*.h
       ${CMAKE_SOURCE_DIR}/server/*.h)
  add_custom_command(
    OUTPUT ${exe}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${fuzz_dir}
    COMMAND ${ZARNIX_CLANGXX} -std=c++20 -O1 -g -Wall -Wextra -Werror
            -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined
            -I${CMAKE_SOURCE_DIR} ${sources} ${fuzz_LINK} -o ${exe}
    DEPENDS ${sources} ${headers}
    COMMENT "fuzz_${name} (clang++, libFuzzer)")
  add_custom_target(fuzz_${name} ALL DEPENDS ${exe})
  add_test(NAME ${name}.fuzz
    COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/run_fuzzer.sh ${exe}
            ${CMAKE_CURRENT_LIST_DIR}/seeds/${name} ${fuzz_dir}/${name} ${ZARNIX_FUZZ_RUNS})
  set_tests_properties(${name}.fuzz PROPERTIES TIMEOUT 300)
endfunction()

zarnix_fuzzer(library platform/library.cpp platform/file_read.cpp platform/pcx.cpp
              platform/gft.cpp)
zarnix_fuzzer(score_file records/score_image.cpp records/score_format.cpp)
zarnix_fuzzer(music_macro platform/music_macro.cpp)
zarnix_fuzzer(key_script platform/headless/key_script.cpp platform/key_names.cpp)
zarnix_fuzzer(command_line shell/command_line.cpp)
# zarnix-sim's options check screen-file names, which brings in the kit.
file(GLOB platform_sources RELATIVE ${CMAKE_SOURCE_DIR} CONFIGURE_DEPENDS
     ${CMAKE_SOURCE_DIR}/platform/*.cpp)
zarnix_fuzzer(sim_options platform/headless/sim_options.cpp platform/headless/key_script.cpp
              platform/headless/screen_files.cpp ${platform_sources})
# The two readers of zarnix-report.
zarnix_fuzzer(answer_record report/answer_record.cpp report/records.cpp report/calendar.cpp
              answers/csv_text.cpp)
zarnix_fuzzer(game_log report/game_log.cpp report/records.cpp report/calendar.cpp)
# The game's reader of a child's facts (/P).
zarnix_fuzzer(practice_reader answers/practice_reader.cpp answers/practice.cpp)
# The request handling of zarnix-server, over its library of HTTP.
find_package(PkgConfig QUIET)
if(TARGET zarnix_server AND PkgConfig_FOUND)
  pkg_check_modules(FUZZ_HTTPLIB QUIET cpp-httplib)
  file(GLOB server_sources RELATIVE ${CMAKE_SOURCE_DIR} CONFIGURE_DEPENDS
       ${CMAKE_SOURCE_DIR}/server/*.cpp ${CMAKE_SOURCE_DIR}/report/*.cpp
       ${CMAKE_SOURCE_DIR}/answers/*.cpp)
  list(FILTER server_sources EXCLUDE REGEX "main\\.cpp$")
  zarnix_fuzzer(server_request ${server_sources} platform/in_place.cpp platform/file_read.cpp
                platform/file_lock.cpp
                platform/data_home.cpp
                LINK ${FUZZ_HTTPLIB_CFLAGS} ${FUZZ_HTTPLIB_LDFLAGS} -lssl -lcrypto -pthread)
endif()
