#!/usr/bin/env bash
# Fails when a C++ file of the project's own drifts from .clang-format, naming
# each line that does. `scripts/check-format.sh --fix` formats them instead.
set -euo pipefail
cd "$(dirname "$0")/.."
format=clang-format-14
command -v "$format" >/dev/null || format=clang-format
case "$("$format" --version)" in
  *"version 14."*) ;;
  *) echo "check-format: needs clang-format 14 (apt-get install clang-format-14)" >&2; exit 2 ;;
esac
mapfile -t files < <(git ls-files -- '*.h' '*.cpp')
if [ "${1:-}" = "--fix" ]; then
  "$format" -i "${files[@]}"
else
  "$format" --dry-run -Werror "${files[@]}"
fi
