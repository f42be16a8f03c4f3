#!/bin/bash
# The classroom set-ups README names, with two real user accounts (made
# when missing: zarnixa and zarnixb in the group zarnixclass): each child
# saves a name and both names are in ZARNIX.SCO afterwards. A set-up that
# cannot share says so in the second child's event log and in ZARNIX.LOG.
# Needs root to make the accounts and act as them; skipped otherwise.
. "$(dirname "$0")/../support/sim_check.sh" "$@"
if [ "$(id -u)" != 0 ] || ! command -v setpriv >/dev/null || ! command -v useradd >/dev/null; then
    echo "skipped: needs root, setpriv and useradd"
    exit 77
fi
flock /tmp/zarnix-classroom-accounts.lock bash -c '
    getent group zarnixclass >/dev/null || groupadd zarnixclass
    for user in zarnixa zarnixb; do
        getent passwd $user >/dev/null ||
            useradd --system --no-create-home --shell /usr/sbin/nologin $user
        id -nG $user | grep -qw zarnixclass || usermod -a -G zarnixclass $user
    done' || fail "cannot make the two accounts"
chmod 755 "$work"
mkdir logs && chmod 1777 logs

# save_as USER UMASK FOLDER NAME SLOT: the child USER types NAME into SLOT.
save_as() {
    local downs=""
    for ((i = 1; i < $5; i++)); do downs+=" DOWN"; done
    printf '500 SPACE\n+300 SPACE\n+300%s "%s" ENTER\n' "$downs" "$4" > "logs/$4.keys"
    (cd "$3" && setpriv --reuid="$1" --regid=zarnixclass --init-groups \
        bash -c "umask $2 && exec '$build/zarnix-sim' --keys ../logs/$4.keys \
            --log ../logs/$4.log --until 1400 --exe '$build/zarnix' -- /N /R") 2>/dev/null ||
        fail "zarnix-sim did not run as $1"
}

# both_names FOLDER: ANNA and BERT are both in the folder's ZARNIX.SCO.
both_names() {
    printf '500 SPACE\n+300 SPACE\n' > logs/look.keys
    (cd "$1" && "$build/zarnix-sim" --keys ../logs/look.keys --log ../log.txt --until 1400 \
        --exe "$build/zarnix" -- /N /R) 2>/dev/null
    has 'ANNA'
    has 'BERT'
}

no_failure() {
    ! grep -q fileerror logs/ANNA.log logs/BERT.log || fail "$1: $(cat logs/*.log | grep fileerror)"
}

# A group folder with the set-group-id bit, children with umask 002.
mkdir group && chgrp zarnixclass group && chmod 2775 group
save_as zarnixa 002 group ANNA 1
save_as zarnixb 002 group BERT 2
no_failure "group folder"
both_names group
[ "$(stat -c '%a %G' group/ZARNIX.SCO)" = "664 zarnixclass" ] ||
    fail "group folder: ZARNIX.SCO is $(stat -c '%a %G' group/ZARNIX.SCO)"

# A sticky folder for all, ZARNIX.SCO made beforehand by the teacher and
# writable for all: each save rewrites it in place.
mkdir sticky && chmod 1777 sticky
touch sticky/ZARNIX.SCO && chmod 666 sticky/ZARNIX.SCO
save_as zarnixa 022 sticky ANNA 1
save_as zarnixb 022 sticky BERT 2
no_failure "sticky folder"
both_names sticky
[ "$(stat -c '%U %a' sticky/ZARNIX.SCO)" = "root 666" ] || fail "sticky folder: the file changed hands"
[ "$(ls sticky)" = "ZARNIX.SCO" ] || fail "sticky folder: left behind: $(ls sticky)"

# A read-only folder with a ZARNIX.SCO writable for all.
mkdir readonly && touch readonly/ZARNIX.SCO && chmod 666 readonly/ZARNIX.SCO
chmod 755 readonly
save_as zarnixa 022 readonly ANNA 1
save_as zarnixb 022 readonly BERT 2
no_failure "read-only folder"
both_names readonly

# A sticky folder without a score file under umask 022: the first child's
# file is read-only to the second, who is told so.
mkdir bare && chmod 1777 bare
save_as zarnixa 022 bare ANNA 1
save_as zarnixb 022 bare BERT 2
grep -qP '\tfileerror\t.*ZARNIX.SCO\tthe file is read-only' logs/BERT.log ||
    fail "bare folder: the second child's log does not tell the failure"
grep -q 'cannot write .*ZARNIX.SCO: the file is read-only' bare/ZARNIX.LOG ||
    fail "bare folder: ZARNIX.LOG does not tell the failure"
