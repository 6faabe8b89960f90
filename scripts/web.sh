#!/usr/bin/env bash
# The browser build: installs what is missing (Debian's emscripten and chromium, the node
# packages of the browser test), fetches Bullet's source from Debian's source package, builds
# the game to WebAssembly in build-web/ and, on request, serves or tests it.
#   scripts/web.sh           install and build
#   scripts/web.sh serve     build, then serve build-web/site on http://127.0.0.1:8390/
#   scripts/web.sh test      build, then play it in headless Chromium at phone size, by touch
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
web="$root/build-web"
native="${MAGBEAD_BUILD_DIR:-build}"
jobs="${MAGBEAD_JOBS:-4}"
playwright_version=1.66.1
# Debian installs its node modules here; emscripten's tools need them.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs:/usr/lib/nodejs}"

as_root() { if [ "$(id -u)" -ne 0 ]; then sudo "$@"; else "$@"; fi; }

install_packages() {
  local missing=()
  for p in emscripten chromium dpkg-dev fonts-wqy-microhei; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  # Node may come from elsewhere than Debian (with its own npm): the commands are what counts.
  command -v node >/dev/null || missing+=(nodejs)
  command -v npm >/dev/null || missing+=(npm)
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  as_root apt-get update -qq
  DEBIAN_FRONTEND=noninteractive as_root apt-get install -y -qq "${missing[@]}"
}

# Source entries derived from the machine's own binary ones, in a private apt state under
# build-web/, so that the system's apt configuration is left as it is.
fetch_bullet_source() {
  local dir="$web/deps"
  ls -d "$dir"/bullet-*/src >/dev/null 2>&1 && return 0
  local apt="$dir/apt"
  mkdir -p "$apt/sources.list.d" "$apt/lists/partial" "$apt/cache/archives/partial"
  : > "$apt/sources.list"
  if [ -f /etc/apt/sources.list ]; then
    sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' /etc/apt/sources.list > "$apt/sources.list"
  fi
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    sed 's/^Types:.*/Types: deb-src/' "$f" > "$apt/sources.list.d/$(basename "$f")"
  done
  for f in /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$f" > "$apt/sources.list.d/$(basename "$f")"
  done
  local opts=(-o "Dir::Etc::SourceList=$apt/sources.list" -o "Dir::Etc::SourceParts=$apt/sources.list.d"
              -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache" -o "Debug::NoLocking=1")
  apt-get "${opts[@]}" update -qq
  (cd "$dir" && apt-get "${opts[@]}" source -qq --download-only bullet &&
   dpkg-source --no-check -x bullet_*.dsc >/dev/null)
}

bullet_source() { ls -d "$web"/deps/bullet-*/src | head -1; }

# Only the three libraries the game links, built in build-web/deps/bullet-build.
build_bullet() {
  [ -f "$web/deps/bullet-build/src/BulletDynamics/libBulletDynamics.a" ] && return 0
  emcmake cmake -S "$(dirname "$(bullet_source)")" -B "$web/deps/bullet-build" -DCMAKE_BUILD_TYPE=Release \
    -DBUILD_SHARED_LIBS=OFF -DBUILD_CPU_DEMOS=OFF \
    -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF \
    -DBUILD_PYBULLET=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF -DBUILD_BULLET3=OFF \
    -DINSTALL_LIBS=ON -DUSE_GRAPHICAL_BENCHMARK=OFF >/dev/null
  cmake --build "$web/deps/bullet-build" -j "$jobs" --target BulletDynamics BulletCollision LinearMath >/dev/null
}

# The glyph atlas is baked with FreeType by the native build's baker (in $MAGBEAD_BUILD_DIR,
# default build/).
build_baker() {
  scripts/install-deps.sh
  [ -f "$native/CMakeCache.txt" ] || cmake -S . -B "$native" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$native" -j "$jobs" --target magbead_bake_glyphs >/dev/null
}

build_game() {
  emcmake cmake -S . -B "$web" -DCMAKE_BUILD_TYPE=Release \
    -DMAGBEAD_BULLET_SOURCE="$(bullet_source)" -DMAGBEAD_BULLET_BUILD="$web/deps/bullet-build" \
    -DMAGBEAD_GLYPH_BAKER="$(cd "$native" && pwd)/app/magbead_bake_glyphs" >/dev/null
  cmake --build "$web" -j "$jobs" --target magbead_web
  echo "The page is in $web/site/index.html"
}

# playwright-core drives the system's Chromium; it lives in build-web/node.
install_node_packages() {
  [ -d "$web/node/node_modules/playwright-core" ] && return 0
  mkdir -p "$web/node"
  npm install --silent --no-audit --no-fund --prefix "$web/node" "playwright-core@$playwright_version" >/dev/null
}

main() {
  case "${1:-}" in
    ""|deps|serve|test) ;;
    *) echo "Usage: scripts/web.sh [serve [PORT] | test]" >&2; exit 2 ;;
  esac
  install_packages
  mkdir -p "$web"
  fetch_bullet_source
  build_bullet
  [ "${1:-}" = "deps" ] && return 0
  build_baker
  build_game
  case "${1:-}" in
    "") ;;
    serve) exec node tests/web/serve.mjs "$web/site" "${2:-8390}" ;;
    test)
      install_node_packages
      MAGBEAD_NODE_MODULES="$web/node/node_modules" node tests/web/touch-test.mjs "$web/site" "$web/test-out" ;;
  esac
}

main "$@"
