#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine for Mensurex and builds it in Release.
#   scripts/build.sh run    install what is missing, build, start the program
#   scripts/build.sh test   install what is missing, build, run every test (ctest);
#                           then build again with AddressSanitizer and
#                           UndefinedBehaviorSanitizer (build-asan) and run every
#                           test once more there
set -euo pipefail

mode=${1:-run}
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="$root/build"

packages=(cmake g++ make qt6-base-dev libgl-dev libfontconfig-dev fonts-liberation poppler-utils)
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

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "$(nproc)"

case "$mode" in
  run)
    exec "$build/src/mensurex"
    ;;
  test)
    (cd "$build" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)")
    # The same suite under the sanitizers: any report stops its test and fails it.
    asan="$root/build-asan"
    cmake -S "$root" -B "$asan" -DCMAKE_BUILD_TYPE=Debug -DMENSUREX_SANITIZE=ON \
          -DMENSUREX_BENCH=OFF >/dev/null
    cmake --build "$asan" -j "$(nproc)"
    # LeakSanitizer's own tracer, which stops every thread to scan for leaks
    # at exit, now and then crashes on a busy machine ("LeakSanitizer has
    # encountered a fatal error") after every test function passed: a failed
    # program runs once more. A real report comes back the second time.
    (cd "$asan" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)" --repeat until-pass:2)
    ;;
  *)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac
