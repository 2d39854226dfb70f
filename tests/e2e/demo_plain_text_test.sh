#!/usr/bin/env bash
# End-to-end: plain-text documents opened with File > Open and saved with Ctrl+S stay the files
# they were. Saved unchanged, a file whose CR LF pair falls across the control's 4 KiB read chunks,
# a 5 MB file and a file of LF line ends come back byte for byte; an edited file reached through
# a symbolic link is written into the file the link leads to (the link stays), a private file
# keeps its permissions, and a read-only file is not replaced (Save asks for another name).
set -euo pipefail
ROOT=$1 BUILD=$2 TBDATA=${3:-}  # the repository, the win64 build, the native data tool
. "$ROOT/tests/e2e/demo_driver.sh"
e2e_begin

suffix=" - Corvane Kestrel Toolbar SDK Demo"
python3 - "$work" <<'PY'
import os, sys
work = sys.argv[1]
def put(name, data):
    with open(os.path.join(work, name), "wb") as f:
        f.write(data)
put("split.txt", b"a" * 4095 + b"\r\nsecond line\r\n")
lines, size, n = [], 0, 0
while size < 5 * 1024 * 1024:
    line = b"line %d " % n + b"x" * (n * 7 % 150) + b"\r\n"
    lines.append(line)
    size += len(line)
    n += 1
put("big.txt", b"".join(lines))
put("unix.txt", b"first\nsecond\n\nfourth\n")
put("target.txt", b"through the link\r\n")
put("private.txt", b"private words\r\n")
put("locked.txt", b"locked words\r\n")
PY
for f in split big unix; do cp "$work/$f.txt" "$work/$f.orig"; done
ln -s target.txt "$work/link.txt"
chmod 600 "$work/private.txt"
chmod 444 "$work/locked.txt"
cp "$work/locked.txt" "$work/locked.orig"

# A mark that changes whenever the file is written (a new file, or new bytes in the old one).
stamp() { stat -L -c '%i %y' "$1"; }

# Opens a file of the folder through File > Open and waits up to 60 s for its name in the caption.
open_file() { demo_open "$work/$1" && demo_wait_caption "$1" 60; }

# Saves with Ctrl+S and waits up to 60 s for the file to be written.
save_file() {  # name
  local before
  before=$(stamp "$work/$1")
  key ctrl+s
  for _ in $(seq 1 600); do [ "$(stamp "$work/$1")" != "$before" ] && return 0; sleep 0.1; done
  return 1
}

# Puts the caret at the start of the text and types there.
type_at_start() {  # text
  local x y w h
  read -r x y w h <<<"$(geometry "$current$suffix")"
  xdotool mousemove $((x + w / 2)) $((y + h / 2)) click 1
  sleep 0.3
  key ctrl+Home
  xdotool type --delay 30 "$1"
  sleep 0.3
}

demo_start
demo_wait_window "Untitled$suffix"

for f in split big unix; do
  check "$f.txt opens" "open_file $f.txt"
  check "$f.txt is saved" "save_file $f.txt"
  check "$f.txt saved unchanged is byte for byte the file opened" "cmp -s '$work/$f.txt' '$work/$f.orig'"
done
check "nothing is left beside the files" "[ -z \"\$(ls '$work' | grep -v -e '\\.txt\$' -e '\\.orig\$')\" ]"

current=link.txt
check "the link opens" "open_file link.txt"
type_at_start "Edited "
check "the document is saved through the link" "save_file link.txt"
check "the link is still a link to its file" "[ -L '$work/link.txt' ] && [ \"\$(readlink '$work/link.txt')\" = target.txt ]"
check "the file the link leads to holds the edit" "[ \"\$(cat '$work/target.txt')\" = \"\$(printf 'Edited through the link\\r\\n')\" ]"

current=private.txt
check "the private file opens" "open_file private.txt"
type_at_start "More "
check "the private file is saved" "save_file private.txt"
check "it keeps its permissions" "[ \"\$(stat -c %a '$work/private.txt')\" = 600 ]"
check "it holds the edit" "grep -q 'More private words' '$work/private.txt'"

current=locked.txt
check "the read-only file opens" "open_file locked.txt"
type_at_start "Lost "
key ctrl+s
check "saving it asks about another name" "wait_visible 'Confirm'"
demo_screenshot "$BUILD/e2e-plain-text-read-only.png"
key n
sleep 0.5
check "the read-only file is left as it was" "cmp -s '$work/locked.txt' '$work/locked.orig' && [ \"\$(stat -c %a '$work/locked.txt')\" = 444 ]"

key alt+f
wait_visible 'File Menu' || true
key x
check "leaving asks about the changes" "wait_visible 'Confirm'"
key n
check "answering No ends the editor" "demo_wait_exit 30"
exit $fail
