#!/usr/bin/env bash
# End-to-end, with real pointer and key events: while the customise dialog is open, a button
# dragged off "File" and let go of with Escape pressed on the way goes back where it was (the
# toolbar looks as before); "&Print" dragged off onto the editor's text and let go there is taken
# off. Alt+F4: the arrangement file holds File without "&Print" and with everything else.
set -euo pipefail
ROOT=$1 BUILD=$2 TBDATA=${3:-}  # the repository, the win64 build, the native data tool
. "$ROOT/tests/e2e/demo_driver.sh"
e2e_begin

# The commands of the toolbar "File" in the arrangement file $1, groups separated by " / ".
file_commands() { arrangement_lines "$1" | sed -n 's/^File: //p'; }

demo_forget_dialog_position
demo_start
demo_wait_window "$title"
read -r ex ey ew eh <<<"$(geometry "$title")"

check "the File toolbar floats" "wait_visible 'File'"
read -r fx fy fw fh <<<"$(geometry 'File')"
drag $((fx + fw - 30)) $((fy + 8)) 760 120  # out of the dialog's way
check "a right click on File and Customise... open the dialog" "open_customise_dialog"
read -r fx fy fw fh <<<"$(geometry 'File')"
file_shot() { demo_screenshot "$work/screen.png"; convert "$work/screen.png" -crop "${fw}x${fh}+${fx}+${fy}" +repage "$1"; }
file_shot "$work/file-before.png"

# "&New", the first button (the caption strip is 19 pixels, the row starts 5 below it), off to
# the text; Escape on the way; then the button let go.
xdotool mousemove $((fx + 7 + 11)) $((fy + 19 + 5 + 11))
sleep 0.2
xdotool mousedown 1
sleep 0.2
glide $((fx + 7 + 11)) $((fy + 19 + 5 + 11)) $((ex + ew / 2)) $((ey + eh / 2))
xdotool key Escape
sleep 0.3
xdotool mouseup 1
sleep 0.5
read -r gx gy gw gh <<<"$(geometry 'File')"
check "after Escape File has its size again (${fw}x${fh}, now ${gw}x${gh})" "[ '$gw $gh' = '$fw $fh' ]"
file_shot "$work/file-after.png"
cp "$work/file-after.png" "$BUILD/e2e-drag-back-escaped.png"
check "after Escape File looks as before" \
  "[ \"\$(compare -metric AE '$work/file-before.png' '$work/file-after.png' null: 2>&1)\" = 0 ]"

# "&Print", the last button, 22 pixels wide, ends 7 pixels in from the right edge.
print_x=$((fx + fw - 7 - 11 - 1))
drag "$print_x" $((fy + 19 + 5 + 11)) $((ex + ew / 2)) $((ey + eh / 2))
read -r gx gy gw gh <<<"$(geometry 'File')"
check "let go on the text, \"&Print\" is taken off (File narrower: $fw -> $gw)" "[ $gw -lt $fw ]"
check "closing hides the dialog" "close_customise_dialog"

check "the editor closes" "demo_quit 30"
check "save.tb holds File with everything but \"&Print\"" \
  "[ \"\$(file_commands '$work/save.tb')\" = '&New &Open... &Save / Save &As.....' ]"
exit $fail
