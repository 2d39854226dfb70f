#!/usr/bin/env bash
# End-to-end: a user types into the editor, selects a word with Shift+arrows, makes it bold from
# the "Test 1" menu (opened with the keyboard through "&Test" and "Test &1", then clicked), leaves
# the menus with Escape, saves with Ctrl+S through the Save As dialog, and finds the word bold in
# the saved rich text file; then types on and leaves with Alt+F, "x", answering the save-changes
# question with No.
set -euo pipefail
ROOT=$1 BUILD=$2 TBDATA=${3:-}  # the repository, the win64 build, the native data tool
. "$ROOT/tests/e2e/demo_driver.sh"
e2e_begin

doc="$work/doc.rtf"

demo_start
demo_wait_window "Untitled - Corvane Kestrel Toolbar SDK Demo"
read -r ex ey ew eh <<<"$(geometry 'Untitled - Corvane Kestrel Toolbar SDK Demo')"
# Into the text area, below the ruler.
xdotool mousemove $((ex + ew / 2)) $((ey + eh / 2))
xdotool click 1
sleep 0.3
xdotool type --delay 30 "plain bold"
key shift+Left shift+Left shift+Left shift+Left

key alt+t
check "Alt+T drops the Test menu" "wait_visible 'Test Menu'"
key 1
check "\"1\" opens the Test 1 menu" "wait_visible 'Test 1'"
read -r tx ty tw th <<<"$(geometry 'Test 1')"
demo_screenshot "$BUILD/e2e-format-menu.png"
# "Bold" heads the menu's second group, below "Word wrap" and the group line.
xdotool mousemove $((tx + 30)) $((ty + th / 2 - 20))
sleep 0.3
demo_screenshot "$BUILD/e2e-format-hover.png"
xdotool click 1
sleep 0.5
# "Bold" is a toggle, which keeps its menu open; shortcuts wait until the menus are left (as under
# native menus): Escape closes them one level at a time, and leaves the menu bar.
key Escape Escape Escape
check "Escape closes the menus" "[ -z \"\$(geometry 'Test 1')\" ] && [ -z \"\$(geometry 'Test Menu')\" ]"

key ctrl+s
check "Ctrl+S asks for a file name" "wait_visible 'Save As'"
xdotool type --delay 20 "Z:${doc//\//\\}"
key Return
for _ in $(seq 1 50); do [ -s "$doc" ] && break; sleep 0.1; done
check "the document was saved" "[ -s '$doc' ]"
check "the saved text holds the words" "grep -q 'plain' '$doc' && grep -q 'bold' '$doc'"
check "the selected word is bold in the file" "grep -q '\\\\b[ \\\\]' '$doc' || grep -q '\\\\b bold' '$doc'"

# Back in the text: type on, then leave through the menu.
xdotool mousemove $((ex + ew / 2)) $((ey + eh / 2))
xdotool click 1
sleep 0.3
xdotool type --delay 30 "!"
demo_screenshot "$BUILD/e2e-format-typed.png"
key alt+f
demo_screenshot "$BUILD/e2e-format-altf.png"
check "Alt+F drops the File menu" "wait_visible 'File Menu'"
key x
check "leaving asks about the changes" "wait_visible 'Confirm'"
key n
check "answering No ends the editor" "demo_wait_exit 30"
exit $fail
