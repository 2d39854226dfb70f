#!/usr/bin/env bash
# End-to-end, with real pointer and key events: a word selected in the text; a right click on the
# "File" toolbar, "Customise...", category "Formatting"; "Bold" dragged from the command list onto
# the start of "File"; the dialog closed and the new button clicked: the saved document holds the
# word in bold. Alt+F4 and a new start: "Bold" is still on "File".
set -euo pipefail
ROOT=$1 BUILD=$2 TBDATA=${3:-}  # the repository, the win64 build, the native data tool
. "$ROOT/tests/e2e/demo_driver.sh"
e2e_begin

doc="$work/bold.rtf"

# The names of the commands of the toolbar "File" in the arrangement file $1, in order.
file_commands() {
  "$TBDATA" to-json "$1" --arrangement | python3 -c '
import json, sys
for t in json.load(sys.stdin)["toolbars"]:
    if t["Name"] == "File":
        print(" ".join(c for g in t["Groups"] for c in g))'
}

demo_forget_dialog_position
demo_start
demo_wait_window "$title"
read -r ex ey ew eh <<<"$(geometry "$title")"
# Some text, the last word selected.
xdotool mousemove $((ex + ew / 2)) $((ey + eh / 2))
xdotool click 1
sleep 0.3
xdotool type --delay 30 "plain strong"
key shift+Left shift+Left shift+Left shift+Left shift+Left shift+Left

check "the File toolbar floats" "wait_visible 'File'"
read -r fx fy fw fh <<<"$(geometry 'File')"
xdotool mousemove $((fx + fw - 20)) $((fy + fh - 12))
sleep 0.3
xdotool click 3
check "a right click on File opens the Toolbars menu" "wait_visible 'Toolbars'"
read -r mx my mw mh <<<"$(geometry 'Toolbars')"
click_at $((mx + 30)) $((my + mh - 12))  # "Customise...", the last entry
check "Customise... opens the dialog" "wait_customise_dialog"
read -r dx dy dw dh <<<"$(customise_dialog_geometry)"
# Client area 3 pixels in and 22 down from the window's corner; the pages lie at (8, 25) in it.
px=$((dx + 3 + 8))
py=$((dy + 22 + 25))
# Categories: the first one clicked, then Down to "Formatting", the fourth.
click_at $((px + 40)) $((py + 22 + 6))
key Home
key Down
key Down
key Down
# Commands of "Formatting", 18 pixels each: "Bold" is the third.
read -r fx fy fw fh <<<"$(geometry 'File')"
drag $((px + 200)) $((py + 22 + 2 * 18 + 9)) $((fx + 10)) $((fy + 33))
demo_screenshot "$BUILD/e2e-drag-dropped.png"
# The close box of its caption (the "Close" button may lie under a floating toolbar, which stays
# on top).
click_at $((dx + dw - 12)) $((dy + 11))
check "closing hides the dialog" "wait_customise_dialog_gone"

# The new first button of "File" (the caption strip is 19 pixels, the row starts 5 below it).
read -r fx fy fw fh <<<"$(geometry 'File')"
click_at $((fx + 7 + 11)) $((fy + 19 + 5 + 11))
demo_screenshot "$BUILD/e2e-drag-bold.png"
xdotool windowfocus --sync "$DEMO_WINDOW" 2>/dev/null || true
key ctrl+s
check "Ctrl+S asks for a file name" "wait_visible 'Save As'"
xdotool type --delay 20 "Z:${doc//\//\\}"
key Return
for _ in $(seq 1 50); do [ -s "$doc" ] && break; sleep 0.1; done
check "the document was saved" "[ -s '$doc' ]"
check "the selected word is bold in the file" "tr -d '\\0' <'$doc' | grep -q 'plain \\\\b strong'"

check "the editor closes" "demo_quit 30"
check "the arrangement holds Bold first on File" "file_commands '$work/save.tb' | grep -q '^Bold '"

demo_start
demo_wait_window "$title"
check "started again, File shows its toolbar" "wait_visible 'File'"
demo_screenshot "$BUILD/e2e-drag-restarted.png"
check "the editor closes again" "demo_quit 30"
check "the arrangement still holds Bold on File" "file_commands '$work/save.tb' | grep -q '^Bold '"
exit $fail
