#!/usr/bin/env bash
# Start-up benchmark: runs the main menu's start-up and a minimal Qt Widgets
# window RUNS times each (interleaved, after one warm-up run of each) and prints
# the medians of the time from process start to first paint and of the peak memory.
#   bench/startup.sh [BUILD_DIR] [RUNS]     (default: build, 15)
# Uses the X display in DISPLAY; without one, a private Xvfb when installed,
# else the offscreen platform. MENSUREX_BENCH_PLATFORM=offscreen forces the latter.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
runs=${2:-15}
app="$build/bench/bench_startup_mensurex"
minimal="$build/bench/bench_startup_minimal"
for b in "$app" "$minimal"; do
  [ -x "$b" ] || { echo "missing $b: build with -DMENSUREX_BENCH=ON" >&2; exit 2; }
done

xvfb_pid=""
work=$(mktemp -d)
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

platform=offscreen
if [ "${MENSUREX_BENCH_PLATFORM:-}" = offscreen ]; then
  :
elif [ -n "${DISPLAY:-}" ]; then
  platform=xcb
elif command -v Xvfb >/dev/null; then
  display=99
  while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
  Xvfb ":$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  export DISPLAY=":$display"
  for _ in $(seq 50); do
    [ -e "/tmp/.X11-unix/X$display" ] && break
    sleep 0.1
  done
  platform=xcb
fi
export QT_QPA_PLATFORM=$platform
# The offscreen platform warns at every step of the opening animation that it
# cannot shape windows; that says nothing about the start-up.
[ "$platform" = offscreen ] && export QT_LOGGING_RULES="default.warning=false"
# Settings and files of the run stay in a scratch folder.
export XDG_CONFIG_HOME="$work/config"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
cd "$work"

# One run: prints "<ms> <kib>".
measure() {
  local out
  out=$(MENSUREX_BENCH_LAUNCH_US=${EPOCHREALTIME/./} "$1")
  sed -E 's/.*startup_ms=([0-9.]+) peak_rss_kib=([0-9]+).*/\1 \2/' <<<"$out"
}

median() { sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

measure "$minimal" >/dev/null
measure "$app" >/dev/null
: >"$work/minimal.txt"
: >"$work/app.txt"
for _ in $(seq "$runs"); do
  measure "$minimal" >>"$work/minimal.txt"
  measure "$app" >>"$work/app.txt"
done

min_ms=$(cut -d' ' -f1 "$work/minimal.txt" | median)
app_ms=$(cut -d' ' -f1 "$work/app.txt" | median)
min_kib=$(cut -d' ' -f2 "$work/minimal.txt" | median)
app_kib=$(cut -d' ' -f2 "$work/app.txt" | median)

echo "platform: $platform, runs: $runs, medians"
printf '%-22s %14s %16s\n' "" "start-up (ms)" "peak memory (MiB)"
printf '%-22s %14.1f %16.1f\n' "minimal Qt window" "$min_ms" "$(awk -v k="$min_kib" 'BEGIN { print k / 1024 }')"
printf '%-22s %14.1f %16.1f\n' "Mensurex main menu" "$app_ms" "$(awk -v k="$app_kib" 'BEGIN { print k / 1024 }')"
awk -v a="$app_ms" -v m="$min_ms" -v ak="$app_kib" -v mk="$min_kib" 'BEGIN {
  ratio = a / m; extra = (ak - mk) / 1024
  printf "start-up ratio %.2f (goal <= 1.10): %s\n", ratio, ratio <= 1.1 ? "met" : "missed"
  printf "extra memory %.1f MiB (goal <= 10): %s\n", extra, extra <= 10 ? "met" : "missed"
}'
