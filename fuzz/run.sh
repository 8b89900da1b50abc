#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, address and undefined-
# behaviour sanitizers), seeds their corpora from a sample week and runs each
# target for a bounded time.
#
#   fuzz/run.sh [SECONDS_PER_TARGET] [TARGET...]
#
# Default 20 s per target. A longer run, e.g. ten minutes each:
#   fuzz/run.sh 600
# Corpora and crash files stay in build-fuzz/corpus/<target> and
# build-fuzz/crash-<target>-*; a crash ends the script with status 1.
set -euo pipefail
cd "$(dirname "$0")/.."
secs=${1:-20}
shift || true
all=(records items codetable model stats exrecords racekouzou oddsset kaisaidays dayview tekichulist kakoso)
if (($#)); then targets=("$@"); else targets=("${all[@]}"); fi
out=build-fuzz

mkdir -p "$out"
cmake -S fuzz -B "$out" -G Ninja -DCMAKE_CXX_COMPILER=clang++ >/dev/null
if ! cmake --build "$out" -j "$(nproc)" --target $(printf "fuzz_%s " "${targets[@]}") mizola8-sample mizola8-steps \
    >"$out/build.log" 2>&1; then
  grep -E "error|FAILED" -A5 "$out/build.log" | head -60
  exit 1
fi

# The sample week, taken through the road once, supplies the seeds.
week=$out/sampleweek
if [ ! -f "$week/.done" ]; then
  rm -rf "$week"
  mkdir -p "$week"
  ASAN_OPTIONS=detect_leaks=0 "$out/core/app/mizola8-sample" "$week" --scale 1 --seed 3 >/dev/null
  ASAN_OPTIONS=detect_leaks=0 "$out/core/app/mizola8-steps" "$week" download odds-download trifecta-download \
    structure previous-day-fix extended predict >/dev/null || true
  touch "$week/.done"
fi
# The week after the races, taken through the road in results mode, supplies
# the stored day files of the results-history views.
results=$out/resultsweek
if [ ! -f "$results/.done" ]; then
  rm -rf "$results"
  mkdir -p "$results"
  ASAN_OPTIONS=detect_leaks=0 "$out/core/app/mizola8-sample" "$results" --results --scale 1 --seed 3 >/dev/null
  ASAN_OPTIONS=detect_leaks=0 "$out/core/app/mizola8-steps" "$results" download odds-download trifecta-download \
    structure previous-day-fix extended predict >/dev/null || true
  touch "$results/.done"
fi
python3 fuzz/seeds.py "$week" "$out/corpus" "$results"

status=0
for t in "${targets[@]}"; do
  echo "fuzz_$t: ${secs} s"
  mkdir -p "$out/corpus/$t"
  if ! ASAN_OPTIONS=detect_leaks=0 "$out/fuzz_$t" -max_total_time="$secs" -max_len=65536 -timeout=10 \
      -rss_limit_mb=2048 -artifact_prefix="$out/crash-$t-" -print_final_stats=0 "$out/corpus/$t" \
      fuzz/seeds/"$t" 2>"$out/fuzz_$t.log"; then
    echo "fuzz_$t FAILED: see $out/fuzz_$t.log"
    tail -40 "$out/fuzz_$t.log"
    status=1
  fi
done
exit $status
