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
source bench/lib.sh

bench_build mizola8-raceview-bench
"${pin[@]}" "$build/raceview/mizola8-raceview-bench" --scale "$scale" "${results[@]}"
