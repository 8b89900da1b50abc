#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the programs need,
# only those that are missing. With --list it prints the packages, one a
# line, and installs nothing: other scripts read the one list from here.
set -euo pipefail
pkgs=(
  # build
  cmake ninja-build g++ libgtest-dev libgmock-dev
  # Qt Widgets and Charts; Charts needs the CMake files of Qt OpenGL
  qt6-base-dev qt6-charts-dev libqt6opengl6-dev libgl-dev
  # run time: the xcb platform plugin for a real display (offscreen comes
  # with Qt's GUI library), Japanese glyphs for the windows and Qt's own
  # Japanese texts (standard dialogs and buttons)
  qt6-qpa-plugins fonts-ipafont-gothic qt6-translations-l10n
  # tests: the web exports are opened in a headless browser
  chromium
  # fuzzing of the readers: clang with its libFuzzer and sanitizer runtimes,
  # python3 for the seeds taken from the sample week
  clang libclang-rt-14-dev python3
)
if [ "${1:-}" = "--list" ]; then
  printf '%s\n' "${pkgs[@]}"
  exit 0
fi
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "installing: ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" != 0 ]; then SUDO=sudo; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
