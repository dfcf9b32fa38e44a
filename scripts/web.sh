#!/usr/bin/env bash
# Installs what is missing, builds the game to WebAssembly (WebGL2, touch,
# sound, saves in the browser) and serves the page on 127.0.0.1.
#   --build-only   build and stop
#   --port N       serve on port N (default 8080)
# The page lands in build/web/page; Bullet and SQLite are compiled from
# Debian's source packages once and kept in build/web.
set -euo pipefail
cd "$(dirname "$0")/.."

build_only=false
port=8080
while [ $# -gt 0 ]; do
  case "$1" in
    --build-only) build_only=true ;;
    --port) port=${2:?--port needs a number}; shift ;;
    --port=*) port=${1#--port=} ;;
    *) echo "usage: web.sh [--build-only] [--port N]" >&2; exit 2 ;;
  esac
  shift
done

bash scripts/install-deps.sh --web
build=build/web
# Debian's Emscripten runs offline when node finds Debian's acorn.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
sources=$(bash scripts/web-sources.sh "$PWD/$build/sources")
bullet=$(sed -n 's/^bullet=//p' <<<"$sources")
sqlite=$(sed -n 's/^sqlite=//p' <<<"$sources")
emcmake cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DRACER_BULLET_SOURCE="$bullet" -DRACER_SQLITE_AMALGAMATION="$sqlite" >/dev/null
cmake --build "$build" --target racer-web
echo "The page is in $build/page ($(du -k "$build/page/game.wasm" | cut -f1) KB of WebAssembly)."
if $build_only; then exit 0; fi
exec node scripts/serve-page.mjs "$build/page" "$port"
