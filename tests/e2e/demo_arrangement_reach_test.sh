#!/usr/bin/env bash
# End-to-end: an arrangement file that puts every toolbar far off the desktop (saved on a larger
# or a second screen), or one that hides every toolbar, still starts the editor with its menu bar
# on the screen: Alt+F drops the File menu, and the close writes the menu bar back as shown and
# within the screen.
set -euo pipefail
ROOT=$1 BUILD=$2 TBDATA=${3:-}  # the repository, the win64 build, the native data tool
. "$ROOT/tests/e2e/demo_driver.sh"
e2e_begin

read -r screen_w screen_h <<<"$(xdotool getdisplaygeometry)"

# The window named exactly $1 lies wholly on the screen.
on_screen() {
  local x y w h
  read -r x y w h <<<"$(geometry "$1")"
  [ -n "$x" ] && [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le "$screen_w" ] && [ $((y + h)) -le "$screen_h" ]
}

# The windows named exactly $1 and $2 do not overlap.
apart() {
  local ax ay aw ah bx by bw bh
  read -r ax ay aw ah <<<"$(geometry "$1")"
  read -r bx by bw bh <<<"$(geometry "$2")"
  [ $((ax + aw)) -le "$bx" ] || [ $((bx + bw)) -le "$ax" ] || [ $((ay + ah)) -le "$by" ] || [ $((by + bh)) -le "$ay" ]
}

# The arrangement the editor writes when it is first closed, as JSON.
demo_start
demo_wait_window "$title"
demo_quit 30
"$TBDATA" to-json "$work/save.tb" --arrangement >"$work/first.json"

for kind in far-off all-hidden; do
  python3 - "$work/first.json" "$work/$kind.json" "$kind" <<'PY'
import json, sys
data = json.load(open(sys.argv[1]))
for t in data["toolbars"]:
    if sys.argv[3] == "far-off":
        t["Left"], t["Top"] = 100000, 100000
    else:
        t["Visible"] = False
json.dump(data, open(sys.argv[2], "w"))
PY
  "$TBDATA" from-json "$work/$kind.json" -o "$work/save.tb"

  demo_start
  demo_wait_window "$title"
  check "$kind: the menu bar is shown" "wait_visible 'Menu Bar'"
  check "$kind: the menu bar lies on the screen" "on_screen 'Menu Bar'"
  if [ "$kind" = far-off ]; then
    check "$kind: the File toolbar lies on the screen" "wait_visible 'File' && on_screen 'File'"
    check "$kind: the two do not cover each other" "apart 'Menu Bar' 'File'"
  fi
  demo_screenshot "$BUILD/e2e-arrangement-$kind.png"
  read -r ex ey ew eh <<<"$(geometry "$title")"
  xdotool mousemove $((ex + ew / 2)) $((ey + eh / 2)) click 1
  sleep 0.3
  key alt+f
  check "$kind: Alt+F drops the File menu" "wait_visible 'File Menu'"
  key Escape
  key Escape
  demo_quit 30
  check "$kind: the close wrote save.tb" "[ -s '$work/save.tb' ]"
  "$TBDATA" to-json "$work/save.tb" --arrangement >"$work/written.json"
  check "$kind: the menu bar is written shown and on the screen" "python3 - '$work/written.json' $screen_w $screen_h <<'PY'
import json, sys
bar = [t for t in json.load(open(sys.argv[1]))['toolbars'] if t['Name'] == 'Menu Bar'][0]
w, h = int(sys.argv[2]), int(sys.argv[3])
sys.exit(0 if bar['Visible'] and 0 <= bar['Left'] < w and 0 <= bar['Top'] < h else 1)
PY"
done
exit $fail
