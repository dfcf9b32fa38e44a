#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for SECONDS (default 60),
# seeded from the shipped level files, a sample save file, a store file and a
# short recorded race.
# New inputs the fuzzer finds stay in build/fuzz/corpus/ for the next run;
# a crash leaves its input in build/fuzz/ and fails the script.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [ "$seconds" -lt 1 ]; then
  echo "usage: scripts/fuzz.sh [SECONDS]  (a whole number from 1)" >&2
  exit 2
fi
if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz: clang++ is not installed; skipping" >&2
  exit 0
fi

build=build/fuzz
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DRACER_FUZZ=ON -DRACER_WINDOW=OFF -DRACER_TESTS=OFF -DRACER_BENCH=OFF >/dev/null
cmake --build "$build" -j "${FUZZ_JOBS:-$(nproc)}" --target level_loader_fuzz save_file_fuzz store_open_fuzz replay_reader_fuzz

corpus="$build/corpus"
mkdir -p "$corpus/level_loader" "$corpus/save_file" "$corpus/store_open" "$corpus/replay_reader"
cp -n content/levels/*.json "$corpus/level_loader/"
cp -n fuzz/seeds/savefile/* "$corpus/save_file/"
# A real store file, written by the store itself.
if [ ! -e "$corpus/store_open/racer.db" ]; then
  RACER_FUZZ_WRITE_SEED="$corpus/store_open" "$build/fuzz/store_open_fuzz" >/dev/null 2>&1
fi

if [ ! -e "$corpus/replay_reader/race.payload" ]; then
  RACER_FUZZ_WRITE_SEED="$corpus/replay_reader" "$build/fuzz/replay_reader_fuzz" >/dev/null 2>&1
fi

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
status=0
for target in level_loader save_file store_open replay_reader; do
  echo "fuzz: $target for $seconds s"
  log="$build/$target.log"
  if ! "$build/fuzz/${target}_fuzz" -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
      -artifact_prefix="$build/${target}-" "$corpus/$target" >"$log" 2>&1; then
    echo "fuzz: $target failed; see $log" >&2
    tail -n 40 "$log" >&2
    status=1
  fi
  grep -E "^#[0-9]+.*DONE|Done [0-9]+ runs" "$log" | tail -n 1 || true
done
exit $status
