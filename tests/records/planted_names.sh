#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A shared folder where someone planted links to a private file, dangling
# links and fifos at every name a save of this process may use (the process
# number is known: the shell execs zarnix-sim in its own place). The name
# ANN, the copy of a rejected ZARNIX.SCO and a capture are all saved, and
# the private file is neither written nor given other permissions.
. "$(dirname "$0")/../support/sim_check.sh" "$@"
printf '500 SPACE\n+300 SPACE\n+300 "ANN" ENTER\n+600 !\n@"TEMP.PCX" +20 y\n' > keys.txt
mkdir private
for plant in link dangling fifo; do
    rm -rf shared && mkdir shared
    echo "private" > private/secret
    chmod 600 private/secret
    head -c 1199 /dev/zero > shared/ZARNIX.SCO # rejected: it is kept as .bad
    (
        cd shared
        exec bash -c '
            for name in ZARNIX.SCO.new-$$ TEMP.PCX.new-$$ ZARNIX.SCO.bad \
                ZARNIX.SCO.bad.new-$$ ZARNIX.DAT.new-$$ ZARNIX.LOG.new-$$; do
                case $1 in
                link) ln -s ../private/secret "$name" ;;
                dangling) ln -s ../private/made "$name" ;;
                fifo) mkfifo "$name" ;;
                esac
            done
            exec "$2/zarnix-sim" --keys ../keys.txt --log ../log.txt --until 2500 \
                --exe "$2/zarnix" -- /N /R /D' planter "$plant" "$build"
    ) 2>/dev/null || fail "$plant: zarnix-sim failed"
    [ "$(cat private/secret)" = "private" ] || fail "$plant: the private file was written"
    [ "$(stat -c %a private/secret)" = "600" ] || fail "$plant: its permissions changed"
    [ ! -e private/made ] || fail "$plant: a dangling link was followed"
    [ -f shared/ZARNIX.SCO.bad ] && [ ! -L shared/ZARNIX.SCO.bad ] ||
        fail "$plant: the copy is no file of its own"
    [ "$(stat -c %s shared/ZARNIX.SCO.bad)" = 1199 ] || fail "$plant: the copy lost bytes"
    has '\tfile\tZARNIX.SCO$'
    has '\tfile\tZARNIX.SCO.bad$'
    has '\tfile\tTEMP.PCX$'
    ! grep -q fileerror log.txt || fail "$plant: a save failed: $(grep fileerror log.txt)"
done
