#!/usr/bin/env bash
# The fuzz stage of ./test.sh: every fuzz target runs a fixed number of
# inputs from a fixed random seed, so that the same commit always gives the
# same verdict (and the same corpora).
#
#   fuzz/ci.sh [-j JOBS] [TARGET...]
#
# Each target starts from its committed seeds (fuzz/seeds/<target>/), its
# kept regressions (fuzz/regressions/<target>/) and the seeds drawn from a
# sample week (build-fuzz/seeds/<target>/), passed to libFuzzer in sorted
# order (-seed_inputs), into a fresh, empty corpus folder
# build-fuzz/ci/<target>/corpus that is never read back (-reload=0). Nothing
# measured in time steers a run: no total time, a timeout far above any
# input's time, and no guidance by the values compared (-use_cmp=0: their
# table also holds addresses, which differ from process to process).
#
# A line per target tells its runs, coverage, corpus and a digest of the
# corpus (its files are named by their contents): two runs of the stage on
# one commit print the same lines (build-fuzz/ci/summary.txt). Any failure
# fails the stage, naming the failing input and how to keep it as a
# regression. -j runs that many targets at once (each one alone gives the
# same result); the default is one after the other.
#
# Exploration with random seeds and for a chosen time is fuzz/run.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
source fuzz/common.sh

jobs=1
if [ "${1:-}" = -j ]; then
  jobs=$2
  shift 2
fi
if (($#)); then targets=("$@"); else mapfile -t targets < <(fuzz_targets); fi
fuzz_check_targets "${targets[@]}"

# Inputs run per target: about 14 s each on one core of the machine that
# measured them (the whole stage about 5 minutes).
declare -A runs=(
  [records]=2500 [items]=60000 [codetable]=35000 [model]=1200 [stats]=16000 [exrecords]=12000
  [racekouzou]=6000 [oddsset]=1500 [kaisaidays]=4000 [dayview]=2400 [tekichulist]=8000 [kakoso]=6500
  [raceview]=1400 [standin]=5500 [kouzou]=2800 [zenjitsu]=10000 [extended]=5000 [predict]=2800
  [realtime]=7000 [settings]=13000 [stepmarks]=11000
)
seed=1
for t in "${targets[@]}"; do
  if [ -z "${runs[$t]:-}" ]; then
    echo "fuzz/ci.sh: no number of runs for the target $t" >&2
    exit 1
  fi
done

start=$SECONDS
echo "fuzz: building the targets"
fuzz_build "${M8_BUILD_JOBS:-$(nproc)}" "${targets[@]}"
fuzz_seeds
echo "fuzz: targets built and seeded in $((SECONDS - start)) s"

ci=$fuzz_out/ci
mkdir -p "$ci"
export TMPDIR=/tmp

# run_target TARGET: one run into build-fuzz/ci/<target>/; its summary line
# in build-fuzz/ci/<target>/summary, its status in .../status.
run_target() {
  local t=$1
  local dir=$ci/$t
  rm -rf "$dir" "$fuzz_out"/crash-"$t"-*
  mkdir -p "$dir/corpus"
  # One line of names, without its line end (libFuzzer would take that as
  # part of the last name).
  fuzz_inputs "$t" | paste -sd, | tr -d '\n' >"$dir/inputs"
  local t0=$SECONDS rc=0
  ASAN_OPTIONS=detect_leaks=0 "$fuzz_out/fuzz_$t" -seed=$seed -runs="${runs[$t]}" -seed_inputs=@"$dir/inputs" \
    -reload=0 -use_cmp=0 -max_len=65536 -timeout=120 -rss_limit_mb=4096 -print_final_stats=1 \
    -artifact_prefix="$fuzz_out/crash-$t-" "$dir/corpus" >"$dir/log" 2>&1 || rc=$?
  local done cov ft digest count units
  done=$(grep -E "^#[0-9]+[[:space:]]+DONE" "$dir/log" | tail -1 || true)
  cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$done")
  ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$done")
  units=$(sed -n 's/^stat::number_of_executed_units: *//p' "$dir/log")
  count=$(find "$dir/corpus" -type f | wc -l)
  digest=$(find "$dir/corpus" -type f -printf '%f\n' | LC_ALL=C sort | sha256sum | cut -c1-16)
  printf 'fuzz_%-12s runs %7s  cov %5s  ft %6s  corpus %5d  digest %s\n' "$t" "${units:-?}" "${cov:-?}" \
    "${ft:-?}" "$count" "$digest" >"$dir/summary"
  echo "$rc" >"$dir/status"
  echo "$((SECONDS - t0))" >"$dir/seconds"
}


running=0
for t in "${targets[@]}"; do
  if ((running >= jobs)); then
    wait -n || true
    running=$((running - 1))
  fi
  run_target "$t" &
  running=$((running + 1))
done
wait

status=0
: >"$ci/summary.txt"
for t in "${targets[@]}"; do
  cat "$ci/$t/summary" | tee -a "$ci/summary.txt"
  if [ "$(cat "$ci/$t/status")" != 0 ]; then
    fuzz_crash_help "$t" "$ci/$t/log"
    status=1
  fi
done
echo "fuzz: summary digest $(sha256sum <"$ci/summary.txt" | cut -c1-16) (build-fuzz/ci/summary.txt)"
echo "fuzz: seconds per target: $(for t in "${targets[@]}"; do printf '%s %s, ' "$t" "$(cat "$ci/$t/seconds")"; done)"
echo "fuzz: stage took $((SECONDS - start)) s"
exit $status
