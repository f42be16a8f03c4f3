#!/usr/bin/env bash
# Installing: `cmake --install` into a temporary prefix gives the expected
# tree; the desktop entry, the metainfo and the manual pages pass their
# checkers; the installed zarnix-sim runs the installed zarnix (its library
# survived); `cpack -G DEB` makes a package that dpkg-deb lists, that runs
# unpacked with `dpkg -x`, and that lintian passes without errors. A check
# whose tool is missing is skipped with a message.
#   install_check.sh BUILD-FOLDER WORK-FOLDER
set -euo pipefail
build=$1 work=$2
trap 'echo "install_check.sh: failed at line $LINENO"' ERR
rm -rf "$work" && mkdir -p "$work"
id=org.zarnix.MathGames
fail() { echo "FAIL: $*"; exit 1; }
have() { command -v "$1" >/dev/null 2>&1 || { echo "skipped: $1 is not installed"; return 1; }; }

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" > "$work/install.log"

expected="games/docreader
games/zarnix
games/zarnix-report
games/zarnix-sim
share/applications/$id.Report.desktop
share/applications/$id.desktop
share/doc/zarnix/changelog.gz
share/doc/zarnix/copyright
share/doc/zarnix/manual.txt"
for size in 16 22 24 32 48 64 128 256; do
  expected+=$'\n'"share/icons/hicolor/${size}x$size/apps/$id.png"
done
expected+="
share/man/man6/docreader.6.gz
share/man/man6/zarnix-report.6.gz
share/man/man6/zarnix-sim.6.gz
share/man/man6/zarnix.6.gz
share/metainfo/$id.metainfo.xml"
(cd "$prefix" && find . -type f | sed 's|^\./||' | LC_ALL=C sort) > "$work/tree"
diff <(LC_ALL=C sort <<< "$expected") "$work/tree" || fail "the installed tree differs"
cmp -s "$(dirname "$0")/../../docreader/manual.txt" "$prefix/share/doc/zarnix/manual.txt" ||
  fail "the installed manual is not docreader/manual.txt"
for size in 16 256; do
  file "$prefix/share/icons/hicolor/${size}x$size/apps/$id.png" | grep -q "$size x $size" ||
    fail "the ${size}px icon is not $size x $size"
done

if have desktop-file-validate; then
  for entry in "$prefix/share/applications/$id.desktop" \
               "$prefix/share/applications/$id.Report.desktop"; do
    desktop-file-validate "$entry" > "$work/desktop.log" ||
      { cat "$work/desktop.log"; fail "desktop-file-validate $entry"; }
  done
fi
if have appstreamcli; then
  appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" > "$work/appstream.log" ||
    { cat "$work/appstream.log"; fail "appstreamcli validate"; }
fi
if have man; then
  for page in "$prefix"/share/man/man6/*.6.gz; do
    MANWIDTH=80 man --warnings -l "$page" > "$work/page.txt" 2> "$work/page.err" ||
      fail "man -l $page"
    [ ! -s "$work/page.err" ] || { cat "$work/page.err"; fail "groff warnings in $page"; }
    grep -q "NAME" "$work/page.txt" || fail "$page shows no NAME"
  done
fi

# The installed zarnix-sim opens the installed zarnix's library: every
# picture loads and the title appears.
runs_pictures() {
  (cd "$work" && "$1" --until 1500 --log "$work/run.log" -- /N) || fail "$1 did not run"
  [ "$(awk -F '\t' '$2 == "picture" && $3 == "3"' "$work/run.log" | wc -l)" -ge 1 ] ||
    fail "$1: the title scroll (picture 3) never showed"
  ! grep -q "Error >>>" "$work/run.log" || fail "$1: the library did not open"
}
runs_pictures "$prefix/games/zarnix-sim"
"$prefix/games/zarnix" --version | grep -q '^zarnix 3\.6$' || fail "zarnix --version"
"$prefix/games/docreader" --version | grep -q '^docreader 3\.6$' || fail "docreader --version"
"$prefix/games/zarnix" --help | grep -q '^  /\\FOLDER' || fail "zarnix --help"
"$prefix/games/docreader" --help | grep -q '^Usage: docreader$' || fail "docreader --help"
"$prefix/games/zarnix-report" --help | grep -q '^usage: zarnix-report' || fail "zarnix-report --help"

have cpack && have dpkg-deb || exit 0
mkdir -p "$work/package"
(cd "$work/package" && cpack -G DEB --config "$build/CPackConfig.cmake" > "$work/cpack.log" 2>&1) ||
  { cat "$work/cpack.log"; fail "cpack -G DEB"; }
deb=$(ls "$work"/package/zarnix_*.deb)
dpkg-deb -c "$deb" > "$work/contents"
for file in usr/games/zarnix usr/games/docreader usr/games/zarnix-sim usr/games/zarnix-report \
            usr/share/applications/$id.desktop usr/share/applications/$id.Report.desktop \
            usr/share/man/man6/zarnix.6.gz usr/share/man/man6/zarnix-report.6.gz \
            usr/share/doc/zarnix/manual.txt; do
  grep -q " \./$file\$" "$work/contents" || fail "the package lacks $file"
done
depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 libsdl2 libncurses; do
  grep -q "$library" <<< "$depends" || fail "Depends lacks $library: $depends"
done
dpkg-deb -e "$deb" "$work/control"
[ -x "$work/control/postinst" ] && grep -q update-desktop-database "$work/control/postinst" ||
  fail "no postinst refreshing the caches"
dpkg -x "$deb" "$work/unpacked"
runs_pictures "$work/unpacked/usr/games/zarnix-sim"
if have lintian; then
  lintian "$deb" > "$work/lintian.log" 2>&1 || true
  cat "$work/lintian.log"
  ! grep -q '^E:' "$work/lintian.log" || fail "lintian reports errors"
fi
echo "install: ok"
