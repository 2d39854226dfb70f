#!/usr/bin/env bash
# End-to-end: "Grüße Привет Γειά 你好" put into the editor is saved as plain text in UTF-8 under a
# file name in Cyrillic; the file opened again through File > Open and saved is the same bytes; a
# file of the system code page that gets Cyrillic text is saved as UTF-8 only when the user agrees.
# The text goes in by the clipboard: keys typed into the virtual display reach Wine only for the
# characters of its keyboard layout (tests/e2e/clipboard.cpp sets the clipboard from a file).
set -euo pipefail
ROOT=$1 BUILD=$2 TBDATA=${3:-}  # the repository, the win64 build, the native data tool
. "$ROOT/tests/e2e/demo_driver.sh"
e2e_begin

clipboard_exe="$BUILD/tests/ui/e2e_clipboard.exe"
# Puts the UTF-8 text $1 on the clipboard.
clip() {
  printf '%s' "$1" >"$work/clip.utf8"
  "$ROOT/scripts/wine-run" --test "$clipboard_exe" "Z:${work//\//\\}\\clip.utf8" >/dev/null 2>&1
}
# The Windows form of a path of the work folder.
win_path() { printf 'Z:%s' "${1//\//\\}"; }
# A mark that changes whenever the file is written.
stamp() { stat -L -c '%i %y %s' "$1" 2>/dev/null || true; }
# Waits up to 10 s for the file $1 to be written after its mark was $2.
wait_written() {
  for _ in $(seq 1 100); do [ "$(stamp "$1")" != "$2" ] && [ -s "$1" ] && return 0; sleep 0.1; done
  return 1
}
# Clicks into the middle of the editor's text.
click_text() {
  local x y w h
  read -r x y w h <<<"$(xdotool getwindowgeometry --shell "$DEMO_WINDOW" | awk -F= '/^(X|Y|WIDTH|HEIGHT)=/{printf "%s ", $2}')"
  xdotool mousemove $((x + w / 2)) $((y + h / 2)) click 1
  sleep 0.3
}

text='Grüße Привет Γειά 你好'
printf '%s' "$text" >"$work/expected.txt"
name="$work/Привет.txt"

demo_start
demo_wait_window "$title"
click_text
check "the text goes on the clipboard" "clip '$text'"
key ctrl+v
sleep 0.5
demo_screenshot "$BUILD/e2e-unicode-text.png"

key ctrl+s
check "Ctrl+S asks for a file name" "wait_visible 'Save As'"
check "the Cyrillic file name goes on the clipboard" "clip '$(win_path "$name")'"
key ctrl+v Return
check "the document is saved under its Cyrillic name" "wait_written '$name' ''"
check "the file holds the text in UTF-8, without a mark" "cmp -s '$name' '$work/expected.txt'"
cp "$name" "$work/saved.orig"

# File > Open, the name pasted into the dialog.
key alt+f
wait_visible 'File Menu' || true
key o
check "File > Open asks for a file" "wait_visible 'Open'"
clip "$(win_path "$name")"
key ctrl+v Return
check "the dialog goes" "wait_gone 'Open'"
sleep 1
demo_screenshot "$BUILD/e2e-unicode-text-reopened.png"
before=$(stamp "$name")
key ctrl+s
check "the reopened document is saved" "wait_written '$name' '$before'"
check "saved again it is the same bytes" "cmp -s '$name' '$work/saved.orig'"

# A file of the system code page (Windows-1252) that gets text the code page lacks.
printf 'Gr\xfc\xdfe\r\n' >"$work/ansi.txt"
demo_open "$work/ansi.txt"
check "the code-page file opens" "demo_wait_caption ansi.txt 30"
click_text
key ctrl+End
clip ' Привет'
key ctrl+v
before=$(stamp "$work/ansi.txt")
key ctrl+s
check "saving asks about UTF-8" "wait_visible 'Confirm'"
demo_screenshot "$BUILD/e2e-unicode-text-ask.png"
key Escape
sleep 0.5
check "cancelled, the file is as it was" "[ \"\$(stamp '$work/ansi.txt')\" = '$before' ] && cmp -s '$work/ansi.txt' <(printf 'Gr\\xfc\\xdfe\\r\\n')"
key ctrl+s
check "saving asks again" "wait_visible 'Confirm'"
key Return
check "agreed, the file is written" "wait_written '$work/ansi.txt' '$before'"
check "in UTF-8 with the new text" "cmp -s '$work/ansi.txt' <(printf 'Gr\\xc3\\xbc\\xc3\\x9fe\\r\\n \\xd0\\x9f\\xd1\\x80\\xd0\\xb8\\xd0\\xb2\\xd0\\xb5\\xd1\\x82')"

demo_quit 30 || true
exit $fail
