# SPDX-License-Identifier: GPL-3.0-or-later
# The web build: the program compiled by Emscripten in a build of its own
# (platform/web/CMakeLists.txt, configured with emcmake into build/web-build)
# and the page put together in build/web/ with the resource library, the
# icons, the manual page and the service worker. Only where Emscripten is
# installed; the native build never needs it.
find_program(ZARNIX_EMCMAKE emcmake)
option(ZARNIX_WEB "Build the web page when Emscripten is installed" ON)
set(ZARNIX_WEB_DIR ${CMAKE_BINARY_DIR}/web)
if(NOT ZARNIX_EMCMAKE OR NOT ZARNIX_WEB)
  message(STATUS "zarnix: no web build (no emcmake of Emscripten, or ZARNIX_WEB off)")
  return()
endif()

include(ExternalProject)
set(web_program ${CMAKE_BINARY_DIR}/web-build)
ExternalProject_Add(zarnix-web-program
  SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR}
  BINARY_DIR ${web_program}
  PREFIX ${CMAKE_BINARY_DIR}/web-build-steps
  # The native build's flags (a package build's hardening, say) are not for
  # WebAssembly, whose linker has no stack protector to link.
  CONFIGURE_COMMAND ${CMAKE_COMMAND} -E env --unset=CFLAGS --unset=CXXFLAGS --unset=CPPFLAGS
                    --unset=LDFLAGS
                    ${ZARNIX_EMCMAKE} ${CMAKE_COMMAND} -S <SOURCE_DIR> -B <BINARY_DIR>
                    -DZARNIX_SOURCE_DIR=${CMAKE_SOURCE_DIR} -DCMAKE_BUILD_TYPE=Release
  BUILD_ALWAYS ON
  INSTALL_COMMAND ""
  BUILD_BYPRODUCTS ${web_program}/zarnix.js ${web_program}/zarnix.wasm)

add_custom_target(zarnix-web ALL
  COMMAND zarnix-assets web-icons ${web_program}/icons
  COMMAND ${CMAKE_COMMAND} -DPAGE=${CMAKE_CURRENT_LIST_DIR}/page -DPROGRAM=${web_program}
          -DLIBRARY=${ZARNIX_LIBRARY_FILE} -DICONS=${ZARNIX_ICON_DIR}
          -DWEB_ICONS=${web_program}/icons -DMANUAL=${DOCREADER_MANUAL_HTML}
          -DOUT=${ZARNIX_WEB_DIR} -P ${CMAKE_CURRENT_LIST_DIR}/assemble_page.cmake
  COMMENT "The web page in build/web/")
add_dependencies(zarnix-web zarnix-web-program zarnix-library zarnix-icons zarnix-assets
                 docreader-manual-html)

# The licence and the source, which the page links, beside it.
add_custom_target(zarnix-web-source ALL
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/LICENSE ${ZARNIX_WEB_DIR}/LICENSE.txt
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_SOURCE_DIR} -DOUT=${ZARNIX_WEB_DIR}/zarnix-source.tar.gz
          -P ${CMAKE_CURRENT_LIST_DIR}/source_archive.cmake
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
  COMMENT "The licence and the source beside the web page")
add_dependencies(zarnix-web-source zarnix-web)
