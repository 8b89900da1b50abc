# Shared by fuzz/ci.sh and fuzz/run.sh (sourced from the repository's top
# folder): the list of targets, the clang build of build-fuzz/, and the
# seeds drawn from a sample week.

fuzz_out=build-fuzz

# The targets of fuzz/targets.cmake, one a line.
fuzz_targets() {
  sed -n '/^set(M8_FUZZ_TARGETS/,/^)/p' fuzz/targets.cmake | grep -v '^ *#' | sed 's/set(M8_FUZZ_TARGETS//; s/)//' |
    tr ' ' '\n' | grep .
}

# fuzz_check_targets TARGET...: every name must be a target.
fuzz_check_targets() {
  local t
  for t in "$@"; do
    if ! fuzz_targets | grep -qx "$t"; then
      echo "no fuzz target $t (the targets: $(fuzz_targets | tr '\n' ' '))" >&2
      return 1
    fi
  done
}

# fuzz_build JOBS TARGET...: the targets, the sample generator and the steps
# runner, built with clang into build-fuzz/ (log in build-fuzz/build.log).
fuzz_build() {
  local jobs=$1
  shift
  mkdir -p "$fuzz_out"
  cmake -S fuzz -B "$fuzz_out" -G Ninja -DCMAKE_CXX_COMPILER=clang++ >/dev/null
  if ! cmake --build "$fuzz_out" -j "$jobs" --target $(printf "fuzz_%s " "$@") mizola8-sample mizola8-steps \
      >"$fuzz_out/build.log" 2>&1; then
    grep -E "error|FAILED" -A5 "$fuzz_out/build.log" | head -60
    return 1
  fi
}

# fuzz_week FOLDER [--results]: the sample week taken through the road
# (every step, the real-time ones too in results mode), made again only
# when the sample generator or the steps runner changed.
fuzz_week() {
  local dir=$1 mode=${2:-}
  local steps=(download odds-download trifecta-download structure previous-day-fix extended odds-set predict)
  if [ "$mode" = --results ]; then
    steps+=(history longshot-list realtime-odds realtime-results realtime-odds-set)
  fi
  local stamp
  stamp=$(cat "$fuzz_out/core/app/mizola8-sample" "$fuzz_out/core/app/mizola8-steps" | sha256sum | cut -c1-16)
  stamp="$stamp ${steps[*]}"
  if [ -f "$dir/.done" ] && [ "$(cat "$dir/.done")" = "$stamp" ]; then return 0; fi
  rm -rf "$dir"
  mkdir -p "$dir"
  ASAN_OPTIONS=detect_leaks=0 "$fuzz_out/core/app/mizola8-sample" "$dir" $mode --scale 1 --seed 3 >/dev/null
  ASAN_OPTIONS=detect_leaks=0 "$fuzz_out/core/app/mizola8-steps" "$dir" "${steps[@]}" >"$dir.log" 2>&1 || true
  echo "$stamp" >"$dir/.done"
}

# fuzz_seeds: build-fuzz/seeds/<target>/, drawn from the sample week in
# prediction mode and in results mode.
fuzz_seeds() {
  fuzz_week "$fuzz_out/sampleweek"
  fuzz_week "$fuzz_out/resultsweek" --results
  python3 fuzz/seeds.py "$fuzz_out/sampleweek" "$fuzz_out/seeds" "$fuzz_out/resultsweek"
}

# fuzz_inputs TARGET: the files a run of the target starts from, one a line
# in sorted order: the committed seeds, the kept regressions and the seeds
# drawn from the sample week.
fuzz_inputs() {
  local t=$1
  local d
  for d in "fuzz/seeds/$t" "fuzz/regressions/$t" "$fuzz_out/seeds/$t"; do
    if [ -d "$d" ]; then find "$d" -maxdepth 1 -type f; fi
  done | LC_ALL=C sort
}

# fuzz_crash_help TARGET LOG: where the failing input is and how to keep it.
fuzz_crash_help() {
  local t=$1 log=$2 unit
  unit=$(grep -o "Test unit written to .*" "$log" | tail -1 | sed 's/Test unit written to //')
  echo "fuzz_$t FAILED (log: $log)"
  grep -E "^==[0-9]+==ERROR|^SUMMARY|runtime error|^    #[0-9] " "$log" | head -20
  if [ -n "$unit" ]; then
    echo "the input: $unit"
    echo "keep it as a regression (replayed by ctest as fuzz_replay_$t):"
    echo "  cp $unit fuzz/regressions/$t/<short-descriptive-name>"
    echo "reproduce: $fuzz_out/fuzz_$t $unit"
  fi
}
