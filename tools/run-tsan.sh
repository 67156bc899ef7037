#!/usr/bin/env bash
# Builds the plug-in binary and the thread stress program with clang,
# ThreadSanitizer and UndefinedBehaviorSanitizer (whole) in their own build
# dir and runs the stress for a bounded time, the editor open under Xvfb.
# Any report fails the script, and so does a stress that does not end.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
build=${KORVANE_TSAN_BUILD_DIR:-build-tsan}
seconds=${KORVANE_STRESS_SECONDS:-20}
. tools/build-jobs.sh
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DKORVANE_BUILD_PLUGIN=ON -DKORVANE_BUILD_TESTS=OFF -DKORVANE_TSAN=ON
cmake --build "$build" -j"$jobs" --target Korvane_VST korvane-stress
export TSAN_OPTIONS=${TSAN_OPTIONS:-halt_on_error=1:exitcode=66:second_deadlock_stack=1:suppressions=$PWD/tools/tsan-suppressions.txt}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# The run itself takes $seconds; the rest of the bound is for starting and
# closing under the sanitizer.
timeout -k 10 $((seconds + 120)) xvfb-run -a -s "-screen 0 1024x768x24" \
  "$build/tools/korvane-stress" "$build/Korvane.vst/Contents/x86_64-linux/Korvane.so" "$seconds" --editor
