#!/usr/bin/env bash
# Builds the state-chunk fuzzer (clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) in its own build dir and runs it for a bounded
# time from the committed seeds. Any finding fails the script; the input that
# caused it is left in the build dir and printed in the log, with the command
# that replays it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
build=${KORVANE_FUZZ_BUILD_DIR:-build-fuzz}
seconds=${KORVANE_FUZZ_SECONDS:-60}
. tools/build-jobs.sh
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DKORVANE_BUILD_PLUGIN=OFF -DKORVANE_BUILD_TESTS=OFF -DKORVANE_SANITIZE=ON -DKORVANE_FUZZ=ON
cmake --build "$build" -j"$jobs" --target fuzz_state_chunk
# New inputs go to a scratch corpus; the committed seeds are only read.
mkdir -p "$build/fuzz-corpus"
# Earlier findings would be taken for this run's.
rm -f "$build"/crash-* "$build"/leak-* "$build"/timeout-* "$build"/oom-*
# stdout is closed: loading odd presets prints slider-range diagnostics.
# The log keeps the start, the summary and any finding, without a line per
# new or reduced input (and the functions each one reached); the fuzzer's
# status is the script's (pipefail).
status=0
"$build/tests/fuzz/fuzz_state_chunk" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -close_fd_mask=1 -print_final_stats=1 -artifact_prefix="$build/" \
  "$build/fuzz-corpus" tests/fuzz/corpus 2>&1 \
  | sed -uE '/^#[0-9]+[[:space:]]+(NEW|REDUCE|RELOAD|pulse)[[:space:]]/d; /^[[:space:]]+NEW_FUNC\[/d' || status=$?
if [ "$status" -ne 0 ]; then
  # A CI clone is gone with its artifact: the log carries the input itself.
  for input in "$build"/crash-* "$build"/leak-* "$build"/timeout-* "$build"/oom-*; do
    [ -f "$input" ] || continue
    name=$(basename "$input")
    echo "fuzz finding: $name, $(stat -c %s "$input") bytes. Replay it from the repository root (after"
    echo "KORVANE_FUZZ_SECONDS=1 bash tools/run-fuzz.sh has built the fuzzer) with:"
    echo "  echo '$(base64 -w 0 "$input")' | base64 -d > $name.chunk && $build/tests/fuzz/fuzz_state_chunk $name.chunk"
  done
fi
exit "$status"
