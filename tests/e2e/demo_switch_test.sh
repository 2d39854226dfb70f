#!/usr/bin/env bash
# End-to-end, with real clicks and keys: the user works the menus from the keyboard (Alt, Alt+F),
# another program comes up in front (Wine's about box, "winver"), the user clicks it and then the
# editor again: exactly the
# toolbars that were shown come back, the keys work (Alt+F, typing into the text) and the close
# writes them shown. Then the same while the message about a damaged "save.tb" is up at the start:
# the editor comes up with its menu bar and toolbar, and writes them shown.
set -euo pipefail
ROOT=$1 BUILD=$2 TBDATA=${3:-}  # the repository, the win64 build, the native data tool
. "$ROOT/tests/e2e/demo_driver.sh"
e2e_begin

doc="$work/typed.rtf"
both_shown() { wait_visible 'Menu Bar' && wait_visible 'File'; }

other_pid=""
other_start() {
  "$ROOT/scripts/wine-run" --test winver >/dev/null 2>&1 &
  other_pid=$!
  for _ in $(seq 1 100); do
    other=$(xdotool search --onlyvisible --name '^About Wine' 2>/dev/null | head -n 1 || true)
    [ -n "$other" ] && break
    sleep 0.1
  done
  [ -n "$other" ] || { echo "the other program did not come up" >&2; return 1; }
  read -r ox oy ow oh <<<"$(xdotool getwindowgeometry --shell "$other" | awk -F= '/^(X|Y|WIDTH|HEIGHT)=/{printf "%s ", $2}')"
}
other_stop() { [ -z "$other_pid" ] || kill "$other_pid" 2>/dev/null || true; other_pid=""; }
trap 'other_stop; kill "${DEMO_PID:-}" 2>/dev/null || true; rm -rf "$WORK"' EXIT
# A click on the other program's window (its text, away from its button), then on the editor's
# caption: away and back as a user goes.
away() { click_at $((ox + 60)) $((oy + 60)); }
back() { click_at $((ex + 120)) $((ey + 10)); }
visible_in_file() {  # toolbar name: true when save.tb writes it shown
  "$TBDATA" to-json "$work/save.tb" --arrangement |
    awk -v name="\"Name\": \"$1\"," '$0 ~ name { found = 1 } found && /"Visible":/ { print; exit }' |
    grep -q '"Visible": true'
}

other_start
demo_start
demo_wait_window "$title"
read -r ex ey ew eh <<<"$(geometry "$title")"
inside() { [ "$1" -ge "$3" ] && [ "$1" -lt $(($3 + $5)) ] && [ "$2" -ge "$4" ] && [ "$2" -lt $(($4 + $6)) ]; }
check "the clicks away and back land on the program meant" \
  "! inside $((ox + 60)) $((oy + 60)) $ex $ey $ew $eh && ! inside $((ex + 120)) $((ey + 10)) $ox $oy $ow $oh"
click_at $((ex + ew / 2)) $((ey + eh / 2))
check "the menu bar and the File toolbar are shown" "both_shown"

for keys in "alt" "alt+f" "alt+t Right"; do
  # shellcheck disable=SC2086
  key $keys
  # The other program starts now and comes to the front by itself, then the user clicks it too.
  other_stop
  other_start
  away
  check "$keys, then another program: the editor's toolbars hide" "wait_gone 'Menu Bar' && wait_gone 'File'"
  back
  check "$keys, away and back: the menu bar and the File toolbar are back" "both_shown"
  check "$keys, away and back: no menu is left open" "! shown_now 'File Menu' && ! shown_now 'Test Menu' && ! shown_now 'Test 1'"
  key alt+f
  check "$keys, away and back: Alt+F drops the File menu" "wait_visible 'File Menu'"
  key Escape Escape
  xdotool type --delay 30 "[$keys]"
done
demo_screenshot "$BUILD/e2e-switch-back.png"

check "Ctrl+S saves the document" "save_as '$doc'"
check "what was typed after each return went into the text" \
  "grep -q '\\[alt\\]\\[alt+f\\]\\[alt+t Right\\]' '$doc'"

demo_quit
check "the editor closes" "! kill -0 $DEMO_PID 2>/dev/null"
check "save.tb writes the menu bar shown" "visible_in_file 'Menu Bar'"
check "save.tb writes the File toolbar shown" "visible_in_file 'File'"

# A damaged arrangement: the message about it is up when the user goes to the other program.
printf 'damaged' >"$work/save.tb"
demo_start
box=""
for _ in $(seq 1 200); do
  box=$(xdotool search --onlyvisible --name '^Pellacore SDK Demo 0.9$' 2>/dev/null | head -n 1 || true)
  [ -n "$box" ] && break
  sleep 0.1
done
check "the damaged file is reported" "[ -n '$box' ]"
demo_screenshot "$BUILD/e2e-switch-message.png"
away
read -r bx by bw bh <<<"$(xdotool getwindowgeometry --shell "$box" | awk -F= '/^(X|Y|WIDTH|HEIGHT)=/{printf "%s ", $2}')"
click_at $((bx + bw / 2)) $((by + 8))
key Return
demo_wait_window "$title"
read -r ex ey ew eh <<<"$(geometry "$title")"
check "after the message the menu bar and the File toolbar are shown" "both_shown"
key alt+f
check "Alt+F drops the File menu" "wait_visible 'File Menu'"
key Escape Escape
demo_screenshot "$BUILD/e2e-switch-started.png"
demo_quit
check "save.tb writes the menu bar shown after that start" "visible_in_file 'Menu Bar'"
check "save.tb writes the File toolbar shown after that start" "visible_in_file 'File'"
exit $fail
