#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
jobs="$(nproc 2>/dev/null || echo 2)"
ctest --test-dir "${MAGBEAD_BUILD_DIR:-build}" --output-on-failure -j "$jobs"
