#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The desktop mode: with --desktop the score file goes to
# $XDG_DATA_HOME/zarnix (or ~/.local/share/zarnix), made on first use, and
# nothing lands in the current folder; without it the current folder is
# used as before.
#   desktop_folder_check.sh ZARNIX-SIM WORK-FOLDER
set -euo pipefail
sim=$1 work=$2
trap 'echo "desktop_folder_check.sh: failed at line $LINENO"' ERR
rm -rf "$work" && mkdir -p "$work"
fail() { echo "FAIL: $*"; exit 1; }

# A new name on the player screen saves the score file.
cat > "$work/name.keys" <<KEYS
800 SPACE
@"ANYWHERE!" +10 "ANN" ENTER
KEYS

play() { # folder, then zarnix-sim's game arguments
  local folder=$1; shift
  mkdir -p "$folder"
  (cd "$folder" && "$sim" --keys "$work/name.keys" --until 2000 -- "$@") || fail "zarnix-sim $*"
}

mkdir -p "$work/xdg"
XDG_DATA_HOME=$work/xdg play "$work/here" /N --desktop
[ -f "$work/xdg/zarnix/ZARNIX.SCO" ] || fail "no ZARNIX.SCO in \$XDG_DATA_HOME/zarnix"
[ -z "$(ls -A "$work/here")" ] || fail "files in the current folder: $(ls -A "$work/here")"
[ "$(stat -c %a "$work/xdg/zarnix")" = 700 ] || fail "the data folder is not private"

(unset XDG_DATA_HOME; HOME=$work/home play "$work/there" --DESKTOP /N)
[ -f "$work/home/.local/share/zarnix/ZARNIX.SCO" ] || fail "no ZARNIX.SCO in ~/.local/share/zarnix"
[ -z "$(ls -A "$work/there")" ] || fail "files in the current folder without XDG_DATA_HOME"

XDG_DATA_HOME=$work/xdg play "$work/terminal" /N
[ -f "$work/terminal/ZARNIX.SCO" ] || fail "without --desktop ZARNIX.SCO is not in the current folder"
echo "desktop data folder: ok"
