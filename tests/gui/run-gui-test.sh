#!/usr/bin/env bash
# Opens the editor in the GUI host under Xvfb, photographs it and checks
# pixels (host-edits: reads what the host was told of the editor's moves;
# close-typing, unload-typing: the host closes the window, or unloads with it
# open, while a field is typed into, several times over).
set -euo pipefail
usage() {
  cat >&2 <<'EOF'
usage: run-gui-test.sh TEST GUIHOST BUNDLE WORKDIR
  TEST: opens, missing-art, browser, slider-section, midi-light, edit-screen, edit-keys,
        keyboard, question, question-close, host-edits, close-typing or unload-typing
  for instance, from the repository root after a build:
    bash tests/gui/run-gui-test.sh opens build/tools/korvane-guihost build/Korvane.vst build/tests/gui/opens
  The shots and the host's output stay in WORKDIR.
EOF
  exit 2
}
[ $# -ge 4 ] || usage
# The test runs in WORKDIR, and again inside xvfb-run: every path made whole first.
self=$(realpath "$0")
test=$1 guihost=$(realpath "$2") bundle=$(realpath "$3") work=$(realpath -m "$4")
mkdir -p "$work"
cd "$work"

if [ "$test" = inner ]; then
  # Runs inside xvfb-run: $5 is the scenario, $6 how the host closes.
  scenario=$5
  case $scenario in
    slider-section) args=(--program 0 --param 0=1.0) ;;
    typing-row|typing-field) args=(--program 0 --close "$6") ;;
    midi-light|edit-screen) args=(--program 0) ;;
    edit-keys) args=(--program 40) ;;
    # Module 1: Stereo In, no process, two MOD rows, both outputs on.
    keyboard) args=(--program 24) ;;
    # The default record: module 1 alone, both outputs at 100 %.
    question|question-close) args=(--program 353) ;;
    # Program 0 uses sliders 0 to 3; the host's automation and controller
    # are sent again on SIGUSR1.
    host-edits) args=(--program 0 --param 3=0.25 --cc 7=100) ;;
    browser) args=(--program 30) ;;
    *) args=() ;;
  esac
  "$guihost" "$bundle" --seconds 40 "${args[@]}" >host.out 2>host.err &
  host=$!
  pixel() { convert shot.png -format "%[pixel:p{$1,$2}]" info:; }
  rgb() { pixel "$1" "$2" | sed 's/^srgba\?(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/; s/^srgb(\([0-9]*\),\([0-9]*\),\([0-9]*\))/\1,\2,\3/'; }
  shoot() { import -window root shot.png; }
  # Differing pixels between the same rectangle (w h x y) of two shots.
  differ() {
    convert "$1" -crop "$3x$4+$5+$6" +repage crop-a.png
    convert "$2" -crop "$3x$4+$7+$8" +repage crop-b.png
    compare -metric AE crop-a.png crop-b.png null: 2>&1 || true
  }
  # Wait until the window is drawn: the background's top bar, or without
  # artwork the dialog's box.
  case $scenario in
    missing-art) wx=365 wy=250 want=56,64,76 ;;
    *) wx=5 wy=5 want=24,28,34 ;;
  esac
  drawn=no
  for _ in $(seq 1 150); do
    sleep 0.1
    shoot 2>/dev/null || continue
    if [ "$(rgb $wx $wy)" = "$want" ]; then drawn=yes; break; fi
  done
  fail() { echo "FAIL: $*"; cp shot.png "fail-$scenario.png" 2>/dev/null || true; kill $host 2>/dev/null || true; exit 1; }
  # The keyboard focus ring around a field, box or button.
  ring=255,224,64
  # A click on the slider section's row at X Y, TEXT typed there, then KEY.
  typeRow() {
    xdotool mousemove "$1" "$2" click 1
    sleep 0.3
    xdotool type "$3"
    xdotool key "$4"
  }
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
    browser)
      cp shot.png program30.png
      # Program 30 opens the window with its category open and its row (the
      # first of that category) highlighted: black at the row's right end.
      [ "$(rgb 298 94)" = "0,0,0" ] || fail "program 30's row pixel $(rgb 298 94)"
      # The slider names of program 30 and of the row clicked next differ.
      convert shot.png -crop 345x31+372+366 +repage names-before.png
      xdotool mousemove 230 122 click 1
      sleep 0.5; shoot; cp shot.png clicked.png
      # The host hears each slider's value of the program chosen and one
      # display update: no edit, no I/O change.
      [ "$(grep -c '^host: automate ' host.out)" = 7 ] || fail "automation after the click: $(grep -c '^host: automate ' host.out)"
      [ "$(grep -c '^host: update-display$' host.out)" = 1 ] || fail "display updates: $(grep -c '^host: update-display$' host.out)"
      ! grep -q '^host: \(begin\|end\|io-changed\)' host.out || fail "an edit or I/O change: $(grep '^host: ' host.out)"
      [ "$(rgb 298 122)" = "0,0,0" ] || fail "clicked row not highlighted: $(rgb 298 122)"
      [ "$(rgb 298 94)" != "0,0,0" ] || fail "program 30's row still highlighted"
      convert shot.png -crop 345x31+372+366 +repage names-after.png
      changed=$(compare -metric AE names-before.png names-after.png null: 2>&1 || true)
      [ "${changed%% *}" != 0 ] || fail "the slider section's name row did not change"
      # A category longer than its window: the wheel moves the list by a row
      # and the thumb down.
      xdotool mousemove 60 164 click 1
      sleep 0.5; shoot; cp shot.png long.png
      [ "$(rgb 313 100)" = "216,222,228" ] || fail "thumb not at the top: $(rgb 313 100)"
      convert shot.png -crop 141x14+164+87 +repage first-before.png
      xdotool mousemove 230 200 click 5
      sleep 0.5; shoot; cp shot.png wheeled.png
      convert shot.png -crop 141x14+164+87 +repage first-after.png
      moved=$(compare -metric AE first-before.png first-after.png null: 2>&1 || true)
      [ "${moved%% *}" != 0 ] || fail "the first row did not move"
      [ "$(rgb 313 100)" != "216,222,228" ] || fail "thumb still at the top"
      [ "$(rgb 313 256)" = "216,222,228" ] || fail "thumb not lower: $(rgb 313 256)"
      ;;
    slider-section)
      # The first tick has drawn the tubes from the slider values.
      sleep 0.5; shoot; cp shot.png sliders.png
      fill=48,192,112 glass=200,220,230 panel=56,64,76
      [ "$(rgb 395 161)" = $fill ] || fail "tube 0 top $(rgb 395 161)"
      [ "$(rgb 445 161)" = $glass ] || fail "tube 1 top $(rgb 445 161)"
      # Program 0 uses sliders 0 to 3: columns 4 to 6 show the background.
      for x in 595 645 695; do
        [ "$(rgb $x 161)" = $panel ] || fail "column at x $x: $(rgb $x 161)"
      done
      [ "$(rgb 445 320)" = $fill ] || fail "tube 1 bottom before the edit $(rgb 445 320)"
      # Slider 1's value row: type 0 and commit it.
      typeRow 445 127 0 Return
      sleep 0.5; shoot; cp shot.png typed.png
      [ "$(rgb 445 320)" = $glass ] || fail "tube 1 not empty after typing 0: $(rgb 445 320)"
      # Tab takes slider 0's typed value and opens slider 1's value row, and
      # the timer's ticks leave it open.
      typeRow 395 127 1 Tab
      sleep 0.5; shoot; cp shot.png tabbed.png
      [ "$(rgb 421 127)" = $ring ] || fail "no ring on slider 1's value row: $(rgb 421 127)"
      [ "$(rgb 371 127)" != $ring ] || fail "slider 0's value row keeps the ring"
      ;;
    midi-light)
      [ "$(rgb 495 148)" != 255,48,32 ] || fail "light 2 lit before the click"
      xdotool mousemove 495 250 click 3
      sleep 0.5; shoot; cp shot.png light.png
      [ "$(rgb 495 148)" = 255,48,32 ] || fail "light 2 not lit: $(rgb 495 148)"
      ;;
    edit-screen)
      xdotool mousemove 389 33 click 1
      sleep 0.5; shoot; cp shot.png panels.png
      field=232,255,255 panel=70,80,95
      # Module 1's source box: light background, dark text.
      [ "$(rgb 70 113)" = $field ] || fail "source box background $(rgb 70 113)"
      dark=$(convert shot.png -crop 50x10+16+112 +repage -colorspace gray -threshold 25% -format "%[fx:1-mean]" info:)
      awk -v d="$dark" 'BEGIN { exit !(d > 0.02) }' || fail "no dark text in the source box ($dark)"
      # Module 4 is off: only its button, the panel below it is empty.
      for p in "570 117" "600 170" "600 200" "640 243"; do
        [ "$(rgb $p)" = $panel ] || fail "module 4 shows something at $p: $(rgb $p)"
      done
      ;;
    question|question-close)
      xdotool mousemove 389 33 click 1
      sleep 0.5
      # L output level becomes a slider's master, R its slave.
      xdotool mousemove 69 243 keydown alt click 1 keyup alt
      sleep 0.3
      xdotool mousemove 142 243 keydown alt keydown shift click 1 keyup shift keyup alt
      sleep 0.5; shoot; cp shot.png linked.png
      # Type into the master.
      xdotool mousemove 69 243 click --repeat 2 --delay 80 1
      sleep 0.3
      xdotool type 50
      xdotool key Return
      sleep 0.5; shoot; cp shot.png question.png
      [ "$(rgb 365 250)" = "56,64,76" ] || fail "no question (pixel $(rgb 365 250))"
      if [ $scenario = question ]; then
        # OK, the default, has the blue edge and the focus; Tab moves the
        # focus to Cancel, and back.
        [ "$(rgb 458 280)" = $ring ] || fail "OK has no focus ring: $(rgb 458 280)"
        [ "$(rgb 460 280)" = 40,150,200 ] || fail "OK is not marked as the default: $(rgb 460 280)"
        [ "$(rgb 368 280)" != $ring ] || fail "Cancel has a focus ring"
        xdotool key Tab
        sleep 0.3; shoot; cp shot.png cancel-focused.png
        [ "$(rgb 368 280)" = $ring ] && [ "$(rgb 458 280)" != $ring ] || fail "Tab did not move the focus to Cancel"
        xdotool key Tab
        sleep 0.3
        xdotool key Return
        sleep 0.5; shoot; cp shot.png answered.png
        [ "$(rgb 365 250)" != "56,64,76" ] || fail "the question is still open"
        # The master field has the focus again.
        [ "$(rgb 56 243)" = $ring ] || fail "the master field did not get the focus back: $(rgb 56 243)"
        # The slave field now reads as the master field (inside the master's
        # focus ring), and no longer as before.
        [ "$(differ answered.png answered.png 20 10 133 238 60 238)" = 0 ] || fail "slave and master fields differ"
        [ "$(differ answered.png linked.png 24 14 130 236 130 236)" != 0 ] || fail "the slave field did not change"
      fi
      ;;
    host-edits)
      lines() { wc -l <host.out; }
      # The edits reported after line $1 of the host's output as "EDITS SLIDERS
      # VALUES": every value must lie inside a begin and end of its slider.
      edits() {
        tail -n +$(( $1 + 1 )) host.out | awk '
          $1 != "host:" { next }
          $2 == "begin" { if (open[$3]) bad = bad " begin-twice-" $3; open[$3] = 1; n++; s = s (s == "" ? "" : ",") $3 }
          $2 == "automate" { if (!open[$3]) bad = bad " value-outside-" $3; v++ }
          $2 == "end" { if (!open[$3]) bad = bad " end-without-begin-" $3; open[$3] = 0 }
          END { for (k in open) if (open[k]) bad = bad " left-open-" k
                if (bad != "") print "bad:" bad; else print n + 0, (s == "" ? "-" : s), v + 0 }'
      }
      [ "$(edits 0)" = "0 - 0" ] || fail "edits before any move: $(edits 0)"
      # The host automates and a controller arrives for the slider learning
      # (slider 2, armed by a right click): nothing is told back.
      xdotool mousemove 495 250 click 3
      sleep 0.3
      kill -USR1 $host
      sleep 0.5
      grep -q "^automated 1 parameter(s), sent 1 controller(s)$" host.out || fail "the host did not automate"
      [ "$(edits 0)" = "0 - 0" ] || fail "automation or MIDI told back: $(edits 0)"
      # A drag of tube 0 is one edit with its moves in it; with Shift held
      # to the release as well.
      m=$(lines)
      xdotool mousemove 395 300 mousedown 1 mousemove 395 280 mousemove 395 240 mousemove 395 200 mouseup 1
      sleep 0.5
      read -r n s v <<<"$(edits $m)"
      [ "$n $s" = "1 0" ] && [ "$v" -ge 2 ] || fail "drag: $(edits $m)"
      m=$(lines)
      xdotool mousemove 395 250 keydown shift mousedown 1 mousemove 395 240 mousemove 395 230 mouseup 1 keyup shift
      sleep 0.5
      read -r n s v <<<"$(edits $m)"
      [ "$n $s" = "1 0" ] && [ "$v" -ge 1 ] || fail "shift drag: $(edits $m)"
      # RANDOM: one edit with one value per slider it moves.
      m=$(lines)
      xdotool mousemove 340 31 click 1
      sleep 0.5
      read -r n s v <<<"$(edits $m)"
      [ "$n" -ge 1 ] && [ "$n" = "$v" ] && [ "$(tr , '\n' <<<"$s" | sort -u | wc -l)" = "$n" ] || fail "random: $(edits $m)"
      # A typed value for slider 1.
      m=$(lines)
      xdotool mousemove 445 127 click 1
      sleep 0.3
      xdotool type 0
      xdotool key Return
      sleep 0.5
      [ "$(edits $m)" = "1 1 1" ] || fail "typed value: $(edits $m)"
      # SYNC and its undo: each slider that moves, once.
      for click in sync undo; do
        m=$(lines)
        xdotool mousemove 295 31 click 1
        sleep 0.5
        read -r n s v <<<"$(edits $m)"
        [ "${n#bad}" = "$n" ] && [ "$n" = "$v" ] || fail "$click: $(edits $m)"
      done
      ;;
    typing-row|typing-field)
      # A character typed and left there: the field's editor stays open (its
      # label modal) when the host closes. The slider section's value row of
      # slider 1, or module 1's amount on the edit screen.
      if [ $scenario = typing-row ]; then
        at="445 127" box="50 24 420 115"
      else
        xdotool mousemove 389 33 click 1
        sleep 0.5; shoot
        at="150 201" box="44 18 130 192"
      fi
      cp shot.png before.png
      if [ $scenario = typing-row ]; then xdotool mousemove $at click 1; else xdotool mousemove $at click --repeat 2 --delay 80 1; fi
      sleep 0.3
      xdotool type 7
      sleep 0.3; shoot; cp shot.png typing.png
      read -r w h x y <<<"$box"
      [ "$(differ before.png typing.png $w $h $x $y $x $y)" != 0 ] || fail "no field editor opened at $at"
      ;;
    keyboard)
      xdotool mousemove 389 33 click 1
      sleep 0.5; shoot; cp shot.png edit.png
      [ "$(rgb 13 117)" != $ring ] || fail "a focus ring before any key"
      # From the window Tab goes to module 1's source box, then down the
      # panel: the process box, the first MOD row's kind, module and amount.
      xdotool key Tab
      sleep 0.3; shoot; cp shot.png source.png
      [ "$(rgb 13 117)" = $ring ] || fail "no ring on the source box: $(rgb 13 117)"
      xdotool key Tab Tab Tab Tab
      sleep 0.3; shoot; cp shot.png amount.png
      [ "$(rgb 133 201)" = $ring ] || fail "no ring on the amount field: $(rgb 133 201)"
      [ "$(rgb 13 117)" != $ring ] || fail "the source box keeps its ring"
      # Return opens the field for typing, Return takes the text, and the
      # field keeps the focus.
      xdotool key Return
      sleep 0.3
      xdotool type 50
      xdotool key Return
      sleep 0.5; shoot; cp shot.png typed.png
      [ "$(differ amount.png typed.png 33 10 136 196 136 196)" != 0 ] || fail "the amount did not change"
      [ "$(rgb 133 201)" = $ring ] || fail "the amount field lost the focus: $(rgb 133 201)"
      # On: the second MOD row, its module and amount, the L switch and its
      # level, the R switch. Space switches R off, which hides its level, so
      # the next Tab goes to module 2's source box.
      xdotool key Tab Tab Tab Tab Tab Tab
      sleep 0.3; shoot; cp shot.png output.png
      [ "$(rgb 113 243)" = $ring ] || fail "no ring on the R switch: $(rgb 113 243)"
      xdotool key space
      sleep 0.3; shoot; cp shot.png switched.png
      [ "$(rgb 140 243)" = 70,80,95 ] || fail "the R level still shows: $(rgb 140 243)"
      xdotool key Tab
      sleep 0.3; shoot; cp shot.png next-panel.png
      [ "$(rgb 192 117)" = $ring ] || fail "no ring on module 2's source box: $(rgb 192 117)"
      xdotool key shift+Tab
      sleep 0.3; shoot
      [ "$(rgb 113 243)" = $ring ] || fail "Shift-Tab did not go back to the R switch: $(rgb 113 243)"
      ;;
    missing-art)
      cp shot.png dialog.png
      # The dialog's box in the window's middle, over the window's colour
      # (dimmed by the dialog's shade), not over the host's black.
      [ "$(rgb 365 250)" = "56,64,76" ] || fail "dialog pixel $(rgb 365 250)"
      [ "$(rgb 20 440)" = "129,132,127" ] || fail "window colour under the shade $(rgb 20 440)"
      ;;
    edit-keys)
      # On the edit screen Tab and the arrows go to the fields, not to the
      # hidden browser: the program stays (checked at the close below). A
      # click on the first category first gives the browser the keys.
      xdotool mousemove 60 94 click 1
      sleep 0.3
      xdotool mousemove 389 33 click 1
      sleep 0.5
      xdotool key Down Right Tab Up Left Tab
      # In a field's editor too: double-click module 1's amount, Tab out.
      xdotool mousemove 150 201 click --repeat 2 --delay 80 1
      sleep 0.3
      xdotool key Tab Right Down
      sleep 0.5; shoot; cp shot.png keys.png
      [ "$(rgb 11 200)" = "40,150,200" ] || fail "not on the edit screen: $(rgb 11 200)"
      want_program=40
      ;;
  esac
  # Closing with the window (and any dialog) still open, as a host does.
  kill -TERM $host
  wait $host || fail "the host exited with $?"
  cat host.out
  grep -q "^editor rect 730x460$" host.out || fail "no editor rect line"
  grep -q "^closed OK$" host.out || fail "no closed OK"
  # The host passes over X errors; the window's own requests raise none.
  ! grep -q "^X error" host.err || fail "X errors: $(grep "^X error" host.err | sort | uniq -c | tr -s ' \n' ' ')"
  if [ -n "${want_program:-}" ]; then
    grep -q "^program $want_program$" host.out || fail "the program changed: $(grep '^program' host.out)"
  fi
  echo "PASS: $scenario"
  exit 0
fi

case $test in
  opens|browser|slider-section|midi-light|edit-screen|edit-keys|keyboard|question|question-close|host-edits) use=$bundle ;;
  close-typing|unload-typing)
    # The unload crashed in most tries, not in all: several of each field.
    close=editor
    [ $test = unload-typing ] && close=unload
    for where in row field row row field row row field; do
      xvfb-run -a -s "-screen 0 800x600x24 -nolisten tcp" bash "$self" inner "$guihost" "$bundle" "$work" "typing-$where" $close \
        || exit 1
    done
    echo "PASS: $test"
    exit 0
    ;;
  missing-art)
    # A copy of the bundle without its artwork.
    rm -rf art-less.vst
    cp -r "$bundle" art-less.vst
    rm -f art-less.vst/Contents/Resources/*.png
    use=$PWD/art-less.vst
    ;;
  *) echo "unknown test $test" >&2; usage ;;
esac
exec xvfb-run -a -s "-screen 0 800x600x24 -nolisten tcp" bash "$self" inner "$guihost" "$use" "$work" "$test"
