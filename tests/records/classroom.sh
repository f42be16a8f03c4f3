#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The classroom set-ups README names, with two real user accounts made for
# this run alone (names of their own, removed at the end whatever happens):
#   - each child saves a name, plays a game with /D and saves the screen:
#     both names are in ZARNIX.SCO and both children's games and answers in
#     ZARNIX.DAT and ZARNIX.CSV; a set-up that cannot share says so in the
#     second child's event log and in ZARNIX.LOG;
#   - in a group folder and a sticky folder one child puts links at every
#     name the game writes, to the other's private file or to nothing in
#     her private folder: her game follows none and tells each refusal,
#     while her own link to her own score file keeps working.
# The sticky set-ups run with fs.protected_symlinks and fs.protected_regular
# 0 and 1 where the machine lets the test set them.
# Needs root to make the accounts and act as them; skipped otherwise.
. "$(dirname "$0")/../support/sim_check.sh" "$@"
if [ "$(id -u)" != 0 ] || ! command -v setpriv >/dev/null || ! command -v useradd >/dev/null; then
    echo "skipped: needs root, setpriv and useradd"
    exit 77
fi

stamp="$(od -An -N4 -tx1 /dev/urandom | tr -d ' \n')"
class="zx${stamp}c" anna="zx${stamp}a" bert="zx${stamp}b"
knobs=(/proc/sys/fs/protected_symlinks /proc/sys/fs/protected_regular)
declare -A knob_was=()

cleanup() {
    set +e
    for knob in "${!knob_was[@]}"; do echo "${knob_was[$knob]}" >"$knob"; done
    for user in "$anna" "$bert"; do
        getent passwd "$user" >/dev/null && userdel "$user"
    done
    getent group "$class" >/dev/null && groupdel "$class"
    rm -rf "$work"
}
trap cleanup EXIT

groupadd "$class" || fail "cannot make the group $class"
for user in "$anna" "$bert"; do
    useradd --system --no-create-home --shell /usr/sbin/nologin -g "$class" "$user" ||
        fail "cannot make the account $user"
done
chmod 755 "$work"
mkdir logs && chmod 1777 logs

# keys NAME SLOT WHAT: the title and NAME typed into roster slot SLOT, then
# with WHAT=pede the game of seed 14 (a right answer, the wall, the high
# scores), with WHAT=capture the screen saved with !.
keys() {
    local downs="" i
    for ((i = 1; i < $2; i++)); do downs+=" DOWN"; done
    printf '500 SPACE\n+300 SPACE\n+300%s "%s" ENTER\n' "$downs" "$1"
    case $3 in
    pede) printf '+500 DOWN ENTER\n@"PRESS SPACEBAR TO CONTINUE" +100 SPACE\n+300 ENTER\n' ;;
    capture) printf '+600 !\n@"TEMP.PCX" +20 y\n' ;;
    esac
}

# play_as USER UMASK FOLDER NAME SLOT WHAT [OPTIONS]: the child USER, in
# FOLDER as the current and data folder; her event log is logs/NAME.log,
# and logs/NAME.all gathers those of all her runs.
play_as() {
    local user="$1" mask="$2" folder="$3" name="$4"
    keys "$name" "$5" "$6" >"logs/$name.keys"
    shift 6
    (cd "$folder" && setpriv --reuid="$user" --regid="$class" --init-groups \
        bash -c "umask $mask && exec '$build/zarnix-sim' --seed 14 --keys ../logs/$name.keys \
            --log ../logs/$name.log --until 6000 --exe '$build/zarnix' -- /N /R $*") 2>/dev/null ||
        fail "zarnix-sim did not run as $user"
    cat "logs/$name.log" >>"logs/$name.all"
}

# look_as USER FOLDER: log.txt shows the player names screen of the
# folder's ZARNIX.SCO as USER sees it.
look_as() {
    printf '500 SPACE\n+300 SPACE\n' >logs/look.keys
    (cd "$2" && setpriv --reuid="$1" --regid="$class" --init-groups "$build/zarnix-sim" \
        --keys ../logs/look.keys --log ../logs/look.log --until 1400 --exe "$build/zarnix" \
        -- /N /R) 2>/dev/null
    cp logs/look.log log.txt
}

# both_names FOLDER: ANNA and BERT are both in the folder's ZARNIX.SCO.
both_names() {
    look_as "$anna" "$1"
    has 'ANNA'
    has 'BERT'
}

# both_records FOLDER: both children's games in ZARNIX.DAT and answers in
# ZARNIX.CSV.
both_records() {
    for name in ANNA BERT; do
        grep -q "Player = $name " "$1/ZARNIX.DAT" || fail "$1: no game of $name in ZARNIX.DAT"
        grep -q ",$name,Pede," "$1/ZARNIX.CSV" || fail "$1: no answer of $name in ZARNIX.CSV"
    done
}

# no_failure WHAT: no file failed in the children's runs so far.
no_failure() {
    ! grep -q fileerror logs/*.all || fail "$1: $(cat logs/*.all | grep fileerror)"
    rm -f logs/*.all
}

# A group folder with the set-group-id bit, children with umask 002.
mkdir group && chgrp "$class" group && chmod 2775 group
play_as "$anna" 002 group ANNA 1 pede /D
play_as "$bert" 002 group BERT 2 pede /D
play_as "$anna" 002 group ANNA 1 capture
play_as "$bert" 002 group BERT 2 capture
no_failure "group folder"
both_names group
both_records group
[ "$(stat -c '%a %G' group/ZARNIX.SCO)" = "664 $class" ] ||
    fail "group folder: ZARNIX.SCO is $(stat -c '%a %G' group/ZARNIX.SCO)"

# sticky_folder FOLDER: a sticky folder for all, ZARNIX.SCO made beforehand
# by the teacher and writable for all: each save rewrites it in place, and
# the records and the capture made beside it are writable for all as well,
# under umask 022, so the second child adds to the first child's files
# (which fs.protected_regular forbids to open for creation).
sticky_folder() {
    local folder="$1" file
    rm -f logs/*.all
    mkdir "$folder" && chmod 1777 "$folder"
    touch "$folder/ZARNIX.SCO" && chmod 666 "$folder/ZARNIX.SCO"
    play_as "$anna" 022 "$folder" ANNA 1 pede /D
    play_as "$bert" 022 "$folder" BERT 2 pede /D
    play_as "$anna" 022 "$folder" ANNA 1 capture
    play_as "$bert" 022 "$folder" BERT 2 capture
    no_failure "$folder"
    both_names "$folder"
    both_records "$folder"
    [ "$(stat -c '%U %a' "$folder/ZARNIX.SCO")" = "root 666" ] ||
        fail "$folder: the file changed hands"
    for file in ZARNIX.DAT ZARNIX.CSV TEMP.PCX; do
        [ "$(stat -c '%U %a' "$folder/$file")" = "$anna 666" ] ||
            fail "$folder: $file is $(stat -c '%U %a' "$folder/$file")"
    done
    [ "$(ls "$folder" | tr '\n' ' ')" = "TEMP.PCX ZARNIX.CSV ZARNIX.DAT ZARNIX.SCO " ] ||
        fail "$folder: left behind: $(ls "$folder")"
}

# A read-only folder with a ZARNIX.SCO writable for all.
mkdir readonly && touch readonly/ZARNIX.SCO && chmod 666 readonly/ZARNIX.SCO
chmod 755 readonly
play_as "$anna" 022 readonly ANNA 1 name
play_as "$bert" 022 readonly BERT 2 name
no_failure "read-only folder"
both_names readonly

# A sticky folder without a score file under umask 022: the first child's
# file is read-only to the second, who is told so.
mkdir bare && chmod 1777 bare
play_as "$anna" 022 bare ANNA 1 name
play_as "$bert" 022 bare BERT 2 name
grep -qP '\tfileerror\t.*ZARNIX.SCO\tthe file is read-only' logs/BERT.all ||
    fail "bare folder: the second child's log does not tell the failure"
grep -q 'cannot write .*ZARNIX.SCO: the file is read-only' bare/ZARNIX.LOG ||
    fail "bare folder: ZARNIX.LOG does not tell the failure"

# Links at every name. ANNA's private folder holds her secret; BERT links
# each name to it, or to a file not there yet, and ANNA plays.
mkdir private && echo private >private/secret
chown -R "$anna" private && chmod 700 private && chmod 600 private/secret
names=(ZARNIX.SCO ZARNIX.DAT ZARNIX.CSV ZARNIX.LOG TEMP.PCX)

# planted_links KIND FOLDER: what ANNA's game did with BERT's links.
planted_links() {
    local folder="$2" name
    rm -rf "$folder" && mkdir "$folder" && chgrp "$class" "$folder"
    case $folder in
    group*) chmod 2775 "$folder" ;;
    *sticky*) chmod 1777 "$folder" ;;
    esac
    local target=../private/secret
    [ "$1" = dangling ] && target=../private/made
    for name in "${names[@]}"; do
        setpriv --reuid="$bert" --regid="$class" --init-groups ln -s "$target" "$folder/$name" ||
            fail "$folder: BERT cannot put a link at $name"
    done
    rm -f logs/*.all
    play_as "$anna" 002 "$folder" ANNA 1 pede /D
    play_as "$anna" 002 "$folder" ANNA 1 capture
    [ "$(cat private/secret)" = private ] || fail "$folder, $1: the private file was written"
    [ "$(stat -c %a private/secret)" = 600 ] || fail "$folder, $1: its permissions changed"
    [ ! -e private/made ] || fail "$folder, $1: a dangling link was followed"
    for name in "${names[@]}"; do
        [ -L "$folder/$name" ] || fail "$folder, $1: the link at $name was replaced"
        grep -qP "\tfileerror\t$name\tit is a link another user made$" logs/ANNA.all ||
            fail "$folder, $1: ANNA's log does not tell the refusal of $name"
    done
    grep -q 'HIGH SCORES' logs/ANNA.all ||
        fail "$folder, $1: the game did not play on"
}

# own_link FOLDER: ANNA's own link to her own score file, new at first.
own_link() {
    rm -f private/scores
    rm -rf "$1" && mkdir "$1" && chmod 1777 "$1"
    setpriv --reuid="$anna" --regid="$class" --init-groups ln -s ../private/scores "$1/ZARNIX.SCO"
    play_as "$anna" 022 "$1" ANNA 1 name
    ! grep -q fileerror logs/ANNA.log || fail "$1: her own link: $(grep fileerror logs/ANNA.log)"
    rm -f logs/*.all
    [ -L "$1/ZARNIX.SCO" ] && [ -s private/scores ] ||
        fail "$1: the name did not go through her own link"
    look_as "$anna" "$1"
    has 'ANNA'
    rm -f logs/*.all
}

# The sticky folder and the links under each setting of the kernel's rules
# for sticky folders (fs.protected_symlinks and fs.protected_regular) the
# machine lets us choose, one run at a time, put back afterwards.
exec 9>/tmp/zarnix-classroom-knobs.lock
flock 9
settings=("$(cat "${knobs[0]}" 2>/dev/null || echo unknown)")
if [ -w "${knobs[0]}" ] && [ -w "${knobs[1]}" ] && echo "${settings[0]}" >"${knobs[0]}" 2>/dev/null; then
    for knob in "${knobs[@]}"; do knob_was[$knob]="$(cat "$knob")"; done
    settings=(0 1)
fi
for setting in "${settings[@]}"; do
    if [ ${#knob_was[@]} -gt 0 ]; then
        for knob in "${knobs[@]}"; do echo "$setting" >"$knob"; done
    fi
    sticky_folder "sticky-$setting"
    for kind in link dangling; do
        planted_links "$kind" "group-$setting"
        planted_links "$kind" "planted-sticky-$setting"
    done
    own_link "own-$setting"
done
echo "classroom: ok (fs.protected_symlinks and fs.protected_regular ${settings[*]})"
