#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game. Arguments go to magbead.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
exec "${MAGBEAD_BUILD_DIR:-build}/app/magbead" "$@"
