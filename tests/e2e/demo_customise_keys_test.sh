#!/usr/bin/env bash
# End-to-end, with real key and pointer events: the customise dialog worked by keyboard as a
# Windows dialog is. Ctrl+Tab to the Toolbars page; End to "File"; Space hides and shows it, and
# so does a click on its box; Alt+N makes a toolbar, Alt+R renames it (Tab walks the box's
# buttons without typing into the name); a blank name is refused with a message; Escape closes
# the dialog. Alt+F4 and a new start: the renamed toolbar is there, no toolbar without a name.
set -euo pipefail
ROOT=$1 BUILD=$2 TBDATA=${3:-}  # the repository, the win64 build, the native data tool
. "$ROOT/tests/e2e/demo_driver.sh"
e2e_begin

message="Pellacore SDK Demo 0.9"  # the caption of the program's message boxes

# The names of the toolbars in the arrangement file $1 between quotes, one a line.
toolbar_names() { arrangement_lines "$1" | sed "s/: .*//; s/.*/'&'/"; }
wait_gone() {  # name
  for _ in $(seq 1 50); do [ -z "$(geometry "$1")" ] && return 0; sleep 0.1; done
  return 1
}

demo_forget_dialog_position
demo_start
demo_wait_window "$title"

check "a right click on File and Customise... open the dialog" "open_customise_dialog"

# The Toolbars page by Ctrl+Tab; its list has the focus. The listed toolbars: Edit Menu,
# Formatting, Test 1, Test 2, File.
key ctrl+Tab
key End
demo_screenshot "$BUILD/e2e-keys-toolbars-page.png"
key space
check "Space hides the File toolbar" "wait_gone 'File'"
key space
check "Space shows it again" "wait_visible 'File'"
# Its box: the first 13 pixels of its item (13 high, the fifth) in the list at (6, 22).
box_x=$((PX + 6 + 1 + 6))
box_y=$((PY + 22 + 1 + 4 * 13 + 6))
click_at "$box_x" "$box_y"
check "a click on its box hides it" "wait_gone 'File'"
click_at "$box_x" "$box_y"
check "a second click on its box shows it" "wait_visible 'File'"

# New and Rename by their mnemonics: the dialog has the keyboard again after the clicks.
key alt+n
check "Alt+N makes \"New Toolbar\"" "wait_visible 'New Toolbar'"
key alt+r
check "Alt+R asks for the new name" "wait_visible 'Rename '"
# Tab goes to OK, Cancel and back to the name, where the old name is selected again.
key Tab
key Tab
key Tab
xdotool type --delay 40 "Keyed"
key Return
check "the toolbar is renamed without tab characters" "wait_visible 'Keyed'"
demo_screenshot "$BUILD/e2e-keys-renamed.png"

# A blank name is refused with a message; the toolbar keeps its name.
key alt+r
check "Alt+R asks again" "wait_visible 'Rename '"
xdotool type --delay 40 "   "
key Return
check "a blank name is refused with a message" "wait_visible '$message'"
demo_screenshot "$BUILD/e2e-keys-blank-refused.png"
key Return
check "the message goes with Enter" "wait_gone '$message'"
check "the toolbar keeps its name" "wait_visible 'Keyed'"

key Escape
check "Escape closes the dialog" "wait_customise_dialog_gone"

check "the editor closes" "demo_quit 30"
check "save.tb holds the renamed toolbar" "toolbar_names '$work/save.tb' | grep -qx \"'Keyed'\""
check "save.tb holds no toolbar without a name" "! toolbar_names '$work/save.tb' | grep -Eqx \"' *'\""

demo_start
demo_wait_window "$title"
check "started again, the editor shows \"Keyed\"" "wait_visible 'Keyed'"
check "the editor closes again" "demo_quit 30"
exit $fail
