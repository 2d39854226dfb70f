#!/usr/bin/env bash
# End-to-end, with real pointer events in the virtual display: the "File" toolbar dragged by its
# caption onto the top edge of the editor docks there (its window goes, the top area becomes one
# row high and paints the bar); dragged by its grip out onto the empty screen beside the editor it
# floats again under the pointer (the drag must go on over no window at all); docked again and
# the editor closed with Alt+F4, it comes back docked at the next start.
set -euo pipefail
ROOT=$1 BUILD=$2 TBDATA=${3:-}  # the repository, the win64 build, the native data tool
. "$ROOT/tests/e2e/demo_driver.sh"
e2e_begin

# The editor's client area begins below its caption bar; the top area lies at its top.
client_top() { echo $((ey + 22)); }
docked_file() { [ -z "$(geometry 'File')" ]; }
# The first row of the white text area (eight white pixels in a row, so that the white edges of
# frames do not count), scanning down the middle of the editor in a screenshot.
text_top() {
  local top
  top=$(client_top)
  convert "$1" -crop "1x$((eh - 40))+$((ex + ew / 2))+$top" txt:- |
    awk -v top="$top" -F'[,:]' 'NR > 1 && !done { if ($0 ~ /#FFFFFF/) { run++; if (run == 8) { print top + $2 - 7; done = 1 } } else run = 0 }'
}

demo_start
demo_wait_window "$title"
read -r ex ey ew eh <<<"$(geometry "$title")"
check "the File toolbar floats" "wait_visible 'File'"
read -r fx fy fw fh <<<"$(geometry 'File')"
demo_screenshot "$work/floating.png"
before_text=$(text_top "$work/floating.png")

# By its caption onto the editor's top edge.
drag $((fx + 30)) $((fy + 8)) $((ex + 120)) $(($(client_top) + 4))
check "dragged onto the top edge, File docks (its window goes)" "docked_file"
demo_screenshot "$BUILD/e2e-dock-docked.png"
shot="$BUILD/e2e-dock-docked.png"
# The top area is one row high and paints the bar: along the row, its first painted pixels are
# the bar's left edge and grip (the rest of the row is button face).
row_y=$(($(client_top) + 13))
face=$(pixel "$shot" $((ex + ew - 40)) "$row_y")
bar_x=""
for x in $(seq $((ex + 3)) 2 $((ex + 400))); do
  [ "$(pixel "$shot" "$x" "$row_y")" != "$face" ] && { bar_x=$x; break; }
done
check "the top row is painted with the bar" "[ -n '$bar_x' ]"
after_text=$(text_top "$shot")
check "the text moved down by the row (26 pixels: $before_text -> $after_text)" "[ $((after_text - before_text)) = 26 ]"
# Out by its grip, onto the empty screen to the right of the editor.
grip_x=$((${bar_x:-$ex} + 5))
grip_y=$row_y
drag "$grip_x" "$grip_y" $((ex + ew + 120)) $((ey + 60))
check "dragged out by its grip, File floats again" "wait_visible 'File'"
read -r gx gy gw gh <<<"$(geometry 'File')"
check "it floats under the pointer, beside the editor" "[ $gx -gt $((ex + ew)) ] && [ $((ey + 60 - gy)) -ge 0 ] && [ $((ey + 60 - gy)) -le 10 ]"
demo_screenshot "$BUILD/e2e-dock-floated.png"

# In one drag: by the caption onto the top edge, where it docks and its window goes while the
# button is still held, and on over the empty screen, where no window of the program is.
read -r fx fy fw fh <<<"$(geometry 'File')"
drag $((fx + 30)) $((fy + 8)) $((ex + 120)) $(($(client_top) + 4)) $((ex + ew + 150)) $((ey + 200))
check "docked and dragged on in one go, File floats again at the release" "wait_visible 'File'"
read -r gx gy gw gh <<<"$(geometry 'File')"
check "it floats where the pointer let go of it" "[ $gx -eq $((ex + ew + 150 - 30)) ] && [ $gy -eq $((ey + 200 - 8)) ]"
check "nothing holds the pointer after the release" "xdotool mousemove $((ex + ew / 2)) $((ey + eh / 2)) && sleep 0.3 && [ -n \"\$(geometry 'File')\" ] && [ \"\$(geometry 'File')\" = '$gx $gy $gw $gh ' ]"

# Docked again, then the editor closed with Alt+F4 and started again: it is still docked.
read -r fx fy fw fh <<<"$(geometry 'File')"
drag $((fx + 30)) $((fy + 8)) $((ex + 120)) $(($(client_top) + 4))
check "docked again" "docked_file"
demo_close
check "Alt+F4 ends the editor" "demo_wait_exit 30"
check "the close wrote save.tb" "[ -s '$work/save.tb' ]"
check "save.tb has File docked in the first area" \
  "'$TBDATA' to-json '$work/save.tb' --arrangement | python3 -c 'import json,sys; t=[t for t in json.load(sys.stdin)[\"toolbars\"] if t[\"Name\"]==\"File\"][0]; sys.exit(0 if t.get(\"DockNo\")==1 else 1)'"

demo_start
demo_wait_window "$title"
sleep 0.5
check "after a restart File is docked" "docked_file"
demo_screenshot "$BUILD/e2e-dock-restarted.png"
demo_close
check "the restarted editor closes" "demo_wait_exit 30"
exit $fail
