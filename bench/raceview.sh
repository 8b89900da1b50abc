#!/usr/bin/env bash
# Benchmark of the race view: writes the sample week at the given scale
# (default 3) into a fresh data folder, runs the weekly road with the odds
# steps and the prediction run, then picks every race of the list in turn
# (summary line, payout grid, the four bet grids with their odds, both
# runner grids and the chart) and prints the time per pick. RESULTS=1 writes
# the week after the races (results mode).
#
#   bench/raceview.sh [SCALE]
#
# BUILD_DIR selects the build folder (default build-bench, a Release build).
set -euo pipefail
cd "$(dirname "$0")/.."
scale=${1:-3}
build=${BUILD_DIR:-build-bench}

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DM8_GUI=OFF -DM8_TESTS=OFF >/dev/null
cmake --build "$build" -j "${JOBS:-3}" --target mizola8-raceview-bench >/dev/null

extra=()
if [ "${RESULTS:-0}" = 1 ]; then extra=(--results); fi
pin=()
if command -v taskset >/dev/null 2>&1 && [ "$(nproc)" -ge 2 ]; then pin=(taskset -c 0,1); fi
"${pin[@]}" "$build/raceview/mizola8-raceview-bench" --scale "$scale" "${extra[@]}"
