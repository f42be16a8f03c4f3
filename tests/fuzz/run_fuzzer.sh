#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a fuzzer over RUNS inputs from its seed corpus; new inputs go to a
# working corpus and faults to OUT.crashes/, the seeds stay as they are.
# Usage: run_fuzzer.sh FUZZER SEEDS OUT RUNS [more libFuzzer flags]
set -e
fuzzer=$1 seeds=$2 out=$3 runs=$4
shift 4
rm -rf "$out.corpus"
mkdir -p "$out.corpus" "$out.crashes"
exec "$fuzzer" -runs="$runs" -seed=1 -rss_limit_mb=2048 -timeout=10 -max_len=65536 \
    -artifact_prefix="$out.crashes/" "$@" "$out.corpus" "$seeds"
