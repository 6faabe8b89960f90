#!/usr/bin/env bash
# Installs what is missing, builds the game (not its tests), and starts it. Arguments go to magbead.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
MAGBEAD_TARGETS=magbead scripts/build.sh
exec "${MAGBEAD_BUILD_DIR:-build}/app/magbead" "$@"
