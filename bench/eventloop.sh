#!/usr/bin/env bash
# Benchmark of the event loop's service during the steps: writes the sample
# week at the given scale (default 20, the largest: about 20,000 horses)
# into a fresh data folder and runs download, structure, previous-day-fix,
# extended, predict, history and longshot-list through the menu's handlers
# without windows. Prints each step's time and the longest stretch in which
# the event loop went unserved (common/eventloop.h); with windows that is
# how long a click, a close or a repaint may wait. RESULTS=1 writes the week
# after the races (results mode).
#
#   bench/eventloop.sh [SCALE]
#
# Runs on two cores when taskset is available (the steps are single-threaded).
# BUILD_DIR selects the build folder (default build-bench, a Release build).
set -euo pipefail
cd "$(dirname "$0")/.."
scale=${1:-20}
source bench/lib.sh

bench_build mizola8-eventloop-bench
"${pin[@]}" "$build/app/mizola8-eventloop-bench" --scale "$scale" "${results[@]}"
