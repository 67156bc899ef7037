#!/usr/bin/env bash
# Builds the plug-in, the core and all their tests with AddressSanitizer and
# UndefinedBehaviorSanitizer in their own build dir and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
build=${KORVANE_SANITIZE_BUILD_DIR:-build-sanitize}
. tools/build-jobs.sh
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVANE_BUILD_PLUGIN=ON -DKORVANE_SANITIZE=ON
cmake --build "$build" -j"$jobs"
export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1:detect_stack_use_after_return=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
ctest --test-dir "$build" --output-on-failure --no-tests=error -j"$jobs"
