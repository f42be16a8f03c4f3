#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The page links its licence and its source, and both are beside it: the
# licence as LICENSE, the source an archive that builds the page again.
#   source_check.sh BUILD-FOLDER SOURCE-FOLDER
set -euo pipefail
web=$1/web source=$2
fail() { echo "FAIL: $*"; exit 1; }
[ -f "$web/index.html" ] || { echo "skipped: no web build"; exit 77; }
grep -q '<a href="LICENSE.txt"[^>]*rel="noopener license"' "$web/index.html" || fail "no link to the licence"
grep -q '<a href="zarnix-source.tar.gz"' "$web/index.html" || fail "no link to the source"
cmp -s "$web/LICENSE.txt" "$source/LICENSE" || fail "LICENSE.txt is not the licence"
listing=$(tar tzf "$web/zarnix-source.tar.gz")
for file in CMakeLists.txt LICENSE platform/web/page/index.html platform/web/web.cmake shell/startup.cpp; do
  grep -qx "$file" <<<"$listing" || fail "the source archive lacks $file"
done
! grep -qE '^(build|obj-)' <<<"$listing" || fail "the source archive holds a build folder"
echo "licence and source: ok"
