#!/usr/bin/env bash
# Builds everything and runs all tests, then builds the core once more with
# the address and undefined-behaviour sanitizers and runs its tests, then
# fuzzes every reader a fixed number of runs (fuzz/ci.sh).
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DM8_GUI=ON -DM8_TESTS=ON
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

# The install list must bring every system file the build used: a package
# installed by hand here would otherwise hide a missing install step.
check=../shared/tools/check-install-list
if [ -x "$check" ]; then
  "$check" build $(scripts/install-deps.sh --list)
else
  echo "check-install-list not found beside the repository: install list not checked"
fi

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DM8_GUI=OFF -DM8_SANITIZE=ON -DM8_TESTS=ON
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs"

# Every reader of outside or stored data under libFuzzer (clang): each
# target a fixed number of runs from a fixed seed, so that the verdict
# depends on the commit only (about 5 minutes once built). The kept
# regressions were replayed by ctest above. Exploration with random seeds:
# fuzz/run.sh SECONDS (see its header).
fuzz/ci.sh
