#!/usr/bin/env bash
# Benchmark of the whole weekly road: writes the sample week at the given
# scale (default 3, about 3,000 runners with their past runs) into a fresh
# data folder, then runs the steps download, structure, previous-day-fix,
# extended and predict one by one through mizola8-steps and prints the time
# of each. RESULTS=1 writes the week after the races (results mode).
#
#   bench/weekroad.sh [SCALE] [SEED]
#
# Runs on two cores when taskset is available (the steps are single-threaded).
# BUILD_DIR selects the build folder (default build-bench, a Release build).
set -euo pipefail
cd "$(dirname "$0")/.."
scale=${1:-3}
seed=${2:-1}
source bench/lib.sh
JOBS=${JOBS:-$(nproc)} bench_build mizola8-steps mizola8-sample

data=$(mktemp -d "${TMPDIR:-/tmp}/mizola8-bench.XXXXXX")
trap 'rm -rf "$data"' EXIT

t0=$(now)
"${pin[@]}" "$build/app/mizola8-sample" "$data" --scale "$scale" --seed "$seed" "${results[@]}"
t1=$(now)
printf '%-17s %8s s\n' "sample" "$(elapsed "$t0" "$t1")"
# The sample is on the disk before the road starts: a step's time is its own.
sync -f "$data" 2>/dev/null || sync

total=0
for step in download structure previous-day-fix extended predict; do
  t0=$(now)
  "${pin[@]}" "$build/app/mizola8-steps" "$data" "$step" >"$data/$step.log"
  t1=$(now)
  s=$(elapsed "$t0" "$t1")
  total=$(awk -v a="$total" -v b="$s" 'BEGIN { printf "%.2f", a + b }')
  printf '%-17s %8s s\n' "$step" "$s"
done
printf '%-17s %8s s\n' "total" "$total"

horses=$(find "$data/UMAGOTOEXTHISWEEKN" -name '*EX.dat' | wc -l)
bytes=$(find "$data/UMAGOTOEXTHISWEEKN" -name '*EX.dat' -printf '%s\n' | awk '{ s += $1 } END { print s + 0 }')
echo "scale $scale: $horses horses, $((bytes / 2603)) extended records"
