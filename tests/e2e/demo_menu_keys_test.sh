#!/usr/bin/env bash
# End-to-end, with real keys typed into the editor as native menus take them: a second Alt or F10
# leaves menu mode and the next character goes into the text; Right on an entry of a cascaded
# menu without a sub-menu moves on to the next menu of the bar ("Word wrap" is not run); Bold
# from the Test 1 sub-menu (Alt+T, Right, Down, Enter) and Underline from the right-click popup
# opened with Shift+F10 change the selected text; the popup opened by the pointer and the Toolbars
# menu opened with Shift+F10 on the menu bar take the arrows, Enter and Escape. The saved document
# holds every character typed and the word bold and underlined.
set -euo pipefail
ROOT=$1 BUILD=$2 TBDATA=${3:-}  # the repository, the win64 build, the native data tool
. "$ROOT/tests/e2e/demo_driver.sh"
e2e_begin

doc="$work/keys.rtf"

demo_start
demo_wait_window "$title"
read -r ex ey ew eh <<<"$(geometry "$title")"
click_at $((ex + ew / 2)) $((ey + eh / 2))
xdotool type --delay 30 "start "

# A second Alt or F10 ends menu mode: the next character arrives in the text.
key alt
key alt
xdotool type --delay 30 "1"
key F10
key F10
xdotool type --delay 30 "2"
key alt
key F10
xdotool type --delay 30 "3"
key alt+f
check "Alt+F drops the File menu" "wait_visible 'File Menu'"
key alt
check "Alt with the File menu open closes it" "wait_gone 'File Menu'"
xdotool type --delay 30 "4"

# Right on "Word wrap" in the cascaded Test 1 moves on to the Help menu.
key alt+t
key Right
check "Alt+T, Right cascades Test 1" "wait_visible 'Test 1'"
key Right
check "Right on Word wrap moves on to the Help menu" "wait_visible 'Help Menu'"
check "the Test menus closed" "wait_gone 'Test 1' && wait_gone 'Test Menu'"
key Escape Escape
xdotool type --delay 30 " long enough to wrap at the window's right edge if wrapping still works: word"
key shift+Left shift+Left shift+Left shift+Left

# Bold from the Test 1 sub-menu by the keys.
key alt+t
key Right
check "Test 1 cascades again" "wait_visible 'Test 1'"
key Down
key Return
demo_screenshot "$BUILD/e2e-keys-bold.png"
key Escape Escape Escape
check "Escape leaves the menus" "wait_gone 'Test 1' && wait_gone 'Test Menu'"

# Underline from the right-click popup opened with Shift+F10 at the caret.
key shift+F10
check "Shift+F10 opens the text's popup" "wait_visible 'Test 1'"
read -r px py pw ph <<<"$(geometry 'Test 1')"
check "the popup opens below the text's first line, not at the pointer" "[ $py -gt $ey ] && [ $py -lt $((ey + 110)) ]"
check "no menu mode began with it" "! shown_now 'File Menu'"
key Down Down Down
key Return
demo_screenshot "$BUILD/e2e-keys-popup.png"
check "a toggle keeps the popup open" "shown_now 'Test 1'"
key Escape
check "Escape closes the popup" "wait_gone 'Test 1'"

# The popup opened by the pointer takes Escape too.
xdotool mousemove $((ex + ew / 2)) $((ey + eh - 60))
sleep 0.3
xdotool click 3
check "a right click opens the popup" "wait_visible 'Test 1'"
key Down Escape
check "Escape closes the pointer's popup" "wait_gone 'Test 1'"

# The Toolbars menu from the keyboard on the menu bar: Down, Enter shows Formatting, Escape closes.
check "Formatting is not shown yet" "! shown_now 'Formatting'"
key alt
key shift+F10
check "Shift+F10 on the menu bar opens the Toolbars menu" "wait_visible 'Toolbars'"
key Down Return
check "Enter on its second entry shows Formatting" "wait_visible 'Formatting'"
key Escape
check "Escape closes the Toolbars menu" "wait_gone 'Toolbars'"
key Escape
key End
xdotool type --delay 30 "5"
demo_screenshot "$BUILD/e2e-keys-toolbars.png"

check "Ctrl+S saves the document" "save_as '$doc'"
text=$(tr -d '\r\n' <"$doc")
cp "$doc" "$BUILD/e2e-keys.rtf"
check "every character typed after leaving the menus is in the text" "printf '%s' \"\$text\" | grep -q 'start 1234 long'"
check "the word is bold and underlined" \
  "printf '%s' \"\$text\" | grep -Eq '\\\\(b|ul)\\\\(ul|b) ?word|\\\\b ?\\\\ul ?word|\\\\ul ?\\\\b ?word'"
check "the word typed after the popup's Escape went in as well" "printf '%s' \"\$text\" | grep -q 'word.*5'"
demo_quit
exit $fail
