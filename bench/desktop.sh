#!/usr/bin/env bash
# Benchmark of the desktop program against mizola8-steps: for each scale
# (default 3 and 20) writes the sample week after the races into a folder;
# runs the weekly road on a fresh copy of it step by step through
# mizola8-steps (each step a process of its own, its start included), and
# on another through the desktop program's real windows
# (mizola8-desktop-bench: the menu and its forms, each step's button pressed
# as a user presses it, timed from the press until its windows are drawn;
# the buttons that only open a step's form, ③, 今週オッズ取得 and Ⅰ, are
# pressed before). Both put the files of the steps before on the disk
# before each step, untimed, and the two roads take turns at going first.
# Prints for each step the median and the best desktop time, the median
# and the best mizola8-steps time, and the ratios of the two medians and of
# the two best times (the best times show what each program costs with the
# least of the machine's own variation). The folders lie in TMPDIR (default /tmp); on a
# tmpfs such as /dev/shm the disk's own variation drops out.
#
#   bench/desktop.sh [SCALE...]
#
# The windows are drawn on an X server, Xvfb at 1366x768 with the openbox
# window manager, through Qt's xcb platform: xvfb-run is installed for it
# where it is missing and can be. Elsewhere the offscreen platform draws
# them, and the output says so. ROUNDS sets the number of runs of the road
# (default 7); the steps run on two cores when taskset is available. The
# Release build with windows is in BUILD_DIR (default build-bench-gui).
set -euo pipefail
cd "$(dirname "$0")/.."
scales=("$@")
if ((${#scales[@]} == 0)); then scales=(3 20); fi
rounds=${ROUNDS:-7}
GUI=ON
source bench/lib.sh
JOBS=${JOBS:-$(nproc)} bench_build mizola8-desktop-bench mizola8-steps mizola8-sample

road=(download odds-download trifecta-download structure previous-day-fix extended odds-set predict
  realtime-odds realtime-results realtime-odds-set history longshot-list)

if ! command -v xvfb-run >/dev/null 2>&1 && command -v apt-get >/dev/null 2>&1; then
  SUDO=""
  if [ "$(id -u)" != 0 ]; then SUDO=sudo; fi
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends xvfb xauth openbox \
    >/dev/null 2>&1 || true
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/mizola8-desktop.XXXXXX")
trap 'rm -rf "$work"' EXIT

# Runs the desktop road on a folder, printing "step seconds" lines.
if command -v xvfb-run >/dev/null 2>&1; then
  wm=""
  if command -v openbox >/dev/null 2>&1; then wm=openbox; fi
  platform="xcb on Xvfb 1366x768x24${wm:+ with $wm}"
  desktop() {
    xvfb-run -a -s "-screen 0 1366x768x24" bash -c '
      if [ -n "$1" ]; then "$1" >/dev/null 2>&1 & sleep 1; fi
      shift
      QT_QPA_PLATFORM=xcb "$@"' _ "$wm" "${pin[@]}" "$build/app/mizola8-desktop-bench" "$@" 2>"$work/desktop.err"
  }
else
  platform="offscreen (no X server could be installed: the windows draw into memory, not on a display)"
  desktop() {
    QT_QPA_PLATFORM=offscreen "${pin[@]}" "$build/app/mizola8-desktop-bench" "$@" 2>"$work/desktop.err"
  }
fi
echo "platform: $platform"

# The seconds mizola8-steps takes for the given steps on the road's copy,
# what the steps before wrote put on the disk first (as the desktop
# benchmark does before each step).
steps_time() {
  local t0 t1
  sync -f "$work/road" 2>/dev/null || sync
  t0=$(now)
  "${pin[@]}" "$build/app/mizola8-steps" "$work/road" "$@" >"$work/steps.log" || {
    echo "mizola8-steps $* failed:" >&2
    grep '^MESSAGE' "$work/steps.log" >&2 || true
    exit 1
  }
  t1=$(now)
  elapsed "$t0" "$t1" 4
  echo
}
# The road through mizola8-steps, one process a step.
steps_road() {
  local step s odds=0
  for step in "${road[@]}"; do
    if [ "$step" = realtime-odds-set ]; then
      # Start-up removes the real-time files: Ⅳ works on what Ⅱ fetched
      # only in Ⅱ's process, as in the desktop program's one session. Its
      # time is that of the two in one process less Ⅱ's own.
      s=$(steps_time realtime-odds realtime-odds-set)
      awk -v a="$s" -v b="$odds" 'BEGIN { printf "%.4f\n", a - b }' >>"$work/times/$step.steps"
      continue
    fi
    s=$(steps_time "$step")
    if [ "$step" = realtime-odds ]; then odds=$s; fi
    echo "$s" >>"$work/times/$step.steps"
  done
}
# The road through the desktop program, in one session.
desktop_road() {
  local step seconds
  desktop "$work/road" "${road[@]}" >"$work/desktop.out" || {
    echo "the desktop road failed:" >&2
    cat "$work/desktop.err" >&2
    exit 1
  }
  while read -r step seconds; do echo "$seconds" >>"$work/times/$step.desktop"; done <"$work/desktop.out"
}
median() { sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

for scale in "${scales[@]}"; do
  rm -rf "$work/week" "$work/times"
  mkdir -p "$work/times"
  about=$("$build/app/mizola8-sample" "$work/week" --scale "$scale" --results)
  for ((r = 1; r <= rounds; r++)); do
    # The two roads take turns at going first, each on a fresh copy made
    # just before it (so that neither finds its files pushed out of the
    # page cache by the other's).
    order=(steps desktop)
    if ((r % 2 == 0)); then order=(desktop steps); fi
    for mode in "${order[@]}"; do
      rm -rf "$work/road"
      cp -a "$work/week" "$work/road"
      sync -f "$work" 2>/dev/null || sync
      if [ "$mode" = steps ]; then steps_road; else desktop_road; fi
    done
    rm -rf "$work/road"
  done
  echo
  echo "scale $scale: ${about% (*}; $rounds runs of each road"
  printf '%-18s %17s %17s %15s\n' "" "desktop" "mizola8-steps" "ratio"
  printf '%-18s %8s %8s %8s %8s %7s %7s\n' step median best median best median best
  ratio() { awk -v d="$1" -v s="$2" 'BEGIN { print (s > 0 ? d / s : 0) }'; }
  for step in "${road[@]}"; do
    dm=$(median <"$work/times/$step.desktop")
    db=$(sort -g "$work/times/$step.desktop" | head -1)
    sm=$(median <"$work/times/$step.steps")
    sb=$(sort -g "$work/times/$step.steps" | head -1)
    printf '%-18s %7.3fs %7.3fs %7.3fs %7.3fs %7.2f %7.2f\n' "$step" "$dm" "$db" "$sm" "$sb" "$(ratio "$dm" "$sm")" \
      "$(ratio "$db" "$sb")"
  done
done
