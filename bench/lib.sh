# Shared by the benchmark scripts (sourced from the top of the clone): the
# Release build in BUILD_DIR (default build-bench; with windows when GUI=ON
# is set before, default build-bench-gui), the pinning to two
# cores where taskset is available (the steps are single-threaded),
# RESULTS=1 for a week after the races, and the timing of a run.
gui=${GUI:-OFF}
if [ "$gui" = ON ]; then build=${BUILD_DIR:-build-bench-gui}; else build=${BUILD_DIR:-build-bench}; fi

# Builds the given targets without tests (and without windows unless GUI=ON).
bench_build() {
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DM8_GUI="$gui" -DM8_TESTS=OFF >/dev/null
  cmake --build "$build" -j "${JOBS:-3}" --target "$@" >/dev/null
}

pin=()
if command -v taskset >/dev/null 2>&1 && [ "$(nproc)" -ge 2 ]; then pin=(taskset -c 0,1); fi

results=()
if [ "${RESULTS:-0}" = 1 ]; then results=(--results); fi

# The time now, in seconds; the seconds from $1 to $2 with $3 decimals
# (default 2).
now() { date +%s.%N; }
elapsed() { awk -v a="$1" -v b="$2" -v d="${3:-2}" 'BEGIN { printf "%." d "f", b - a }'; }
