#!/usr/bin/env bash
# End-to-end, with real pointer events: a right click on the "File" toolbar opens the Toolbars
# menu; choosing "Formatting" shows that toolbar; dragged by its caption onto the editor's top edge
# it docks; a word selected in the text and the docked "Bold" clicked, the saved document holds
# the word in bold.
set -euo pipefail
ROOT=$1 BUILD=$2 TBDATA=${3:-}  # the repository, the win64 build, the native data tool
. "$ROOT/tests/e2e/demo_driver.sh"
e2e_begin

doc="$work/bold.rtf"
client_top() { echo $((ey + 22)); }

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
check "Formatting is not shown yet" "[ -z \"\$(geometry 'Formatting')\" ]"
read -r fx fy fw fh <<<"$(geometry 'File')"
xdotool mousemove $((fx + fw - 20)) $((fy + fh - 12))
sleep 0.3
xdotool click 3
check "a right click on File opens the Toolbars menu" "wait_visible 'Toolbars'"
read -r mx my mw mh <<<"$(geometry 'Toolbars')"
demo_screenshot "$BUILD/e2e-context-menu.png"
# "Formatting" is the menu's second entry.
xdotool mousemove $((mx + 30)) $((my + 4 + 19 + 9))
sleep 0.3
xdotool click 1
check "choosing Formatting shows it" "wait_visible 'Formatting'"
# A click outside closes the menu (its entries are toggles, which keep it open).
xdotool mousemove $((ex + ew / 2)) $((ey + eh - 70))
sleep 0.2
xdotool click 1
sleep 0.4
# The click went into the text: select the word again.
xdotool mousemove $((ex + ew / 2)) $((ey + eh / 2))
xdotool click 1
sleep 0.2
key End shift+Left shift+Left shift+Left shift+Left shift+Left shift+Left

read -r gx gy gw gh <<<"$(geometry 'Formatting')"
drag $((gx + 40)) $((gy + 8)) $((ex + 60)) $(($(client_top) + 4))
check "dragged onto the top edge, Formatting docks" "[ -z \"\$(geometry 'Formatting')\" ]"
demo_screenshot "$BUILD/e2e-context-docked.png"

# Bold on the docked bar: the bar lies at the area's start; its buttons follow the two fields.
shot="$BUILD/e2e-context-docked.png"
row_y=$(($(client_top) + 13))
# A group line is a dark column with a white one right of it, through the whole row (the grip's
# raised bars have their white edge first). Bold is the first button after the first line.
bold_x=$(convert "$shot" -crop "$((ew - 20))x1+$((ex + 4))+$(($(client_top) + 3))" txt:- |
  awk -v left=$((ex + 4)) 'NR > 1 { split($1, a, ","); c = $3; if (prev != "" && prev != "#FFFFFF" && prev != "#F5F5F5" && c == "#FFFFFF") { if (!done) print left + a[1] + 16; done = 1 } prev = c }')
check "the docked bar's first group line was found" "[ -n '$bold_x' ]"
xdotool mousemove "${bold_x:-$ex}" "$row_y"
sleep 0.4
xdotool click 1
sleep 0.5
demo_screenshot "$BUILD/e2e-context-bold.png"

key ctrl+s
check "Ctrl+S asks for a file name" "wait_visible 'Save As'"
xdotool type --delay 20 "Z:${doc//\//\\}"
key Return
for _ in $(seq 1 50); do [ -s "$doc" ] && break; sleep 0.1; done
check "the document was saved" "[ -s '$doc' ]"
# Bold begins before the word and the plain text before it stays plain.
check "the selected word is bold in the file" "tr -d '\\0' <'$doc' | grep -q 'plain \\\\b strong'"
demo_close
check "the editor closes" "demo_wait_exit 30"
exit $fail
