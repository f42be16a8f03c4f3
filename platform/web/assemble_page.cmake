# SPDX-License-Identifier: GPL-3.0-or-later
# Puts the web page together in OUT: the page's own files from PAGE, the
# program from PROGRAM, the resource library, the icons and the manual; the
# service worker gets the list of files and a name made from their contents,
# so that a new build replaces the cache of the old one.
#   cmake -DPAGE= -DPROGRAM= -DLIBRARY= -DICONS= -DWEB_ICONS= -DMANUAL= -DOUT= -P assemble_page.cmake
file(MAKE_DIRECTORY ${OUT}/icons)

set(copies
  "${PAGE}/index.html=index.html"
  "${PAGE}/zarnix-page.js=zarnix-page.js"
  "${PAGE}/class-store.js=class-store.js"
  "${PAGE}/zarnix.css=zarnix.css"
  "${PAGE}/manifest.webmanifest=manifest.webmanifest"
  "${PROGRAM}/zarnix.js=zarnix.js"
  "${PROGRAM}/zarnix.wasm=zarnix.wasm"
  "${LIBRARY}=ZARNIX.LIB"
  "${MANUAL}=manual.html")
foreach(size 32 48 64 128 256)
  list(APPEND copies "${ICONS}/zarnix-${size}.png=icons/zarnix-${size}.png")
endforeach()
foreach(size 192 512)
  list(APPEND copies "${WEB_ICONS}/zarnix-${size}.png=icons/zarnix-${size}.png")
endforeach()

set(files "'./'")
set(contents "")
foreach(copy ${copies})
  string(REPLACE "=" ";" parts "${copy}")
  list(GET parts 0 from)
  list(GET parts 1 to)
  file(COPY_FILE ${from} ${OUT}/${to} ONLY_IF_DIFFERENT)
  file(SHA256 ${OUT}/${to} hash)
  string(APPEND contents "${to} ${hash}\n")
  string(APPEND files ", '${to}'")
endforeach()
string(SHA256 build "${contents}")
string(SUBSTRING ${build} 0 16 ZARNIX_BUILD)
set(ZARNIX_FILES "${files}")
configure_file(${PAGE}/sw.js.in ${OUT}/sw.js @ONLY)
