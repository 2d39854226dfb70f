#!/usr/bin/env bash
# End-to-end: while a modal dialog or message box runs over the editor, its toolbars and menus
# take no input. With File > Save As... open, "New" on the File toolbar does nothing (the text
# stays), a double click on "Save" opens no second Save As, and the menu bar's "File" drops no
# menu; the same under the "Save changes" question of a close. Afterwards the toolbar works again
# and the text typed at the start is what gets saved.
set -euo pipefail
ROOT=$1 BUILD=$2 TBDATA=${3:-}  # the repository, the win64 build, the native data tool
. "$ROOT/tests/e2e/demo_driver.sh"
e2e_begin

doc="$work/kept.rtf"

# How many visible windows are named exactly $1.
count() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | wc -l; }
# Nothing named exactly $1 shows up within a second.
stays_away() {
  for _ in $(seq 1 10); do [ "$(count "$1")" = 0 ] || return 1; sleep 0.1; done
}

demo_start
demo_wait_window "$title"
wait_visible 'File'
wait_visible 'Menu Bar'
read -r ex ey ew eh <<<"$(geometry "$title")"
read -r fx fy _ _ <<<"$(geometry 'File')"
read -r bx by _ _ <<<"$(geometry 'Menu Bar')"
# The File toolbar's buttons in the row under its caption: New, Open, Save.
new_x=$((fx + 18)) save_x=$((fx + 62)) row_y=$((fy + 32))
xdotool mousemove $((ex + ew / 2)) $((ey + eh / 2)) click 1
sleep 0.3
xdotool type --delay 30 "precious words"

key alt+f
wait_visible 'File Menu'
key a
check "Save As... opens its dialog" "wait_visible 'Save As'"
click_at "$new_x" "$row_y"
check "under Save As, New on the toolbar asks nothing" "stays_away Confirm"
xdotool mousemove "$save_x" "$row_y"
sleep 0.3
xdotool click --repeat 2 --delay 80 1
sleep 1
check "under Save As, a double click on Save opens no second Save As" "[ \"\$(count 'Save As')\" = 1 ]"
click_at $((bx + 20)) $((by + 30))
check "under Save As, the menu bar drops no menu" "stays_away 'File Menu'"
demo_screenshot "$BUILD/e2e-modal-save-as.png"
key Escape
check "the dialog closes" "stays_away 'Save As'"

# The toolbar works again once the dialog is gone.
click_at "$save_x" "$row_y"
check "after it, Save on the toolbar opens Save As again" "wait_visible 'Save As'"
key Escape
stays_away 'Save As' || true

# Under the question of a close.
demo_close
check "closing the changed document asks about it" "wait_visible 'Confirm'"
click_at "$new_x" "$row_y"
click_at $((bx + 20)) $((by + 30))
check "under the question, New and the menu bar do nothing" \
  "[ \"\$(count Confirm)\" = 1 ] && stays_away 'File Menu'"
key Escape
check "Cancel keeps the editor" "stays_away Confirm && [ -n \"\$(geometry '$title')\" ]"

# What was typed at the start is still the document.
xdotool mousemove $((ex + ew / 2)) $((ey + eh / 2)) click 1
sleep 0.3
key ctrl+s
check "Ctrl+S asks for a file name" "wait_visible 'Save As'"
xdotool type --delay 20 "Z:${doc//\//\\}"
key Return
for _ in $(seq 1 50); do [ -s "$doc" ] && break; sleep 0.1; done
check "the saved document holds the text typed at the start" "grep -q 'precious words' '$doc'"
DEMO_WINDOW=$(xdotool search --onlyvisible --name '^kept.rtf - Corvane Kestrel Toolbar SDK Demo$' | head -n 1)
check "the editor closes" "demo_quit 30"
exit $fail
