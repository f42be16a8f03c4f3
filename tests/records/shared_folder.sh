#!/bin/bash
# Eight games in one folder edit eight roster slots at the same moment;
# every name must be in ZARNIX.SCO afterwards, as a ninth run shows.
# Usage: shared_folder.sh BUILD_DIR
set -eu
sim=$1/zarnix-sim
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cd "$folder"
for k in 1 2 3 4 5 6 7 8; do
    downs=""
    for ((i = 1; i < k; i++)); do downs+=" DOWN"; done
    printf '500 SPACE\n+300 SPACE\n+300%s "PLAYER%d" ENTER\n' "$downs" "$k" > "keys$k.txt"
done
for k in 1 2 3 4 5 6 7 8; do
    "$sim" --keys "keys$k.txt" --until 1400 --exe "$1/zarnix" -- /N &
done
wait
printf '500 SPACE\n+300 SPACE\n' > look.txt
"$sim" --keys look.txt --until 1400 --log log.txt --exe "$1/zarnix" -- /N
missing=0
for k in 1 2 3 4 5 6 7 8; do
    if ! grep -q "PLAYER$k" log.txt; then
        echo "PLAYER$k was lost"
        missing=1
    fi
done
exit $missing
