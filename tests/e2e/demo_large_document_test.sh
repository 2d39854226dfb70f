#!/usr/bin/env bash
# End-to-end: a 5 MB document does not hold the editor up once it is open. File > Open of a small
# file after it, File > New after it and closing the editor with it each take seconds, not minutes,
# and the editor answers the keyboard after each.
set -euo pipefail
ROOT=$1 BUILD=$2 TBDATA=${3:-}  # the repository, the win64 build, the native data tool
. "$ROOT/tests/e2e/demo_driver.sh"
e2e_begin

suffix=" - Corvane Kestrel Toolbar SDK Demo"
python3 - "$work" <<'PY'
import os, sys
work = sys.argv[1]
with open(os.path.join(work, "big.txt"), "wb") as f:
    n, size = 0, 0
    while size < 5 * 1024 * 1024:
        line = b"line %d of the long document, with some words after it\r\n" % n
        f.write(line)
        size += len(line)
        n += 1
with open(os.path.join(work, "small.txt"), "wb") as f:
    f.write(b"a small file\r\n")
PY

# The editor answers: Alt+F drops the File menu, Escape closes it again.
answers() {
  key alt+f
  wait_visible 'File Menu' || return 1
  key Escape
  key Escape
}

demo_start
demo_wait_window "Untitled$suffix"

demo_open "$work/big.txt"
check "the 5 MB document opens" "demo_wait_caption big.txt 60"
demo_open "$work/small.txt"
check "a small file opened after it replaces it within 20 s" "demo_wait_caption small.txt 20"
check "the editor answers after the Open" "answers"

demo_open "$work/big.txt"
check "the 5 MB document opens again" "demo_wait_caption big.txt 60"
key ctrl+n
check "New after it empties the editor within 20 s" "demo_wait_caption Untitled 20"
check "the editor answers after the New" "answers"
demo_screenshot "$BUILD/e2e-large-document-new.png"

demo_open "$work/big.txt"
check "the 5 MB document opens a third time" "demo_wait_caption big.txt 60"
DEMO_WINDOW=$(xdotool search --onlyvisible --name "^big.txt$suffix\$" | head -n 1)
check "closing the editor with it ends the program within 20 s" "demo_quit 20"
exit $fail
