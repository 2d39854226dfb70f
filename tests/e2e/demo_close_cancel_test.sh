#!/usr/bin/env bash
# End-to-end: nothing typed is lost and nothing gets stuck when a close is called off. A user types,
# closes with Alt+F4, answers "Yes" to "Save changes" and then cancels the Save As dialog: the
# editor stays open with the text. Ctrl+S still works (and saves that text); after another close
# called off with Cancel, Alt+F still drops the File menu, a toolbar moved now is where the final
# close (answered No) writes it in the arrangement file.
set -euo pipefail
ROOT=$1 BUILD=$2 TBDATA=${3:-}  # the repository, the win64 build, the native data tool
. "$ROOT/tests/e2e/demo_driver.sh"
e2e_begin

doc="$work/kept.rtf"

alive() { kill -0 "$DEMO_PID" 2>/dev/null && [ -n "$(geometry "$1")" ]; }

demo_start
demo_wait_window "$title"
read -r ex ey ew eh <<<"$(geometry "$title")"
xdotool mousemove $((ex + ew / 2)) $((ey + eh / 2))
xdotool click 1
sleep 0.3
xdotool type --delay 30 "words worth keeping"

# Yes, then the Save As dialog cancelled: nothing was saved, so nothing is thrown away.
demo_close
check "closing a changed document asks about it" "wait_visible 'Confirm'"
key y
check "Yes asks for a file name" "wait_visible 'Save As'"
key Escape
sleep 1
check "cancelling Save As keeps the editor open" "alive '$title'"
demo_screenshot "$BUILD/e2e-close-cancelled.png"

# The shortcut still works, and saves the text that was kept (the caret goes to its end first).
xdotool mousemove $((ex + ew / 2)) $((ey + eh / 2))
xdotool click 1
sleep 0.3
key ctrl+End
key ctrl+s
check "Ctrl+S still asks for a file name" "wait_visible 'Save As'"
xdotool type --delay 20 "Z:${doc//\//\\}"
key Return
for _ in $(seq 1 50); do [ -s "$doc" ] && break; sleep 0.1; done
check "the kept text was saved" "grep -q 'words worth keeping' '$doc'"
title="kept.rtf - Corvane Kestrel Toolbar SDK Demo"
check "the caption names the saved file" "wait_visible '$title'"

# A close called off with Cancel leaves the menu keys working.
xdotool mousemove $((ex + ew / 2)) $((ey + eh / 2))
xdotool click 1
sleep 0.3
key ctrl+End
xdotool type --delay 30 "!"
demo_close
check "closing the changed document asks again" "wait_visible 'Confirm'"
key Escape
sleep 1
check "Cancel keeps the editor open" "alive '$title'"
xdotool mousemove $((ex + ew / 2)) $((ey + eh / 2))
xdotool click 1
sleep 0.3
key alt+f
check "Alt+F still drops the File menu" "wait_visible 'File Menu'"
key Escape
key Escape

# The File toolbar dragged by its caption to a new place; the close that goes ahead writes it.
read -r fx fy fw fh <<<"$(geometry 'File')"
xdotool mousemove $((fx + fw / 2)) $((fy + 8))
xdotool mousedown 1
for step in 1 2 3 4 5 6 7 8 9 10; do
  xdotool mousemove $((fx + fw / 2 + step * 6)) $((fy + 8 + step * 4))
  sleep 0.05
done
xdotool mouseup 1
sleep 0.5
read -r nx ny _ _ <<<"$(geometry 'File')"
check "the File toolbar moved" "[ '$nx' != '$fx' ] || [ '$ny' != '$fy' ]"
demo_close
check "the last close asks once more" "wait_visible 'Confirm'"
key n
check "No ends the editor" "demo_wait_exit 30"
check "the close wrote save.tb" "[ -s '$work/save.tb' ]"
json=$("$TBDATA" to-json "$work/save.tb" --arrangement)
left=$(printf '%s' "$json" | python3 -c 'import json,sys; t=[t for t in json.load(sys.stdin)["toolbars"] if t["Name"]=="File"][0]; print(t["Left"], t["Top"])')
check "save.tb has the File toolbar where it was moved to" "[ '$left' = '$nx $ny' ]"
exit $fail
