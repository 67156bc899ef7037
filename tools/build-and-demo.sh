#!/usr/bin/env bash
# Installs what is missing, builds the plug-in bundle and the test host, and
# renders factory programs of three kinds (echo, chorus, gate) from generated
# phrases of plucked notes into build/demo/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
. tools/build-jobs.sh
build=${KORVANE_BUILD_DIR:-build}
cmake -S . -B "$build" --log-level=WARNING -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVANE_BUILD_PLUGIN=ON
cmake --build "$build" -j"$jobs" --target Korvane_VST korvane-testhost

build=$(cd "$build" && pwd)
bundle="$build/Korvane.vst"
host="$build/tools/testhost/korvane-testhost"
demo="$build/demo"
mkdir -p "$demo"
echo
"$host" "$bundle" --info | sed -n 1,4p

# PROGRAM FILE SIGNAL SECONDS
render() {
  local name
  name=$("$host" "$bundle" --programs | awk -F'\t' -v p="$1" '$1 == p { print $2 }')
  echo
  echo "Program $1 \"$name\", input --signal $3 for $4 s"
  "$host" "$bundle" --program "$1" --signal "$3" --seconds "$4" --render "$demo/$2.wav"
}
# Short plucks 1.5 s apart: the echoes fill the silence, alternating left and right.
render 30 alternating-echoes plucks:330:0.5:1.5:0.3 8
# Notes ringing for 0.9 s: the chorus widens and shimmers their tails.
render 24 slow-deep-chorus plucks:220:0.5:1:0.9 6
# Long notes 2 s apart: the gate chops each one into a rhythm.
render 9 rhythmic-gate plucks:220:0.5:2:1.8 8

echo
echo "Plug-in bundle: $bundle"
echo "Demo renders:   $demo/"
