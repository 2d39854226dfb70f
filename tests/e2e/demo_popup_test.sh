#!/usr/bin/env bash
# End-to-end, with real pointer events: the "Test 2" toolbar cascaded from the "Test" menu is
# opened, used and closed three times and stays up every time the pointer travels into it; then
# clicks below an open cascaded menu (in line with its right edge, its left edge and its middle)
# close the menus and land in the text as whole clicks: the text typed there afterwards goes in
# at the click, and nothing is drag-selected and overwritten.
set -euo pipefail
ROOT=$1 BUILD=$2 TBDATA=${3:-}  # the repository, the win64 build, the native data tool
. "$ROOT/tests/e2e/demo_driver.sh"
e2e_begin

doc="$work/clicks.rtf"

shown() { [ -n "$(geometry "$1")" ]; }
demo_start
demo_wait_window "$title"
read -r ex ey ew eh <<<"$(geometry "$title")"
text_x=$((ex + 60))
text_y=$((ey + eh - 90))
xdotool mousemove "$text_x" "$text_y"
xdotool click 1
sleep 0.3
# Enough lines to reach below the menus, where the clicks land.
for n in $(seq 1 20); do xdotool type --delay 5 "line $n of the text"; xdotool key --clearmodifiers Return; done
sleep 0.3

# Drops the Test menu with Alt+T; sets mx my mw mh.
drop_test_menu() {
  key alt+t
  wait_visible 'Test Menu' || return 1
  read -r mx my mw mh <<<"$(geometry 'Test Menu')"
}

for round in 1 2 3; do
  check "round $round: Alt+T drops the Test menu" "drop_test_menu"
  # Rest on "Test 2", the menu's second item: its toolbar cascades beside it.
  item_y=$((my + mh * 3 / 4))
  glide $((mx + mw / 2)) $((my + mh / 4)) $((mx + mw / 2)) "$item_y"
  check "round $round: resting on \"Test 2\" opens its toolbar" "wait_visible 'Test 2'"
  read -r sx sy sw sh <<<"$(geometry 'Test 2')"
  # Straight across into the toolbar, then along its commands.
  glide $((mx + mw / 2)) "$item_y" $((sx + 20)) "$item_y"
  glide $((sx + 20)) "$item_y" $((sx + sw - 20)) $((sy + sh - 12))
  sleep 0.5
  check "round $round: \"Test 2\" stays up while the pointer is in it" "shown 'Test 2'"
  [ "$round" != 3 ] || demo_screenshot "$BUILD/e2e-popup-test2.png"
  # Closed by a click on the text.
  xdotool mousemove "$text_x" "$text_y"
  xdotool click 1
  sleep 0.5
  check "round $round: a click on the text closes the menus" "! shown 'Test 2' && ! shown 'Test Menu'"
done

# Clicks below the open "Test 1" cascade, in line with its edges and its middle.
marks=""
for place in right left middle; do
  check "$place: Alt+T drops the Test menu" "drop_test_menu"
  key 1
  check "$place: \"1\" cascades the Test 1 menu" "wait_visible 'Test 1'"
  read -r tx ty tw th <<<"$(geometry 'Test 1')"
  glide $((tx + tw / 2)) $((ty + 12)) $((tx + tw / 2)) $((ty + th / 2))
  case $place in
    right) cx=$((tx + tw - 2)) ;;
    left) cx=$((tx + 1)) ;;
    middle) cx=$((tx + tw / 2)) ;;
  esac
  cy=$((ey + eh - 100 - ${#marks} * 24))
  glide $((tx + tw / 2)) $((ty + th / 2)) "$cx" "$cy"
  xdotool click 1
  sleep 0.5
  check "$place: the click below the cascade closes the menus" "! shown 'Test 1' && ! shown 'Test Menu'"
  # The pointer moves on with no button held: a press that never got its release would now
  # drag-select, and the typed mark would overwrite the selection.
  glide "$cx" "$cy" $((cx + 80)) $((cy - 40))
  xdotool type --delay 15 "#"
  marks="$marks#"
  sleep 0.2
done
demo_screenshot "$BUILD/e2e-popup-clicks.png"

key ctrl+s
check "Ctrl+S asks for a file name" "wait_visible 'Save As'"
key ctrl+a
xdotool type --delay 20 "Z:${doc//\//\\}"
key Return
for _ in $(seq 1 50); do [ -s "$doc" ] && break; sleep 0.1; done
check "the document was saved" "[ -s '$doc' ]"
# Every line is whole once the marks are taken out, and all three marks went in.
plain=$(sed -e 's/\\par/\n/g' "$doc" | tr -d '\r')
lines_whole() {
  local n
  for n in $(seq 1 20); do printf '%s' "$plain" | tr -d '#' | grep -q "line $n of the text" || return 1; done
}
check "every typed line survived the clicks" "lines_whole"
check "all three marks went in" "[ \"\$(printf '%s' \"\$plain\" | tr -cd '#' | wc -c)\" = 3 ]"
check "each went into a line of its own, where the click was" "[ \"\$(printf '%s\n' \"\$plain\" | grep -c 'line.*#.*text\\|line.*text.*#\\|#.*line')\" = 3 ]"

demo_close
check "the saved editor closes" "demo_wait_exit 30"
exit $fail
