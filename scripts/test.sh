#!/usr/bin/env bash
# Installs what is missing, builds, runs every test, then proves every bundled level
# clearable by playing it headless, one level per core at a time.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
build_dir="${MAGBEAD_BUILD_DIR:-build}"
jobs="$(nproc 2>/dev/null || echo 2)"
ctest --test-dir "$build_dir" --output-on-failure -j "$jobs"
"$build_dir/app/magbead" check-levels --jobs "$jobs"
