#!/usr/bin/env bash
# Exploratory fuzzing: each target runs for a time with a random seed (the
# fixed, repeatable stage of ./test.sh is fuzz/ci.sh).
#
#   fuzz/run.sh [-j JOBS | --all-at-once] SECONDS [TARGET...]
#
# Every target (or the ones named) runs SECONDS seconds; -j runs that many
# targets at once (default 1: one after the other), --all-at-once runs every
# target at the same time (one process each; the machine's cores shared).
# A run starts from its corpus build-fuzz/corpus/<target>/, which keeps
# growing from run to run, the committed seeds, the kept regressions and the
# seeds drawn from a sample week. At the end a line per target tells the
# inputs executed (libFuzzer's stat::number_of_executed_units), the corpus
# and the random seed (rerun with -seed=N to repeat a run).
#
# A failing input is written to build-fuzz/crash-<target>-crash-<sha1>
# (-timeout-, -oom- for the other kinds); the script then ends with status
# 1. To keep one as a regression, so that ctest replays it in every build
# (fuzz_replay_<target>):
#   cp build-fuzz/crash-<target>-crash-<sha1> fuzz/regressions/<target>/<short-descriptive-name>
# and commit it; reproduce it with build-fuzz/fuzz_<target> <file>.
set -euo pipefail
cd "$(dirname "$0")/.."
source fuzz/common.sh

jobs=1
case "${1:-}" in
  -j) jobs=$2; shift 2 ;;
  --all-at-once) jobs=0; shift ;;
esac
if ! [[ "${1:-}" =~ ^[0-9]+$ ]]; then
  sed -n '2,21p' "$0" | sed 's/^# \{0,1\}//'
  exit 2
fi
secs=$1
shift
if (($#)); then targets=("$@"); else mapfile -t targets < <(fuzz_targets); fi
fuzz_check_targets "${targets[@]}"
if ((jobs == 0)); then jobs=${#targets[@]}; fi

fuzz_build "${M8_BUILD_JOBS:-$(nproc)}" "${targets[@]}"
fuzz_seeds
export TMPDIR=/tmp

run_target() {
  local t=$1
  mkdir -p "$fuzz_out/corpus/$t"
  local seeds=()
  local d
  for d in "fuzz/seeds/$t" "fuzz/regressions/$t" "$fuzz_out/seeds/$t"; do
    if [ -d "$d" ]; then seeds+=("$d"); fi
  done
  ASAN_OPTIONS=detect_leaks=0 "$fuzz_out/fuzz_$t" -max_total_time="$secs" -max_len=65536 -timeout=60 \
    -rss_limit_mb=4096 -print_final_stats=1 -artifact_prefix="$fuzz_out/crash-$t-" \
    "$fuzz_out/corpus/$t" "${seeds[@]}" >"$fuzz_out/fuzz_$t.log" 2>&1
}

echo "fuzz: ${#targets[@]} targets, ${secs} s each, $jobs at once"
running=0
declare -A pid_of
for t in "${targets[@]}"; do
  if ((running >= jobs)); then
    wait -n || true
    running=$((running - 1))
  fi
  run_target "$t" &
  pid_of[$t]=$!
  running=$((running + 1))
done

status=0
printf '%-18s %12s %8s %12s\n' target executed corpus seed
for t in "${targets[@]}"; do
  rc=0
  wait "${pid_of[$t]}" || rc=$?
  log=$fuzz_out/fuzz_$t.log
  units=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  seed=$(sed -n 's/^INFO: Seed: *//p' "$log" | head -1)
  printf '%-18s %12s %8s %12s\n' "fuzz_$t" "${units:-?}" "$(find "$fuzz_out/corpus/$t" -type f | wc -l)" "${seed:-?}"
  if ((rc != 0)); then
    fuzz_crash_help "$t" "$log"
    status=1
  fi
done
exit $status
