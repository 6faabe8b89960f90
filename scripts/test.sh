#!/usr/bin/env bash
# Installs what is missing, builds, runs every test, then proves every bundled level
# clearable by playing it headless, one level per core at a time; last, the browser build
# played by touch in headless Chromium (scripts/web.sh test; not under --sanitize).
#   scripts/test.sh             the build in build/
#   scripts/test.sh --sanitize  the same under AddressSanitizer and UndefinedBehaviorSanitizer
#                               (Debug, in build-sanitize/); any report fails the run
# MAGBEAD_BUILD_DIR picks another build folder, MAGBEAD_JOBS the parallel jobs (default: cores).
set -euo pipefail
cd "$(dirname "$0")/.."
sanitize=0
case "${1:-}" in
  "") ;;
  --sanitize) sanitize=1 ;;
  *) echo "usage: scripts/test.sh [--sanitize]" >&2; exit 2 ;;
esac
scripts/install-deps.sh
if [ "$sanitize" -eq 1 ]; then
  export MAGBEAD_BUILD_DIR="${MAGBEAD_BUILD_DIR:-build-sanitize}"
  export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1:strict_string_checks=1"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan-suppressions.txt:print_suppressions=0"
  scripts/build.sh -DCMAKE_BUILD_TYPE=Debug -DMAGBEAD_SANITIZE=ON -DMAGBEAD_BENCH=OFF
else
  scripts/build.sh
fi
build_dir="${MAGBEAD_BUILD_DIR:-build}"
jobs="${MAGBEAD_JOBS:-$(nproc 2>/dev/null || echo 2)}"
ctest --test-dir "$build_dir" --output-on-failure -j "$jobs"
"$build_dir/app/magbead" check-levels --jobs "$jobs"
if [ "$sanitize" -eq 0 ]; then
  MAGBEAD_BUILD_DIR="$build_dir" MAGBEAD_JOBS="$jobs" scripts/web.sh test
fi
