#!/usr/bin/env bash
# End-to-end, with real key and pointer events: in the customise dialog of the running editor the
# catalogue stays as the program's data has it. Ctrl+N on the Commands page adds no command (the
# list looks the same before and after); a command dragged from the list onto "File" is kept over
# a restart, as is everything else on the toolbars: nothing the dialog did is lost at the next
# start.
set -euo pipefail
ROOT=$1 BUILD=$2 TBDATA=${3:-}  # the repository, the win64 build, the native data tool
. "$ROOT/tests/e2e/demo_driver.sh"
e2e_begin

demo_forget_dialog_position
demo_start
demo_wait_window "$title"

check "the File toolbar floats" "wait_visible 'File'"
read -r fx fy fw fh <<<"$(geometry 'File')"
# Out of the dialog's way, by the right end of its caption strip.
drag $((fx + fw - 30)) $((fy + 8)) 760 120
check "a right click on File and Customise... open the dialog" "open_customise_dialog"
# Categories: the first clicked, then Down twice to "Edit Menu".
click_at $((PX + 40)) $((PY + 22 + 6))
key Home
key Down
key Down
# The command list, 222 x 135 at (132, 22) of the page.
list_shot() { demo_screenshot "$work/screen.png"; convert "$work/screen.png" -crop "222x135+$((PX + 132))+$((PY + 22))" +repage "$1"; }
list_shot "$work/list-before.png"
key ctrl+n
sleep 0.5
list_shot "$work/list-after.png"
cp "$work/list-after.png" "$BUILD/e2e-catalogue-after-ctrl-n.png"
check "Ctrl+N adds no command to the list" \
  "[ \"\$(compare -metric AE '$work/list-before.png' '$work/list-after.png' null: 2>&1)\" = 0 ]"

# The fifth command of "Edit Menu" ("&Font...", 18 pixels an item) onto the start of File.
read -r fx fy fw fh <<<"$(geometry 'File')"
drag $((PX + 200)) $((PY + 22 + 4 * 18 + 9)) $((fx + 10)) $((fy + 33))
check "closing hides the dialog" "close_customise_dialog"

check "the editor closes" "demo_quit 30"
arrangement_lines "$work/save.tb" >"$work/first.txt"
check "the dropped command is first on File" "grep -q '^File: &Font\\.\\.\\. ' '$work/first.txt'"
check "no new command reached a toolbar" "! grep -q 'New Command' '$work/first.txt'"

demo_start
demo_wait_window "$title"
check "started again, File shows its toolbar" "wait_visible 'File'"
check "the editor closes again" "demo_quit 30"
arrangement_lines "$work/save.tb" >"$work/second.txt"
check "after the restart every toolbar holds what it held" "diff '$work/first.txt' '$work/second.txt'"
exit $fail
