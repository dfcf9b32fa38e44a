#!/usr/bin/env bash
# Runs clang-tidy 14 with the root .clang-tidy over the project's own C++,
# in parallel, and fails on any finding. With arguments, only the sources
# under those paths: `scripts/tidy.sh race/ flow/GameManager.cpp`.
# The browser-only sources (engine/backend/web/, app/web/) are left out: they
# need Emscripten's headers.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
tidy=clang-tidy-14
command -v "$tidy" >/dev/null || tidy=clang-tidy
runner=run-clang-tidy-14
command -v "$runner" >/dev/null || runner=run-clang-tidy
if ! command -v "$tidy" >/dev/null || ! command -v "$runner" >/dev/null; then
  echo "tidy: needs clang-tidy 14 (apt-get install clang-tidy-14)" >&2
  exit 2
fi
case "$("$tidy" --version)" in
  *"version 14."*) ;;
  *) echo "tidy: needs clang-tidy 14 (apt-get install clang-tidy-14)" >&2; exit 2 ;;
esac

# A compile database of every native target, the fuzz targets included, as
# clang sees them; configuring is enough, nothing is built.
build=build/tidy
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DRACER_FUZZ=ON -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null

paths=()
for path in "$@"; do
  path="${path#./}"
  # A header alone names no source; say so rather than check nothing.
  if ! grep -qF "\"file\": \"$root/$path" "$build/compile_commands.json"; then
    echo "tidy: no source under $path (a header is checked through a source that includes it)" >&2
    exit 2
  fi
  paths+=("^$root/$path")
done
[ ${#paths[@]} -gt 0 ] || paths=("^$root/(?!build/)")

# A finding is an error (WarningsAsErrors in .clang-tidy), so any fails the run.
"$runner" -clang-tidy-binary "$(command -v "$tidy")" -p "$build" -j "${TIDY_JOBS:-$(nproc)}" -quiet "${paths[@]}"
