#!/usr/bin/env bash
# Installs what is missing, builds the plug-in bundle, the test host and the
# GUI host, writes a generated phrase of plucked notes as build/demo/input.wav
# and renders it through factory programs of three kinds (echo, chorus, gate)
# beside it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
. tools/build-jobs.sh
build=${KORVANE_BUILD_DIR:-build}
cmake -S . -B "$build" --log-level=WARNING -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVANE_BUILD_PLUGIN=ON
# The GUI host too, for the editor commands of the README.
cmake --build "$build" -j"$jobs" --target Korvane_VST korvane-testhost korvane-guihost

build=$(cd "$build" && pwd)
bundle="$build/Korvane.vst"
host="$build/tools/testhost/korvane-testhost"
demo="$build/demo"
mkdir -p "$demo"
echo
"$host" "$bundle" --info | sed -n 1,4p

# One dry input for every demo, so each can be heard against it: plucked
# notes 2 s apart that die away in 1.8 s (mono, the same on both channels).
signal=plucks:220:0.5:2:1.8
echo
echo "Dry input: --signal $signal for 8 s"
"$host" "$bundle" --signal "$signal" --seconds 8 --bypass --render "$demo/input.wav"

# PROGRAM FILE
render() {
  local name
  name=$("$host" "$bundle" --programs | awk -F'\t' -v p="$1" '$1 == p { print $2 }')
  echo
  echo "Program $1 \"$name\", input input.wav"
  "$host" "$bundle" --program "$1" --input "$demo/input.wav" --render "$demo/$2.wav"
}
# The echoes fill the silence between the notes, alternating left and right.
render 30 alternating-echoes
# Filtered noise moves the chorus delay: the two outputs differ, the notes
# sound wider. The noise is seeded from the clock's second, so the L/R
# correlation changes from run to run (0.1 to 0.75 in 19 runs of 20; the
# input's is 1).
render 22 random-chorus
# The gate chops each note into a fast rhythm.
render 9 rhythmic-gate

echo
echo "Plug-in bundle: $bundle"
echo "Demo renders:   $demo/ (input.wav is the dry input)"
echo "GUI host:       $build/tools/korvane-guihost"
