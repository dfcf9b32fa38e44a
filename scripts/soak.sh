#!/usr/bin/env bash
# Races for MINUTES (default 10) under AddressSanitizer, LeakSanitizer and
# UndefinedBehaviorSanitizer: random levels and seeds, steering, pauses and
# scene reloads. SEED picks the run (default: from the clock). Exits non-zero
# on any failure; the last line gives the figures.
set -euo pipefail
cd "$(dirname "$0")/.."
minutes="${1:-10}"
if ! [[ "$minutes" =~ ^[0-9]+$ ]] || [ "$minutes" -lt 1 ]; then
  echo "usage: scripts/soak.sh [MINUTES] [SEED]  (whole numbers from 1)" >&2
  exit 2
fi
seed=()
if [ -n "${2:-}" ]; then seed=(--seed "$2"); fi
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DRACER_SANITIZE=ON >/dev/null
cmake --build build/test --target race_soak
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
build/test/race_soak --seconds "$((minutes * 60))" "${seed[@]}"
