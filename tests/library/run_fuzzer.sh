#!/bin/sh
# Runs the library fuzzer for a while on a corpus seeded from the packed
# pictures, fonts and library.  Usage: run_fuzzer.sh FUZZER CORPUS SEEDS SECONDS
set -e
fuzzer=$1 corpus=$2 seeds=$3 seconds=$4
mkdir -p "$corpus" "$corpus.crashes"
for seed in "$seeds"/*.PCX "$seeds"/*.GFT "$seeds"/ZARNIX.LIB; do
    if [ -f "$seed" ]; then
        cp "$seed" "$corpus/seed-$(basename "$seed")"
    fi
done
exec "$fuzzer" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 \
    -artifact_prefix="$corpus.crashes/" "$corpus"
