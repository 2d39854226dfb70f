#!/usr/bin/env bash
# End-to-end: the arrangement cannot be written on close ("save.tb" is a folder). Alt+F4 shows
# "Error Saving Toolbars" while the editor still runs; the editor ends only when the message is
# answered, and the folder is left as it was.
set -euo pipefail
ROOT=$1 BUILD=$2 TBDATA=${3:-}  # the repository, the win64 build, the native data tool
. "$ROOT/tests/e2e/demo_driver.sh"
e2e_begin

log="$WINEPREFIX/drive_c/LOG.TXT"
box='Pellacore SDK Demo 0.9'  # the program's title, the caption of its plain messages
mkdir "$work/save.tb"
touch "$work/save.tb/inside"

demo_start
demo_wait_window "Untitled - Corvane Kestrel Toolbar SDK Demo"
demo_close
# Under Wine the F4 of a sent Alt+F4 is now and then lost: the close box is clicked instead.
if ! wait_visible "$box" && kill -0 "$DEMO_PID" 2>/dev/null && [ -n "$(geometry "Untitled - Corvane Kestrel Toolbar SDK Demo")" ]; then
  echo "Alt+F4 did not reach the editor; its close box is clicked" >&2
  xdotool key --clearmodifiers Escape 2>/dev/null || true
  read -r x y w _ <<<"$(geometry "Untitled - Corvane Kestrel Toolbar SDK Demo")"
  xdotool mousemove $((x + w - 11)) $((y + 11)) click 1 2>/dev/null || true
fi
check "closing shows a message" "wait_visible '$box'"
check "the editor runs while the message is shown" "kill -0 $DEMO_PID 2>/dev/null"
sleep 1
check "the message stays until it is answered" "[ -n \"\$(geometry '$box')\" ] && kill -0 $DEMO_PID 2>/dev/null"
demo_screenshot "$BUILD/e2e-close-save-error.png"
check "the trace log gives the reason" "tr -d '\r' <'$log' | grep -q '^Toolbars.SaveToFile failed: .*save.tb'"
w=$(xdotool search --onlyvisible --name "^$box\$" 2>/dev/null | head -n 1 || true)
[ -z "$w" ] || xdotool windowfocus --sync "$w" 2>/dev/null || true
xdotool key --clearmodifiers Return 2>/dev/null || true
xdotool keyup Return 2>/dev/null || true
check "answering the message ends the editor" "demo_wait_exit 30"
check "the folder in the way is left as it was" "[ -d '$work/save.tb' ] && [ -e '$work/save.tb/inside' ]"
exit $fail
