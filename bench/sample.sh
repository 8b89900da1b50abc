#!/usr/bin/env bash
# Times the sample generator at every scale named (default 1 5 10 20, the
# largest its usage allows), each into a fresh folder.
#
#   bench/sample.sh [SCALE...]
#
# BUILD_DIR selects the build folder (default build-bench, a Release build).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build-bench}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DM8_GUI=OFF -DM8_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target mizola8-sample >/dev/null
data=$(mktemp -d "${TMPDIR:-/tmp}/mizola8-sample.XXXXXX")
trap 'rm -rf "$data"' EXIT
scales=("$@")
if ((${#scales[@]} == 0)); then scales=(1 5 10 20); fi
for s in "${scales[@]}"; do
  printf 'scale %-3s ' "$s"
  "$build/app/mizola8-sample" "$data/s$s" --scale "$s" --results
  rm -rf "${data:?}/s$s"
done
