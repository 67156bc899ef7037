#!/usr/bin/env bash
# Installs what is missing, builds the plug-in bundle and the test host, and
# renders a short demo through a factory preset ("Alternating Echoes").
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
build=${KORVANE_BUILD_DIR:-build}
jobs=$(( $(nproc) < 8 ? $(nproc) : 8 ))
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVANE_BUILD_PLUGIN=ON
cmake --build "$build" -j"$jobs" --target Korvane_VST korvane-testhost

build=$(cd "$build" && pwd)
bundle="$build/Korvane.vst"
host="$build/tools/testhost/korvane-testhost"
demo="$build/demo"
mkdir -p "$demo"
"$host" "$bundle" --info | sed -n 1,4p
"$host" "$bundle" --program 30 --signal sine:220:0.4 --seconds 4 --rate 44100 --block 512 \
  --render "$demo/alternating-echoes.wav"

echo
echo "Plug-in bundle: $bundle"
echo "Demo render:    $demo/alternating-echoes.wav"
