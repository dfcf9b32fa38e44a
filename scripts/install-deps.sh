#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, run and test
# (--tests: also what only the tests need; --web: the browser build's tools,
# and with --tests the browser the page test drives). --web also adds a
# deb-src entry for Debian's own archive, since the browser build compiles
# Bullet and SQLite from their Debian source packages.
# Works as root or through sudo; says what it needs when it has neither.
set -euo pipefail

tests=false
web=false
for flag in "$@"; do
  case "$flag" in
    --tests) tests=true ;;
    --web) web=true ;;
    *) echo "usage: install-deps.sh [--tests] [--web]" >&2; exit 2 ;;
  esac
done

packages=(
  g++ cmake ninja-build pkg-config
  libsqlite3-dev libbullet-dev libglm-dev nlohmann-json3-dev libstb-dev
  libsdl2-dev libopenal-dev fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth
)
# The test command also builds the fuzz targets with clang and its libFuzzer,
# and checks the C++ files' format with clang-format 14.
if $tests; then
  packages+=(clang libclang-rt-14-dev clang-format-14)
fi
# Emscripten works offline with Debian's acorn on NODE_PATH; apt-get source
# needs dpkg-dev, SQLite's amalgamation tclsh.
if $web; then
  packages+=(emscripten node-acorn dpkg-dev tcl xz-utils)
  if $tests; then packages+=(chromium); fi
fi

# Debian's source packages, from the archives the binary packages come from:
# each entry signed by Debian's archive key, again as deb-src.
debian_sources_entries() {
  local file
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] && [ "$file" != "$sources_entry" ] || continue
    awk -v RS= -v ORS='\n\n' '/debian-archive-keyring/ && /Types:[^\n]*deb/ {
      sub(/Types:[^\n]*/, "Types: deb-src"); print }' "$file"
  done
  if [ -f /etc/apt/sources.list ]; then
    sed -n 's/^deb \(.*\)$/deb-src \1/p' /etc/apt/sources.list
  fi
}
sources_entry=/etc/apt/sources.list.d/racer-debian-src.sources
need_sources=false
if $web && ! grep -rqs "^Types:.*deb-src\|^deb-src " /etc/apt/sources.list /etc/apt/sources.list.d/; then
  need_sources=true
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ] && ! $need_sources; then
  echo "All build packages are present."
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "error: these Debian packages are missing: ${missing[*]}" >&2
  echo "Installing them needs root rights: run this script as root, or install sudo." >&2
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
if $need_sources; then
  echo "Adding Debian's source packages to apt ($sources_entry)"
  debian_sources_entries | "${as_root[@]}" tee "$sources_entry" >/dev/null
fi
"${as_root[@]}" apt-get update -qq
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing missing packages: ${missing[*]}"
  "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
