#!/usr/bin/env bash
# Builds the program, prepares a data folder holding the program and a
# sample week, and starts the main menu. Without a display it runs the
# weekly road headless on that folder instead.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DM8_GUI=ON -DM8_TESTS=OFF
cmake --build build -j "$(nproc)"

data="$PWD/run-data"
mkdir -p "$data"
# The data folder is the program's own folder.
for p in mizola8 mizola8-steps mizola8-sample; do
  if [ -x "build/app/$p" ]; then cp -f "build/app/$p" "$data/"; fi
done
if [ ! -d "$data/JVDATA" ]; then
  echo "Writing a sample week into $data"
  "$data/mizola8-sample" "$data"
fi

headless() {
  echo "Running the weekly road headless in $data"
  # The road in button order; only the steps this build knows.
  local road=(download odds-download structure previous-day-fix extended odds-set predict)
  local known steps=()
  known=$("$data/mizola8-steps" --list)
  for s in "${road[@]}"; do
    if grep -qx -- "$s" <<<"$known"; then steps+=("$s"); fi
  done
  echo "steps: ${steps[*]}"
  "$data/mizola8-steps" "$data" "${steps[@]}"
  echo
  echo "Outputs are under $data:"
  echo "  RACE/ (runner structures), KAIME/ (bets, sort files, odds matrices),"
  echo "  UMAREN/ WIDE/ UMATAN/ SANRENPUKU/ SANRENTAN/ TANSHO/ (purchase CSVs),"
  echo "  SHUTSUBAHYO/ TEKICHU/ (day reports, hit and return rates), SOKUDO/, lumio_yosou/, lumio_wp/"
}

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -x "$data/mizola8" ]; then
  if "$data/mizola8"; then exit 0; fi
  echo "The main menu could not be shown on this display."
fi
headless
