#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program replays: the same build run twice on the project's key
# scripts and on seeded random runs writes the same event log, end screen
# and files byte for byte (what a replay, a bug report's script and
# scripts/differential all rely on).
set -euo pipefail
build=$1
root="$(cd "$(dirname "$0")/../.." && pwd)"
"$root/scripts/differential" -s "$build/zarnix-sim" -n 20 -j 2 "$build"
