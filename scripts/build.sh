#!/usr/bin/env bash
# Configures and builds Magbead into build/ (or $MAGBEAD_BUILD_DIR): every target, or only
# those named in $MAGBEAD_TARGETS (scripts/play.sh: the game, none of the tests).
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir="${MAGBEAD_BUILD_DIR:-build}"
jobs="${MAGBEAD_JOBS:-$(nproc 2>/dev/null || echo 2)}"
targets=()
for target in ${MAGBEAD_TARGETS:-}; do targets+=(--target "$target"); done
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" > /dev/null
cmake --build "$build_dir" -j "$jobs" "${targets[@]}"
