#!/usr/bin/env bash
# End-to-end: with real pointer events in the virtual display, click "File" on the floating menu
# bar, check that the menu drops below it and lights up its item under the pointer, keep a
# screenshot of the bar, the "File" toolbar and the dropped menu, then choose "Exit" and check
# that the editor ends; the program's own exit is not the window system's close request, so the
# arrangement file is not written.
set -euo pipefail
ROOT=$1 BUILD=$2 TBDATA=${3:-}  # the repository, the win64 build, the native data tool
. "$ROOT/tests/e2e/demo_driver.sh"
e2e_begin

shot="$BUILD/e2e-menu-click.png"
rm -f "$shot"

demo_start
demo_wait_window "Untitled - Corvane Kestrel Toolbar SDK Demo"
check "the menu bar floats in its own window" "wait_visible 'Menu Bar'"
check "the File toolbar floats in its own window" "wait_visible 'File'"
check "no menu is dropped yet" "[ -z \"\$(geometry 'File Menu')\" ]"

read -r bx by bw bh <<<"$(geometry 'Menu Bar')"
# "File" is the bar's first item: just inside the left border, in the row under the caption.
xdotool mousemove $((bx + 20)) $((by + 30))
sleep 0.3
xdotool click 1
check "clicking File drops the File menu" "wait_visible 'File Menu'"
read -r mx my mw mh <<<"$(geometry 'File Menu')"
check "the menu opens below the bar item" "[ \"$my\" -gt $((by + 19)) ] && [ \"$mx\" -ge \"$bx\" ] && [ \"$mx\" -lt $((bx + 40)) ]"

# "Exit" is the menu's last item.
ex=$((mx + 40))
ey=$((my + mh - 14))
demo_screenshot "$work/before.png"
xdotool mousemove "$ex" "$ey"
sleep 0.5
demo_screenshot "$shot"
check "the item under the pointer lights up" \
  "[ \"\$(pixel '$work/before.png' $((ex + 60)) $ey)\" != \"\$(pixel '$shot' $((ex + 60)) $ey)\" ]"
check "the screenshot was kept" "[ -s '$shot' ]"

xdotool click 1
check "choosing Exit ends the editor" "demo_wait_exit 30"
check "Exit does not write the arrangement file" "[ ! -e '$work/save.tb' ]"
exit $fail
