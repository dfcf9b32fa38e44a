#!/usr/bin/env bash
# Installs what is missing, builds with the sanitizers on and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --tests --web
# Every C++ file of the project's own as .clang-format lays it out.
bash scripts/check-format.sh
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DRACER_SANITIZE=ON
cmake --build build/test
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The window tests need a display: without one, run them on a virtual X server.
display=()
if [ -z "${DISPLAY:-}" ]; then
  display=(xvfb-run -a -s "-screen 0 1280x720x24")
fi
"${display[@]}" ctest --test-dir build/test --output-on-failure -j "$(nproc)"
# The browser build, and the page in headless Chromium (about a minute each).
bash scripts/web.sh --build-only
node --test tests/web/
# The fuzz targets, a few seconds each (their clang build takes about 3 minutes on 2 cores).
bash scripts/fuzz.sh 5
