#!/usr/bin/env bash
# Opens the editor in the GUI host under Xvfb, photographs it and checks
# pixels. usage: run-gui-test.sh opens|missing-art GUIHOST BUNDLE WORKDIR
set -euo pipefail
test=$1 guihost=$2 bundle=$3 work=$4
mkdir -p "$work"
cd "$work"

if [ "$test" = inner ]; then
  # Runs inside xvfb-run: $5 is the scenario.
  scenario=$5
  "$guihost" "$bundle" --seconds 40 >host.out 2>host.err &
  host=$!
  pixel() { convert shot.png -format "%[pixel:p{$1,$2}]" info:; }
  rgb() { pixel "$1" "$2" | sed 's/^srgba\?(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/; s/^srgb(\([0-9]*\),\([0-9]*\),\([0-9]*\))/\1,\2,\3/'; }
  shoot() { import -window root shot.png; }
  # Wait until the window is drawn: the background's top bar, or without
  # artwork the dialog's box.
  case $scenario in
    opens) wx=5 wy=5 want=24,28,34 ;;
    *) wx=365 wy=250 want=242,234,211 ;;
  esac
  drawn=no
  for _ in $(seq 1 150); do
    sleep 0.1
    shoot 2>/dev/null || continue
    if [ "$(rgb $wx $wy)" = "$want" ]; then drawn=yes; break; fi
  done
  fail() { echo "FAIL: $*"; cp shot.png "fail-$scenario.png" 2>/dev/null || true; kill $host 2>/dev/null || true; exit 1; }
  [ $drawn = yes ] || fail "the window was not drawn (pixel $(rgb $wx $wy))"
  case $scenario in
    opens)
      cp shot.png main.png
      # Inside tube 0 (empty glass) and inside the preset list's frame.
      [ "$(rgb 395 200)" = "200,220,230" ] || fail "tube pixel $(rgb 395 200)"
      [ "$(rgb 200 430)" = "236,240,232" ] || fail "browser pixel $(rgb 200 430)"
      # The logo opens the about box, a click on the box closes it.
      xdotool mousemove 600 40 click 1
      sleep 0.5; shoot; cp shot.png about.png
      [ "$(rgb 260 200)" = "244,240,230" ] || fail "about box pixel $(rgb 260 200)"
      xdotool mousemove 300 265 click 1
      sleep 0.5; shoot
      [ "$(rgb 260 200)" = "236,240,232" ] || fail "about box still shown: $(rgb 260 200)"
      # The edit button: the edit screen's panel frame appears.
      xdotool mousemove 389 33 click 1
      sleep 0.5; shoot; cp shot.png edit.png
      [ "$(rgb 11 200)" = "40,150,200" ] || fail "edit panel frame pixel $(rgb 11 200)"
      ;;
    missing-art)
      cp shot.png dialog.png
      # The dialog's box in the window's middle.
      [ "$(rgb 365 250)" = "242,234,211" ] || fail "dialog pixel $(rgb 365 250)"
      ;;
  esac
  # Closing with the window (and any dialog) still open, as a host does.
  kill -TERM $host
  wait $host || fail "the host exited with $?"
  cat host.out
  grep -q "^editor rect 730x460$" host.out || fail "no editor rect line"
  grep -q "^closed OK$" host.out || fail "no closed OK"
  echo "PASS: $scenario"
  exit 0
fi

case $test in
  opens) use=$bundle ;;
  missing-art)
    # A copy of the bundle without its artwork.
    rm -rf art-less.vst
    cp -r "$bundle" art-less.vst
    rm -f art-less.vst/Contents/Resources/*.png
    use=$PWD/art-less.vst
    ;;
  *) echo "unknown test $test"; exit 2 ;;
esac
exec xvfb-run -a -s "-screen 0 800x600x24 -nolisten tcp" bash "$0" inner "$guihost" "$use" "$work" "$test"
