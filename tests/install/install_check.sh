#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installing: `cmake --install` into a fresh prefix gives the expected tree
# with the programs in PREFIX/bin; with a plain PATH plus PREFIX/bin the
# programs are found; the desktop entries, the metainfo and the manual
# pages pass their checkers without a remark (the teacher's report's too); the installed zarnix-sim runs
# the installed zarnix (its library survived); the uninstall target removes
# everything it installed and leaves the player's files alone; `cpack -G
# DEB` makes a package with the programs in /usr/games that dpkg-deb lists,
# that runs unpacked with `dpkg -x`, and that lintian passes without a
# single tag. A check whose tool is missing is skipped with a message.
#   install_check.sh BUILD-FOLDER WORK-FOLDER
set -euo pipefail
build=$1 work=$2
trap 'echo "install_check.sh: failed at line $LINENO"' ERR
rm -rf "$work" && mkdir -p "$work"
id=org.zarnix.mathgames component=org.zarnix.mathgames
fail() { echo "FAIL: $*"; exit 1; }
have() { command -v "$1" >/dev/null 2>&1 || { echo "skipped: $1 is not installed"; return 1; }; }

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" --strip > "$work/install.log"
for program in zarnix docreader zarnix-sim zarnix-report zarnix-server; do
  file "$prefix/bin/$program" | grep -q ', stripped' || fail "$program is not stripped"
done

expected="bin/docreader
bin/zarnix
bin/zarnix-report
bin/zarnix-server
bin/zarnix-sim
etc/zarnix/server.conf
lib/systemd/system/zarnix-server.service
share/applications/$id.manual.desktop
share/applications/$id.report.desktop
share/applications/$id.desktop
share/doc/zarnix/changelog.gz
share/doc/zarnix/copyright
share/doc/zarnix/manual.txt.gz"
for size in 16 22 24 32 48 64 128 256; do
  expected+=$'\n'"share/icons/hicolor/${size}x$size/apps/$id.png"
done
expected+="
share/lintian/overrides/zarnix
share/man/man6/docreader.6.gz
share/man/man6/zarnix-report.6.gz
share/man/man6/zarnix-sim.6.gz
share/man/man6/zarnix.6.gz
share/man/man8/zarnix-server.8.gz
share/metainfo/$component.metainfo.xml"
# The class server's web build, where there is one.
if [ -f "$build/web/index.html" ]; then
  expected+=$'\n'$(cd "$build/web" && find . -type f | sed 's|^\./|share/zarnix/web/|')
fi
(cd "$prefix" && find . -type f | sed 's|^\./||' | LC_ALL=C sort) > "$work/tree"
diff <(LC_ALL=C sort <<< "$expected") "$work/tree" || fail "the installed tree differs"
zcat "$prefix/share/doc/zarnix/manual.txt.gz" | cmp -s "$(dirname "$0")/../../docreader/manual.txt" - ||
  fail "the installed manual is not docreader/manual.txt"
for size in 16 256; do
  file "$prefix/share/icons/hicolor/${size}x$size/apps/$id.png" | grep -q "$size x $size" ||
    fail "the ${size}px icon is not $size x $size"
done

# A checker passes when it says nothing at all, hints included.
silent() { # log name, command...
  local log=$work/$1.log
  shift
  "$@" > "$log" 2>&1 || { cat "$log"; fail "$*"; }
  [ ! -s "$log" ] || { cat "$log"; fail "remarks from $*"; }
}
manual_entry=$prefix/share/applications/$id.manual.desktop
if have desktop-file-validate; then
  for entry in "$prefix"/share/applications/*.desktop; do
    silent desktop desktop-file-validate "$entry"
  done
fi
for lang in de es fr; do
  for entry in "$prefix"/share/applications/*.desktop; do
    grep -q "^Name\[$lang\]=" "$entry" || fail "$(basename "$entry") has no name in $lang"
  done
  grep -q "<summary xml:lang=\"$lang\">" "$prefix/share/metainfo/$component.metainfo.xml" ||
    fail "the metainfo has no summary in $lang"
done
grep -qx 'Exec=docreader' "$manual_entry" && grep -qx 'Terminal=true' "$manual_entry" ||
  fail "the manual's entry does not start docreader in a terminal"
grep -qx 'Exec=zarnix-report --open' "$prefix/share/applications/$id.report.desktop" ||
  fail "the report's entry does not open the report of the desktop game's folder"
grep -qx 'Exec=zarnix --desktop /D' "$prefix/share/applications/$id.desktop" ||
  fail "the game's entry has no way to start it keeping the teacher's records"
[ "$(grep -c '^Categories=' "$prefix/share/applications/$id.desktop")" = 1 ] &&
  grep -qx 'Categories=Education;Math;' "$prefix/share/applications/$id.desktop" ||
  fail "the game's entry is not in the one main category Education"
if have appstreamcli; then
  metainfo=$prefix/share/metainfo/$component.metainfo.xml
  appstreamcli validate --pedantic --no-net "$metainfo" > "$work/appstream.log" 2>&1 ||
    { cat "$work/appstream.log"; fail "appstreamcli validate"; }
  [ "$(grep -c . "$work/appstream.log")" = 1 ] ||
    { cat "$work/appstream.log"; fail "remarks from appstreamcli validate --pedantic"; }
fi
# Every screenshot the metainfo names is one of docs/screenshots/.
shots=$(sed -n 's|.*<image[^>]*>https://zarnix.org/screenshots/\([^<]*\)</image>.*|\1|p' \
  "$prefix/share/metainfo/$component.metainfo.xml")
[ -n "$shots" ] || fail "the metainfo names no screenshot"
for shot in $shots; do
  [ -f "$(dirname "$0")/../../docs/screenshots/$shot" ] || fail "no docs/screenshots/$shot"
done
if have mandoc; then
  for page in "$prefix"/share/man/man[68]/*.gz; do
    silent mandoc mandoc -Tlint "$page"
  done
fi
if have man; then
  for page in "$prefix"/share/man/man[68]/*.gz; do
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
runs_pictures "$prefix/bin/zarnix-sim"
# README's route: a plain PATH plus PREFIX/bin finds every program.
on_path() { env -i HOME="$work/home" PATH="/usr/bin:/bin:$prefix/bin" "$@"; }
on_path zarnix --version | grep -q '^zarnix 3\.6$' || fail "zarnix --version on the PATH"
on_path docreader --version | grep -q '^docreader 3\.6$' || fail "docreader --version"
on_path zarnix --help | grep -q '^  /\\FOLDER' || fail "zarnix --help"
on_path docreader --help | grep -q '^Usage: docreader$' || fail "docreader --help"
on_path zarnix-sim --version | grep -q '^zarnix-sim 3\.6$' || fail "zarnix-sim --version"
on_path zarnix-sim --help | grep -q '^Usage: zarnix-sim ' || fail "zarnix-sim --help"
[ "$(on_path sh -c 'command -v zarnix-sim')" = "$prefix/bin/zarnix-sim" ] || fail "zarnix-sim on the PATH"
on_path zarnix-report --help | grep -q '^usage: zarnix-report' || fail "zarnix-report --help"
on_path zarnix-server --help | grep -q '^usage: zarnix-server' || fail "zarnix-server --help"

# Uninstalling removes every installed file and keeps the player's own;
# a staged install in between (as cpack makes one) changes nothing of it.
mkdir -p "$prefix/share/zarnix" && echo scores > "$prefix/share/zarnix/ZARNIX.SCO"
DESTDIR=$work/staged cmake --install "$build" --prefix /usr > "$work/staged.log"
[ -f "$work/staged/usr/games/zarnix" ] || fail "a staged install under /usr has no usr/games/zarnix"
cmake --build "$build" --target uninstall > "$work/uninstall.log" ||
  { cat "$work/uninstall.log"; fail "the uninstall target"; }
left=$(cd "$prefix" && find . -type f | sed 's|^\./||')
[ "$left" = "share/zarnix/ZARNIX.SCO" ] || fail "after uninstalling: $left"
[ ! -e "$prefix/share/doc/zarnix" ] || fail "share/doc/zarnix is left after uninstalling"
[ -f "$work/staged/usr/games/zarnix" ] || fail "uninstalling removed the staged files"

have cpack && have dpkg-deb || exit 0
mkdir -p "$work/package"
(cd "$work/package" && cpack -G DEB --config "$build/CPackConfig.cmake" > "$work/cpack.log" 2>&1) ||
  { cat "$work/cpack.log"; fail "cpack -G DEB"; }
deb=$(ls "$work"/package/zarnix_*.deb)
dpkg-deb -c "$deb" > "$work/contents"
for file in usr/games/zarnix usr/games/docreader usr/games/zarnix-sim usr/games/zarnix-report \
            usr/share/applications/$id.desktop usr/share/applications/$id.manual.desktop \
            usr/share/applications/$id.report.desktop \
            usr/share/man/man6/zarnix.6.gz usr/share/man/man6/zarnix-report.6.gz \
            usr/share/doc/zarnix/manual.txt.gz; do
  grep -q " \./$file\$" "$work/contents" || fail "the package lacks $file"
done
depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 libsdl2 libncurses; do
  grep -q "$library" <<< "$depends" || fail "Depends lacks $library: $depends"
done
dpkg-deb -e "$deb" "$work/control"
for script in preinst postinst prerm postrm; do
  [ ! -e "$work/control/$script" ] || fail "the package has a $script (dpkg's triggers do its work)"
done
[ "$(dpkg-deb -f "$deb" Recommends)" = xdg-utils ] || fail "the package does not recommend xdg-utils"
dpkg -x "$deb" "$work/unpacked"
runs_pictures "$work/unpacked/usr/games/zarnix-sim"
! grep -q ' \./usr/bin/' "$work/contents" || fail "the package has programs in /usr/bin"
if have lintian; then
  lintian -I -E --pedantic "$deb" 2>&1 | grep -v '^running with root privileges' > "$work/lintian.log" || true
  [ ! -s "$work/lintian.log" ] || { cat "$work/lintian.log"; fail "lintian -I -E --pedantic reports tags"; }
fi
echo "install: ok"
