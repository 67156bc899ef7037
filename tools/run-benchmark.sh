#!/usr/bin/env bash
# Builds the plug-in and the benchmark, installs the peer plug-ins it is
# compared with (Debian's zam-plugins and dpf-plugins-vst; the tests never
# need them), then prints the speed of every factory program against them,
# measured interleaved through one host at 48 kHz. Extra arguments go to
# that run (for instance --rounds 5 or --slots 0-40).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh zam-plugins dpf-plugins-vst
build=${KORVANE_BUILD_DIR:-build}
. tools/build-jobs.sh
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVANE_BUILD_PLUGIN=ON
cmake --build "$build" -j"$jobs" --target Korvane_VST korvane_benchmark
"$build"/tools/korvane_benchmark --plugin "$build"/Korvane.vst \
  --peer /usr/lib/vst/ZamDelay-vst.so --peer /usr/lib/vst/MaPitchshift-vst.so "$@"
