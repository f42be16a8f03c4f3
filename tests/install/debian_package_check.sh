#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian source package: `dpkg-buildpackage -us -uc -b` on a copy of the
# source builds a package that lintian (-I -E --pedantic), desktop-file-validate
# and appstreamcli (--pedantic) pass without a remark, and whose zarnix-sim
# runs its stripped zarnix. Skipped without debhelper.
#   debian_package_check.sh SOURCE-FOLDER WORK-FOLDER
set -euo pipefail
source=$1 work=$2
fail() { echo "FAIL: $*"; exit 1; }
for tool in dh dpkg-buildpackage lintian desktop-file-validate appstreamcli git; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
rm -rf "$work" && mkdir -p "$work/zarnix"
# The source as a checkout has it, without the build folders.
git -C "$source" ls-files -co --exclude-standard -z | (cd "$source" && tar --null -T - -cf -) |
  tar -xf - -C "$work/zarnix"
# No debug symbol package: the package itself comes out the same without it.
(cd "$work/zarnix" && DEB_BUILD_OPTIONS="parallel=$(nproc) noautodbgsym" dpkg-buildpackage -us -uc -b) \
  > "$work/build.log" 2>&1 || { tail -n 40 "$work/build.log"; fail "dpkg-buildpackage"; }
deb=$(ls "$work"/zarnix_*_*.deb)

lintian -I -E --pedantic "$deb" 2>&1 | grep -v '^running with root privileges' > "$work/lintian.log" || true
[ ! -s "$work/lintian.log" ] || { cat "$work/lintian.log"; fail "lintian -I -E --pedantic reports tags"; }
dpkg -x "$deb" "$work/unpacked"
for entry in "$work"/unpacked/usr/share/applications/*.desktop; do
  desktop-file-validate "$entry" > "$work/desktop.log" 2>&1 && [ ! -s "$work/desktop.log" ] ||
    { cat "$work/desktop.log"; fail "desktop-file-validate $(basename "$entry")"; }
done
appstreamcli validate --pedantic --no-net "$work"/unpacked/usr/share/metainfo/*.metainfo.xml \
  > "$work/appstream.log" 2>&1 || { cat "$work/appstream.log"; fail "appstreamcli validate"; }
[ "$(grep -c . "$work/appstream.log")" = 1 ] || { cat "$work/appstream.log"; fail "remarks from appstreamcli"; }
[ "$(dpkg-deb -f "$deb" Recommends)" = xdg-utils ] || fail "the package does not recommend xdg-utils"

(cd "$work" && "$work/unpacked/usr/games/zarnix-sim" --until 1500 --log run.log -- /N) ||
  fail "the packaged zarnix-sim did not run"
awk -F '\t' '$2 == "picture" && $3 == "3"' "$work/run.log" | grep -q . ||
  fail "the packaged zarnix never showed its title"
echo "debian package: ok"
