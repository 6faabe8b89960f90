#!/usr/bin/env bash
# Installs the Debian 12 packages that Magbead builds and runs with, when any is missing.
#   scripts/install-deps.sh [EXTRA-PACKAGE...]   also these (scripts/fuzz.sh: clang)
set -euo pipefail

packages=(
  g++ cmake make pkg-config
  libbullet-dev libsqlite3-dev nlohmann-json3-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libfreetype-dev fonts-wqy-microhei libstb-dev libgl1-mesa-dri libegl1
  "$@"
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
