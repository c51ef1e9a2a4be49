#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine for Mensurex and builds it in Release.
#   scripts/build.sh run    install what is missing, build, start the program
#   scripts/build.sh test   install what is missing (clang too), build, run every
#                           test (ctest); then build again with AddressSanitizer
#                           and UndefinedBehaviorSanitizer (build-asan) and run
#                           every test once more there; then build the fuzz
#                           targets with clang (build-fuzz) and run each for a
#                           short time on its seed corpus
set -euo pipefail

mode=${1:-run}
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="$root/build"
jobs=$(nproc)

# libqt6svg6 draws the program's icon (an SVG) at run time.
packages=(cmake g++ make qt6-base-dev libqt6svg6 libgl-dev libfontconfig-dev fonts-liberation
          poppler-utils)
# The fuzz targets need clang and its libFuzzer runtime; only the tests build them.
if [ "$mode" = test ]; then packages+=(clang libclang-rt-dev); fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi

# A compiler cache speeds up the rebuilds where one is installed; none is needed.
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

# The sanitizer pass. LeakSanitizer's own tracer, which stops every thread to
# scan for leaks at exit, now and then crashes on a busy machine ("LeakSanitizer
# has encountered a fatal error") after every test function passed. Only a
# program whose output holds that line runs once more; any other failure, a
# sanitizer report among them, fails the pass at once.
sanitizer_tests() {
  local dir=$1
  local lsan_fatal="LeakSanitizer has encountered a fatal error"
  # Whole outputs in the log, so the line is found however much came before it.
  local ctest_args=(--output-on-failure -j "$jobs" --test-output-size-failed 100000000)
  if (cd "$dir" && QT_QPA_PLATFORM=offscreen ctest "${ctest_args[@]}"); then
    return 0
  fi
  local failed_list="$dir/Testing/Temporary/LastTestsFailed.log"
  local log="$dir/Testing/Temporary/LastTest.log"
  [ -s "$failed_list" ] || { echo "sanitizer pass: ctest failed before any test failed" >&2; return 1; }
  local name output others=()
  while IFS= read -r name; do
    name=${name#*:}
    # The test's output: from its "N/M Test: <name>" header to ctest's end marker.
    output=$(awk -v t="$name" '
               $0 ~ /^[0-9]+\/[0-9]+ Test: / { inside = (substr($0, index($0, "Test: ") + 6) == t) }
               inside && /^<end of output>$/ { inside = 0 }
               inside' "$log")
    # Rerun only for the tracer's crash alone: not beside a sanitizer's
    # report or a failed test function.
    if ! grep -qF "$lsan_fatal" <<<"$output" ||
       grep -qE "ERROR: (AddressSanitizer|LeakSanitizer: detected)|runtime error:|^FAIL! " <<<"$output"; then
      others+=("$name")
    fi
  done <"$failed_list"
  if [ ${#others[@]} -gt 0 ]; then
    echo "sanitizer pass: failed, not rerun (not LeakSanitizer's own fatal error alone): ${others[*]}" >&2
    return 1
  fi
  echo "sanitizer pass: rerunning once after LeakSanitizer's own fatal error:" \
       "$(cut -d: -f2- "$failed_list" | tr '\n' ' ')"
  (cd "$dir" && QT_QPA_PLATFORM=offscreen ctest "${ctest_args[@]}" --rerun-failed)
}

# Runs one fuzz target for about ten seconds on a copy of its seed corpus;
# prints one line, and the end of libFuzzer's output when it failed.
fuzz_run() {
  local bin=$1 corpus=$2 work=$3
  local name status=0 summary
  name=$(basename "$bin")
  mkdir -p "$work/corpus" "$work/artifacts"
  cp -r "$corpus/." "$work/corpus/"
  # -timeout stops an input that hangs; the outer timeout a run that never ends.
  # Every input here takes milliseconds, but on a loaded machine the sanitizer's
  # allocator can stall for seconds handing memory back: 30 s stops only a hang.
  timeout 120 "$bin" -max_total_time=10 -timeout=30 -rss_limit_mb=2560 -print_final_stats=1 \
      -artifact_prefix="$work/artifacts/" "$work/corpus" >"$work/log" 2>&1 || status=$?
  summary=$(grep -oE "Done [0-9]+ runs in [0-9]+ second" "$work/log" | tail -n 1 || true)
  if [ "$status" -eq 0 ] && [ -n "$summary" ]; then
    echo "$name: ${summary#Done }s, nothing found"
    return 0
  fi
  {
    echo "$name: FAILED (libFuzzer exit status $status) on its corpus fuzz/corpus/${name#fuzz_}/;" \
         "log $work/log"
    ls "$work/artifacts" 2>/dev/null | sed "s|^|  input: $work/artifacts/|"
    tail -n 40 "$work/log" | sed 's/^/  | /'
  } >&2
  return 1
}

# Builds every fuzz target with clang and runs each, as many at once as there are cores.
fuzz_tests() {
  local dir="$root/build-fuzz"
  CC=clang CXX=clang++ cmake -S "$root" -B "$dir" -DMENSUREX_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ \
      "${launcher[@]}" >/dev/null
  cmake --build "$dir" -j "$jobs"
  local list="$dir/fuzz/fuzz_targets.txt"
  [ -s "$list" ] || { echo "fuzz: no list of fuzz targets ($list)" >&2; return 1; }
  local runs="$dir/fuzz-runs" target corpus failed=0 names=()
  rm -rf "$runs"
  while IFS= read -r target; do
    [ -n "$target" ] || continue
    corpus="$root/fuzz/corpus/${target#fuzz_}"
    if [ ! -x "$dir/fuzz/$target" ]; then
      echo "$target: FAILED: not built ($dir/fuzz/$target)" >&2
      failed=1
      continue
    fi
    if [ ! -d "$corpus" ] || [ -z "$(ls -A "$corpus")" ]; then
      echo "$target: FAILED: no seed corpus in fuzz/corpus/${target#fuzz_}/" >&2
      failed=1
      continue
    fi
    while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
    mkdir -p "$runs/$target"
    (s=0; fuzz_run "$dir/fuzz/$target" "$corpus" "$runs/$target" || s=$?; echo "$s" >"$runs/$target/status") &
    names+=("$target")
  done <"$list"
  wait
  for target in "${names[@]}"; do
    [ "$(cat "$runs/$target/status" 2>/dev/null)" = 0 ] || failed=1
  done
  [ "$failed" -eq 0 ] || { echo "fuzz: a fuzz target failed (above)" >&2; return 1; }
  echo "fuzz: ${#names[@]} targets ran clean"
}

# Running the program needs the program alone; the tests need everything.
targets=()
if [ "$mode" = run ]; then targets=(--target mensurex); fi
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" >/dev/null
cmake --build "$build" -j "$jobs" "${targets[@]}"

case "$mode" in
  run)
    exec "$build/src/mensurex"
    ;;
  test)
    (cd "$build" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$jobs")
    # The same suite under the sanitizers: any report stops its test and fails it.
    asan="$root/build-asan"
    cmake -S "$root" -B "$asan" -DCMAKE_BUILD_TYPE=Debug -DMENSUREX_SANITIZE=ON \
          -DMENSUREX_BENCH=OFF "${launcher[@]}" >/dev/null
    cmake --build "$asan" -j "$jobs"
    sanitizer_tests "$asan"
    fuzz_tests
    ;;
  *)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac
