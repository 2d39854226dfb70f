#!/usr/bin/env bash
# End-to-end, with real pointer events: the customise dialog dragged by its caption to another
# place, closed and opened again, opens there; after a restart of the editor too. A stored place
# off the screen (a monitor that is gone) opens it on the screen.
set -euo pipefail
ROOT=$1 BUILD=$2 TBDATA=${3:-}  # the repository, the win64 build, the native data tool
. "$ROOT/tests/e2e/demo_driver.sh"
e2e_begin

demo_forget_dialog_position
demo_start
demo_wait_window "$title"
check "Customise... opens the dialog" "open_customise_dialog"
dx=$DX dy=$DY
# By its caption, 250 to the right and 200 down.
drag $((dx + 100)) $((dy + 10)) $((dx + 350)) $((dy + 210))
read -r mx my _ _ <<<"$(customise_dialog_geometry)"
check "dragged by its caption the dialog moves ($dx,$dy -> $mx,$my)" "[ '$mx $my' = '$((dx + 250)) $((dy + 200))' ]"
demo_screenshot "$BUILD/e2e-position-moved.png"
check "closed" "close_customise_dialog"
check "opened again" "open_customise_dialog"
read -r x y _ _ <<<"$(customise_dialog_geometry)"
check "it opens where it was left ($x,$y)" "[ '$x $y' = '$mx $my' ]"
check "closed again" "close_customise_dialog"
check "the editor closes" "demo_quit 30"

demo_start
demo_wait_window "$title"
check "after a restart Customise... opens the dialog" "open_customise_dialog"
read -r x y _ _ <<<"$(customise_dialog_geometry)"
check "after a restart it opens where it was left ($x,$y)" "[ '$x $y' = '$mx $my' ]"
check "closed after the restart" "close_customise_dialog"
check "the editor closes again" "demo_quit 30"

# A place far off the screen.
for axis in X Y; do
  "$ROOT/scripts/wine-run" --test reg add 'HKCU\Software/Kobalin/' /v "uTBEdit position $axis" /t REG_DWORD /d 5000 /f \
    >/dev/null 2>&1 || true
done
demo_start
demo_wait_window "$title"
check "with a place off the screen Customise... opens the dialog" "open_customise_dialog"
read -r x y w h <<<"$(customise_dialog_geometry)"
read -r sw sh <<<"$(xdotool getdisplaygeometry)"
check "it opens on the screen ($x,$y ${w}x$h on ${sw}x$sh)" "[ $x -ge 0 ] && [ $y -ge 0 ] && [ $((x + w)) -le $sw ] && [ $((y + h)) -le $sh ]"
demo_screenshot "$BUILD/e2e-position-kept-on-screen.png"
check "closed on the screen" "close_customise_dialog"
check "the editor closes a third time" "demo_quit 30"
exit $fail
