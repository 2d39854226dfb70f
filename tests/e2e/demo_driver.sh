# Drives the demo editor from outside, as a user would, in the private virtual display.
# Sourced by the end-to-end checks and by scripts/demo on a machine without a display.
#
# Needs: ROOT (repository), BUILD (the win64 build folder). Sets DEMO_PID, DEMO_WINDOW.

: "${ROOT:?}" "${BUILD:?}"
. "$ROOT/scripts/wine-common"
export WINE_PREFIX_DIR="${WINE_PREFIX_DIR:-$ROOT/build/wineprefix}"
WINEPREFIX="$WINE_PREFIX_DIR"
export WINEPREFIX
export DISPLAY=":$XVFB_DISPLAY"

demo_exe="$BUILD/demo/kestrel_demo.exe"

# Starts the editor in the current directory (its arrangement file "save.tb" goes there).
demo_start() {
  "$ROOT/scripts/wine-run" --test "$demo_exe" >/dev/null 2>&1 &
  DEMO_PID=$!
  demo_keep_stacking
}

# The virtual display has no window manager, and there Wine's X11 driver restacks a window only
# when it becomes the topmost visible one: the editor, shown or activated below its floating
# toolbars (which stay above it in the window order), can end up over them in the display, cover
# them and take their clicks. A desktop shows the window order, so while the editor runs its X
# windows are raised into that order whenever they leave it (tests/e2e/stacking.cpp prints it).
stacking_exe="$BUILD/tests/ui/e2e_stacking.exe"
demo_keep_stacking() {
  [ -f "$stacking_exe" ] || return 0
  local pid=$DEMO_PID
  (
    "$ROOT/scripts/wine-run" --test "$stacking_exe" --watch 2>/dev/null | while IFS= read -r want; do
      kill -0 "$pid" 2>/dev/null || break
      demo_restack "${want%$'\r'}"
    done
  ) >/dev/null 2>&1 &
}

# Raises the X windows listed in $1 (bottom first) in that order when the display has them in
# another.
demo_restack() {
  local want=$1 have id
  [ -n "$want" ] || return 0
  have=$(xwininfo -root -children 2>/dev/null |
    awk -v want=" $want " '$1 ~ /^0x/ && index(want, " " $1 " ") { print $1 }' | tac | tr '\n' ' ')
  [ "${have% }" = "$want" ] && return 0
  for id in $want; do xdotool windowraise "$id" 2>/dev/null || true; done
}

# Waits until a top-level window whose name matches $1 is mapped; sets DEMO_WINDOW. Waiting for
# the editor's own window also waits for the about box the editor shows a third of a second
# after start (it holds the editor until closed) and closes it with Enter, as a user would.
demo_wait_window() {
  local pattern=$1
  for _ in $(seq 1 200); do
    DEMO_WINDOW=$(xdotool search --onlyvisible --name "$pattern" 2>/dev/null | head -n 1 || true)
    if [ -n "$DEMO_WINDOW" ]; then
      case "$pattern" in
        *"Corvane Kestrel Toolbar SDK Demo"*) demo_dismiss_about ;;
      esac
      return 0
    fi
    kill -0 "$DEMO_PID" 2>/dev/null || { echo "demo exited before its window appeared" >&2; return 1; }
    sleep 0.1
  done
  echo "no window matching '$pattern' appeared" >&2
  return 1
}

# Waits up to $1 seconds (default 10) for the about box, keeps a screenshot of it in
# $DEMO_ABOUT_SHOT when that is set, closes it with Enter and waits until it is gone.
demo_dismiss_about() {
  local limit=${1:-10} box=""
  for _ in $(seq 1 $((limit * 10))); do
    box=$(xdotool search --onlyvisible --name '^Pellacore Kestrel SDK Demo$' 2>/dev/null | head -n 1 || true)
    [ -n "$box" ] && break
    kill -0 "$DEMO_PID" 2>/dev/null || { echo "demo exited before its about box appeared" >&2; return 1; }
    sleep 0.1
  done
  [ -n "$box" ] || { echo "no about box appeared" >&2; return 1; }
  sleep 0.3  # let it paint
  [ -z "${DEMO_ABOUT_SHOT:-}" ] || demo_screenshot "$DEMO_ABOUT_SHOT"
  xdotool windowfocus --sync "$box" 2>/dev/null || xdotool windowfocus "$box" 2>/dev/null || true
  # Typed into the display's focus, not sent to the box: the box goes on the key's press, and a
  # release sent after it to the vanished window would leave the key held down in the display.
  xdotool key --clearmodifiers Return 2>/dev/null || true
  xdotool keyup Return 2>/dev/null || true
  for _ in $(seq 1 50); do
    [ -z "$(xdotool search --onlyvisible --name '^Pellacore Kestrel SDK Demo$' 2>/dev/null || true)" ] && return 0
    sleep 0.1
  done
  echo "the about box did not close" >&2
  return 1
}

demo_screenshot() {  # file
  import -display "$DISPLAY" -window root "$1"
}

# Closes the editor through the window system: Alt+F4 on its window. The keys are typed into the
# display's focus (its window), not sent to the window: the window goes on the F4's press, and
# releases sent after it to the vanished window would leave Alt held down for Wine, so that the
# next program's keys (Alt+F4, Alt+letter) went wrong.
demo_close() {
  xdotool windowfocus --sync "$DEMO_WINDOW" 2>/dev/null || xdotool windowfocus "$DEMO_WINDOW" 2>/dev/null || true
  xdotool key --clearmodifiers alt+F4 2>/dev/null || true
  xdotool keyup F4 Alt_L 2>/dev/null || true
}

# Closes the editor with Alt+F4 and waits up to $1 seconds (default 30) for it to end. Under
# Wine the F4 of a sent Alt+F4 is now and then lost after a restart, and the lone Alt enters menu
# mode: then menu mode is left with Escape and the editor's close box is clicked instead.
demo_quit() {
  local limit=${1:-30} x y w h
  demo_close
  for _ in $(seq 1 50); do kill -0 "$DEMO_PID" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$DEMO_PID" 2>/dev/null; then
    echo "Alt+F4 did not close the editor; its close box is clicked" >&2
    xdotool key --clearmodifiers Escape Escape 2>/dev/null || true
    read -r x y w h <<<"$(xdotool getwindowgeometry --shell "$DEMO_WINDOW" |
      awk -F= '/^(X|Y|WIDTH|HEIGHT)=/{printf "%s ", $2}')"
    xdotool mousemove $((x + w - 11)) $((y + 11)) click 1 2>/dev/null || true
  fi
  demo_wait_exit "$limit"
}

# Waits for the editor to end; fails after $1 seconds (default 20).
demo_wait_exit() {
  local limit=${1:-20}
  for _ in $(seq 1 $((limit * 10))); do
    kill -0 "$DEMO_PID" 2>/dev/null || { wait "$DEMO_PID" 2>/dev/null; return 0; }
    sleep 0.1
  done
  echo "the editor did not exit within $limit s (screen: $BUILD/e2e-exit-timeout.png)" >&2
  demo_screenshot "$BUILD/e2e-exit-timeout.png" 2>/dev/null || true
  kill "$DEMO_PID" 2>/dev/null || true
  return 1
}

# Opens the file at the path $1 with File > Open, typing its name into the dialog as a user does;
# the caller waits for what the opening does (demo_wait_caption).
demo_open() {
  key alt+f
  wait_visible 'File Menu' || return 1
  key o
  wait_visible 'Open' || return 1
  xdotool type --delay 10 "Z:${1//\//\\}"
  key Return
}

# Waits up to $2 seconds for the editor's caption to name the document $1.
demo_wait_caption() {
  for _ in $(seq 1 $(($2 * 10))); do
    [ -n "$(geometry "$1 - Corvane Kestrel Toolbar SDK Demo")" ] && return 0
    sleep 0.1
  done
  return 1
}

# Checks: each prints "ok: NAME" or "FAILED: NAME"; a script ends with `exit $fail`.
fail=0
check() { if eval "$2"; then echo "ok: $1"; else echo "FAILED: $1"; fail=1; fi; }

# Left, top, width, height of the visible window named exactly $1 (empty when there is none).
geometry() {
  local w
  w=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 || true)
  [ -n "$w" ] || return 0
  xdotool getwindowgeometry --shell "$w" | awk -F= '/^(X|Y|WIDTH|HEIGHT)=/{printf "%s ", $2}'
}

# Waits up to 5 s for the window named exactly $1 to be visible.
wait_visible() {
  for _ in $(seq 1 50); do [ -n "$(geometry "$1")" ] && return 0; sleep 0.1; done
  return 1
}

# Whether the window named exactly $1 is visible now; waits up to 3 s for it to go.
shown_now() { [ -n "$(geometry "$1")" ]; }
wait_gone() {
  for _ in $(seq 1 30); do [ -z "$(geometry "$1")" ] && return 0; sleep 0.1; done
  return 1
}

# Ctrl+S in the editor, the file name $1 (a Unix path) typed into the Save As dialog, then waits
# up to 5 s for the file to be written.
save_as() {
  key ctrl+s
  wait_visible 'Save As' || return 1
  xdotool type --delay 20 "Z:${1//\//\\}"
  key Return
  for _ in $(seq 1 50); do [ -s "$1" ] && return 0; sleep 0.1; done
  return 1
}

# A folder of its own for the check, made the current directory (the editor writes save.tb there)
# and removed at the end together with an editor still running; sets WORK.
e2e_workdir() {
  WORK=$(mktemp -d)
  trap 'kill "${DEMO_PID:-}" 2>/dev/null || true; rm -rf "$WORK"' EXIT
  cd "$WORK"
}

# The start of a check on the demo: a work folder of its own (e2e_workdir; also in $work), the
# untitled editor's caption in $title, the private Wine prefix and the virtual display.
e2e_begin() {
  e2e_workdir
  work=$WORK
  title="Untitled - Corvane Kestrel Toolbar SDK Demo"
  wine_prefix_ensure
  wine_xvfb_ensure
}

# Puts the customise dialog's stored position back to its first place (10, 10), whatever an
# earlier run left there.
demo_forget_dialog_position() {
  local axis
  for axis in X Y; do
    "$ROOT/scripts/wine-run" --test reg add 'HKCU\Software/Kobalin/' /v "uTBEdit position $axis" /t REG_DWORD /d 10 /f \
      >/dev/null 2>&1 || true
  done
}

# Left, top, width, height of the customise dialog: the visible window named "Toolbars" that is
# wider than the Toolbars menu of the same name.
customise_dialog_geometry() {
  local w
  for w in $(xdotool search --onlyvisible --name '^Toolbars$' 2>/dev/null || true); do
    read -r X Y W H <<<"$(xdotool getwindowgeometry --shell "$w" | awk -F= '/^(X|Y|WIDTH|HEIGHT)=/{printf "%s ", $2}')"
    if [ "$W" -gt 300 ]; then echo "$X $Y $W $H"; return 0; fi
  done
}
wait_customise_dialog() {
  for _ in $(seq 1 50); do [ -n "$(customise_dialog_geometry)" ] && return 0; sleep 0.1; done
  return 1
}
wait_customise_dialog_gone() {
  for _ in $(seq 1 50); do [ -z "$(customise_dialog_geometry)" ] && return 0; sleep 0.1; done
  return 1
}
# A left click at a screen point, with time for the program to act on it.
click_at() { xdotool mousemove "$1" "$2"; sleep 0.3; xdotool click 1; sleep 0.5; }

# Keys typed into the display's focus, then a moment for the editor to act on them.
key() { xdotool key --clearmodifiers "$@"; sleep 0.3; }

# The colour of a pixel of a screenshot, as ImageMagick names it.
pixel() { convert "$1" -format "%[pixel:p{$2,$3}]" info:; }

# Moves the pointer along the points x1 y1 x2 y2 ... in small steps, as a hand glides it.
glide() {
  local x=$1 y=$2 i
  shift 2
  while [ $# -ge 2 ]; do
    for i in 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16; do
      xdotool mousemove $((x + ($1 - x) * i / 16)) $((y + ($2 - y) * i / 16))
      sleep 0.03
    done
    x=$1 y=$2
    shift 2
    sleep 0.2
  done
}

# Presses the left button at x1 y1, glides along the other points and lets go at the last.
drag() {
  xdotool mousemove "$1" "$2"
  sleep 0.2
  xdotool mousedown 1
  sleep 0.2
  glide "$@"
  xdotool mouseup 1
  sleep 0.4
}

# Opens the customise dialog as a user does: a right click on the floating "File" toolbar, then
# "Customise...", the last entry of its Toolbars menu. Sets DX, DY, DW, DH to the dialog's
# geometry and PX, PY to the top left of its pages (8, 25 in its client area, which lies 3 pixels
# in and 22 down).
open_customise_dialog() {
  local fx fy fw fh mx my mw mh
  wait_visible 'File' || return 1
  read -r fx fy fw fh <<<"$(geometry 'File')"
  xdotool mousemove $((fx + fw - 20)) $((fy + fh - 12))
  sleep 0.3
  xdotool click 3
  wait_visible 'Toolbars' || return 1
  read -r mx my mw mh <<<"$(geometry 'Toolbars')"
  click_at $((mx + 30)) $((my + mh - 12))
  wait_customise_dialog || return 1
  read -r DX DY DW DH <<<"$(customise_dialog_geometry)"
  PX=$((DX + 3 + 8))
  PY=$((DY + 22 + 25))
}
# Closes it with the close box of its caption (the "Close" button may lie under a floating
# toolbar, which stays on top) and waits until it is gone.
close_customise_dialog() {
  local x y w h
  read -r x y w h <<<"$(customise_dialog_geometry)"
  click_at $((x + w - 12)) $((y + 11))
  wait_customise_dialog_gone
}

# The toolbars of the arrangement file $1, a line each: "Name: command command / command".
arrangement_lines() {
  "$TBDATA" to-json "$1" --arrangement | python3 -c '
import json, sys
for t in json.load(sys.stdin)["toolbars"]:
    print(t["Name"] + ": " + " / ".join(" ".join(g) for g in t["Groups"]))'
}
