#!/usr/bin/env bash
# Races every level with every simulated driver (hold, steer, expert) over
# SEEDS seeds (default 20), JOBS races at a time (default 2), and writes what
# came of it to docs/balance.md and the chart docs/balance.svg. The expert
# starts each race with three nitro and three shield packs, to show where a
# level asks for them, and so does steer once more (the steer+packs rows), to
# show what the packs are worth to a player at steer's pace; hold and steer
# own none, as on a fresh save.
#
#   scripts/balance.sh [SEEDS] [JOBS]
set -euo pipefail
packs=3
cd "$(dirname "$0")/.."
seeds="${1:-20}"
jobs="${2:-2}"
if ! [[ "$seeds" =~ ^[0-9]+$ && "$jobs" =~ ^[0-9]+$ ]] || [ "$seeds" -lt 1 ] || [ "$jobs" -lt 1 ]; then
  echo "usage: scripts/balance.sh [SEEDS] [JOBS]  (whole numbers from 1)" >&2
  exit 2
fi
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release --target racer-sim >/dev/null
sim="$PWD/build/release/racer-sim"
levels=$(ls content/levels/*.json | wc -l)

runs=$(mktemp -d)
trap 'rm -rf "$runs"' EXIT
started=$(date +%s)
for level in $(seq 1 "$levels"); do
  for driver in hold steer steer+packs expert; do
    for seed in $(seq 1 "$seeds"); do
      echo "$level $driver $seed"
    done
  done
done | xargs -P "$jobs" -n 3 sh -c '
  packs=0; driver="$2"
  case "$2" in expert) packs='"$packs"' ;; steer+packs) packs='"$packs"'; driver=steer ;; esac
  "$0" --level "$1" --driver "$driver" --seed "$3" --packs "$packs" > "'"$runs"'/$1-$2-$3.json"' "$sim"
took=$(($(date +%s) - started))

python3 scripts/balance_report.py "$runs" docs/balance.md docs/balance.svg "$took" "$jobs" "$packs"
echo "balance: $((levels * 4 * seeds)) races in ${took} s; docs/balance.md and docs/balance.svg written"
