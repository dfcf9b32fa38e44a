#!/usr/bin/env bash
# Fetches the Debian source packages of Bullet and SQLite into DIR (once) and
# makes SQLite's one-file amalgamation there (DIR/sqlite-amalgamation), for
# the browser build to compile with emcc. Needs the deb-src entry that
# `scripts/install-deps.sh --web` adds, tclsh and a host C compiler.
set -euo pipefail
dir=${1:?usage: web-sources.sh DIR}
mkdir -p "$dir"
cd "$dir"
if ! compgen -G "bullet-*/src/btBulletDynamicsAll.cpp" >/dev/null; then
  apt-get source -qq bullet
fi
if ! compgen -G "sqlite3-*/src/sqlite.h.in" >/dev/null; then
  apt-get source -qq sqlite3
fi
if [ ! -f sqlite-amalgamation/sqlite3.c ]; then
  tree=$(compgen -G "sqlite3-*/src/sqlite.h.in" | head -1)
  tree=${tree%/src/sqlite.h.in}
  rm -rf sqlite-build && mkdir sqlite-build
  (cd sqlite-build && "../$tree/configure" --disable-tcl >/dev/null && make -s sqlite3.c >/dev/null)
  mkdir -p sqlite-amalgamation
  cp sqlite-build/sqlite3.c sqlite-build/sqlite3.h sqlite-amalgamation/
  rm -rf sqlite-build
fi
bullet=$(compgen -G "bullet-*/src/btBulletDynamicsAll.cpp" | head -1)
echo "bullet=$dir/${bullet%/src/btBulletDynamicsAll.cpp}"
echo "sqlite=$dir/sqlite-amalgamation"
