#!/usr/bin/env bash
# Builds the program, prepares a data folder holding the program and a
# sample week, and starts the main menu. Without a display it runs the
# weekly road headless on that folder instead.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DM8_TESTS=OFF
cmake --build build -j "$(nproc)"

data="$PWD/run-data"
mkdir -p "$data"
# The data folder is the program's own folder.
for p in mizola8 mizola8-steps mizola8-sample; do
  if [ -x "build/app/$p" ]; then cp -f "build/app/$p" "$data/"; fi
done
if [ ! -d "$data/JVDATA" ]; then
  "$data/mizola8-sample" "$data"
fi

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -x "$data/mizola8" ]; then
  exec "$data/mizola8"
fi
echo "No display: running the weekly road headless in $data"
"$data/mizola8-steps" "$data" download structure previous-day-fix extended odds-download odds-set predict
echo "Outputs are under $data (RACE/, KAIME/, UMAREN/, SANRENTAN/, TEKICHU/, ...)."
