# Shared by the benchmark scripts (sourced from the top of the clone): the
# Release build in BUILD_DIR (default build-bench; with windows when GUI=ON
# is set before, default build-bench-gui), the pinning to two
# cores where taskset is available (the steps are single-threaded), and
# RESULTS=1 for a week after the races.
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
