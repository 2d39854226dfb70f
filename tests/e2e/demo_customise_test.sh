#!/usr/bin/env bash
# End-to-end, with real pointer and key events: a right click on the "File" toolbar, "Customise...",
# the Toolbars page, "New...", "Rename" to "My Tools", Close, then Alt+F4 on the editor. Started
# again, the editor shows the new toolbar under its new name.
set -euo pipefail
ROOT=$1 BUILD=$2 TBDATA=${3:-}  # the repository, the win64 build, the native data tool
. "$ROOT/tests/e2e/demo_driver.sh"
e2e_begin

demo_forget_dialog_position
demo_start
demo_wait_window "$title"

check "the File toolbar floats" "wait_visible 'File'"
read -r fx fy fw fh <<<"$(geometry 'File')"
xdotool mousemove $((fx + fw - 20)) $((fy + fh - 12))
sleep 0.3
xdotool click 3
check "a right click on File opens the Toolbars menu" "wait_visible 'Toolbars'"
read -r mx my mw mh <<<"$(geometry 'Toolbars')"
# "Customise..." is the menu's last entry.
click_at $((mx + 30)) $((my + mh - 12))
check "Customise... opens the dialog" "wait_customise_dialog"
read -r dx dy dw dh <<<"$(customise_dialog_geometry)"
# The window's frame is 3 pixels wide with a 19-pixel caption above the client area; the pages lie
# 4 pixels in, the tabs on top of them.
cx=$((dx + 3))
cy=$((dy + 22))
click_at $((cx + 114)) $((cy + 14))  # the "Toolbars" tab
demo_screenshot "$BUILD/e2e-customise-page.png"
# Buttons of the Toolbars page: 246 pixels in from the page, which lies at (8, 25) of the client area.
click_at $((cx + 8 + 246 + 53)) $((cy + 25 + 22 + 12))  # "New..."
check "New... makes and shows \"New Toolbar\"" "wait_visible 'New Toolbar'"
click_at $((cx + 8 + 246 + 53)) $((cy + 25 + 82 + 12))  # "Rename"
check "Rename asks for the name" "wait_visible 'Rename '"
xdotool type --delay 40 "My Tools"
key Return
check "the toolbar shows its new name" "wait_visible 'My Tools'"
demo_screenshot "$BUILD/e2e-customise-renamed.png"
# The close box of its caption (the "Close" button may lie under a floating toolbar, which stays
# on top).
click_at $((dx + dw - 12)) $((dy + 11))
check "closing hides the dialog" "wait_customise_dialog_gone"

check "the editor closes" "demo_quit 30"
check "the close wrote save.tb" "[ -s '$work/save.tb' ]"
check "save.tb holds the new toolbar" \
  "'$TBDATA' to-json '$work/save.tb' --arrangement | python3 -c 'import json,sys; sys.exit(0 if any(t[\"Name\"] == \"My Tools\" for t in json.load(sys.stdin)[\"toolbars\"]) else 1)'"

demo_start
demo_wait_window "$title"
check "started again, the editor shows \"My Tools\"" "wait_visible 'My Tools'"
demo_screenshot "$BUILD/e2e-customise-restarted.png"
check "the editor closes again" "demo_quit 30"
exit $fail
