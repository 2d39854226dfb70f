#!/usr/bin/env bash
# End-to-end, with real pointer events in the virtual display: the floating "File" toolbar,
# which at the first start lies partly over the editor's caption, is seen whole above the editor
# and takes a click on its covered part ("Save As..." opens its dialog); after the menu bar is
# docked into the editor, the toolbar is still above the editor.
set -euo pipefail
ROOT=$1 BUILD=$2 TBDATA=${3:-}  # the repository, the win64 build, the native data tool
. "$ROOT/tests/e2e/demo_driver.sh"
e2e_begin

# The File toolbar's frame ends in a black line along its bottom: along the part that lies over
# the editor, every pixel of that line is black when the toolbar is in front (the editor's caption
# there is in the caption colour). Prints how many of them are not.
covered_frame_pixels() {  # screenshot
  local shot=$1 x n=0
  for x in $(seq $((ex + 2)) 4 $((fx + fw - 2))); do
    [ "$(pixel "$shot" "$x" $((fy + fh - 1)))" = "$(pixel "$shot" $((fx + 2)) $((fy + fh - 1)))" ] || n=$((n + 1))
  done
  echo "$n"
}

demo_start
demo_wait_window "$title"
check "the File toolbar floats" "wait_visible 'File'"
read -r ex ey ew eh <<<"$(geometry "$title")"
read -r fx fy fw fh <<<"$(geometry 'File')"
check "at the first start File lies partly over the editor ($fx,$fy ${fw}x$fh; editor $ex,$ey)" \
  "[ $((fx + fw)) -gt $ex ] && [ $((fy + fh)) -gt $ey ] && [ $fx -lt $ex ]"
sleep 0.5
demo_screenshot "$BUILD/e2e-stacking-start.png"
check "File is seen whole above the editor ($(covered_frame_pixels "$BUILD/e2e-stacking-start.png") pixels of its frame covered)" \
  "[ $(covered_frame_pixels "$BUILD/e2e-stacking-start.png") = 0 ]"

# "Save As..." is the caption button after the three pictures; its lower part lies over the editor.
click_at $((ex + 20)) $((ey + 3))
check "a click on the covered part of Save As... opens the Save As dialog" "wait_visible 'Save As'"
key Escape
check "the dialog closes" "for _ in \$(seq 1 30); do [ -z \"\$(geometry 'Save As')\" ] && break; sleep 0.1; done; [ -z \"\$(geometry 'Save As')\" ]"

# The menu bar docked into the top of the editor by its caption.
read -r mx my mw mh <<<"$(geometry 'Menu Bar')"
drag $((mx + 30)) $((my + 8)) $((ex + 120)) $((ey + 26))
check "the menu bar docks" "[ -z \"\$(geometry 'Menu Bar')\" ]"
sleep 0.5
read -r ex ey ew eh <<<"$(geometry "$title")"
read -r fx fy fw fh <<<"$(geometry 'File')"
demo_screenshot "$BUILD/e2e-stacking-docked.png"
check "after docking, File is still above the editor" "[ $(covered_frame_pixels "$BUILD/e2e-stacking-docked.png") = 0 ]"

demo_quit
exit $fail
