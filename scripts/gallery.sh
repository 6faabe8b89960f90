#!/bin/sh
# Writes the gallery: one picture per moment a player should see at its best (first screen,
# after the tap, carrying, completion with confetti, gift full, bonus offer, skin level,
# turntable, six colors, tablet, landscape, the skins panel and its roulette, the won-skin
# toast, the color-blind symbols, the first-time guide gathering, carrying and pointing to
# the next color) into one folder, default build/gallery.
# Usage: scripts/gallery.sh [DIR]    (builds first when build/ is configured)
set -eu
cd "$(dirname "$0")/.."
dir="${1:-build/gallery}"
if [ -f build/CMakeCache.txt ]; then cmake --build build -j4 --target magbead >/dev/null; fi
build/app/magbead gallery "$dir"
