#!/usr/bin/env bash
# tbdesign end to end, with real pointer and key events: the demo's command data, binary and JSON,
# is opened in the customise dialog, a command is added with Ctrl+N and the dialog closed with Save;
# the data written back differs from what it was only by that command (JSON: by one line of text).
# Closing without changes asks nothing and writes nothing; Don't Save leaves the file alone; Cancel
# goes back to editing; Clear Toolbars asks first. A write that fails, a read-only file above all,
# leaves the file as it was and can be tried again or given up; unreadable input and a missing FILE
# are refused with a message and nothing written.
set -euo pipefail
ROOT=$1
BUILD=$2
TBDATA=$3  # the native data tool
. "$ROOT/tests/e2e/demo_driver.sh"

e2e_workdir
exe="$BUILD/tools/tbdesign/tbdesign.exe"
started=()  # every tbdesign started, ended with the check whatever happens
trap 'for p in "${started[@]}"; do kill "$p" 2>/dev/null || true; done; rm -rf "$WORK"' EXIT
wine_prefix_ensure
wine_xvfb_ensure

# Starts tbdesign with the given arguments in the check's folder; its output goes to design.out.
# The dialog opens where a dialog was last closed (the position store in the Wine prefix): it is
# put clear of the demo data's floating toolbars, which stay on top of it, so that no click meant
# for it lands on one of them.
design_start() {
  "$WINE64" reg add 'HKCU\Software/Kobalin/' /v 'uTBEdit position X' /t REG_DWORD /d 620 /f >/dev/null 2>&1 || true
  "$WINE64" reg add 'HKCU\Software/Kobalin/' /v 'uTBEdit position Y' /t REG_DWORD /d 420 /f >/dev/null 2>&1 || true
  "$ROOT/scripts/wine-run" --test "$exe" "$@" >"$WORK/design.out" 2>&1 &
  DEMO_PID=$!
  started+=("$DEMO_PID")
}
# A check that the next steps need: when it fails the check stops (no clicks into other windows).
need_check() {
  if eval "$2"; then echo "ok: $1"; else echo "FAILED: $1 (the next steps need it: stopping)"; exit 1; fi
}
# Waits up to $1 seconds for tbdesign to end; sets CODE to its exit code. One that does not end is
# ended, so that no window of it is left for the next step.
design_wait_exit() {
  CODE=""
  for _ in $(seq 1 $(($1 * 10))); do
    if ! kill -0 "$DEMO_PID" 2>/dev/null; then
      CODE=0
      wait "$DEMO_PID" || CODE=$?
      return 0
    fi
    sleep 0.1
  done
  echo "tbdesign did not end within $1 s" >&2
  demo_screenshot "$BUILD/e2e-tbdesign-not-ended.png"
  kill "$DEMO_PID" 2>/dev/null || true
  wait "$DEMO_PID" 2>/dev/null || true
  return 1
}

# True when tbdesign ended with exit code $1; else shows what it ended with and printed.
exited_with() {
  [ "$CODE" = "$1" ] && return 0
  echo "tbdesign ended with exit code $CODE, printing:" >&2
  cat "$WORK/design.out" >&2
  return 1
}

# The visible windows of the running tbdesign (other programs may share the display) named $1.
own_windows() {
  local w
  for w in $(xdotool search --onlyvisible --name "$1" 2>/dev/null || true); do
    [ "$(xdotool getwindowpid "$w" 2>/dev/null || true)" = "$DEMO_PID" ] && echo "$w"
  done
  return 0
}
window_geometry() { xdotool getwindowgeometry --shell "$1" | awk -F= '/^(X|Y|WIDTH|HEIGHT)=/{printf "%s ", $2}'; }

# The customise dialog: tbdesign's window named "Toolbars" that is wider than any toolbar of that
# name; and its left, top, width and height.
dialog_window() {
  local w
  for w in $(own_windows '^Toolbars$'); do
    read -r _ _ W _ <<<"$(window_geometry "$w")"
    if [ "$W" -gt 300 ]; then echo "$w"; return 0; fi
  done
}
dialog_geometry() {
  local w
  w=$(dialog_window)
  [ -z "$w" ] || window_geometry "$w"
}
wait_dialog() {
  for _ in $(seq 1 100); do [ -n "$(dialog_geometry)" ] && return 0; sleep 0.1; done
  return 1
}
wait_own_count() {  # name count: waits up to 10 s for tbdesign to show $2 windows named exactly $1
  for _ in $(seq 1 100); do [ "$(own_windows "^$1\$" | wc -l)" = "$2" ] && return 0; sleep 0.1; done
  return 1
}
wait_own() {  # name: waits up to 10 s for tbdesign's window named exactly $1
  for _ in $(seq 1 100); do [ -n "$(own_windows "^$1\$")" ] && return 0; sleep 0.1; done
  return 1
}

# In the open dialog: the first category clicked (which makes the dialog active and gives it the
# keys), two down to "Edit Menu", then Ctrl+N. Sets CX, CY to the dialog's client area: its frame
# is 3 pixels wide with a 19-pixel caption; the pages lie at (8, 25) of the client area.
add_command() {
  read -r dx dy _ _ <<<"$(dialog_geometry)"
  CX=$((dx + 3))
  CY=$((dy + 22))
  click_at $((CX + 8 + 6 + 30)) $((CY + 25 + 22 + 8))  # "Menu Bar", the list's first item
  key Down Down
  key ctrl+n
}
close_with_button() { click_at $((CX + 293 + 37)) $((CY + 287 + 12)); }
# The Toolbars page's tab, and its Clear Toolbars button (at (246, 112) of the page).
toolbars_page() { click_at $((CX + 4 + 100)) $((CY + 4 + 10)); }
clear_toolbars_button() { click_at $((CX + 8 + 246 + 53)) $((CY + 25 + 112 + 12)); }

# tbdesign's message boxes are named after it. Waits up to 10 s for one other than $1 (a box
# answered before, which may linger a moment); sets BOX.
wait_box() {
  local w
  BOX=""
  for _ in $(seq 1 100); do
    for w in $(own_windows '^tbdesign$'); do
      [ "$w" != "${1:-}" ] && BOX=$w && return 0
    done
    sleep 0.1
  done
  return 1
}
# Answers the box BOX with a key typed into the display's focus (Return: its default button).
answer_box() {
  xdotool windowfocus --sync "$BOX" 2>/dev/null || true
  key "$1"
}
# The question asked when the dialog closes with changes: waits for it and answers it with $1
# (Return: Yes, saving; n: No, not saving; Escape: Cancel).
answer_save_question() {
  wait_box || return 1
  answer_box "$1"
}
# Still editing: tbdesign runs and its dialog is open, a second after the last answer.
still_editing() { sleep 1; kill -0 "$DEMO_PID" 2>/dev/null && [ -n "$(dialog_geometry)" ]; }

# The difference between two `tbdata to-json` outputs, ignoring the commas that separate elements:
# only lines added, all of them in one place, holding the new command.
only_new_command() {  # original.json edited.json
  sed 's/,$//' "$1" >"$WORK/a.txt"
  sed 's/,$//' "$2" >"$WORK/b.txt"
  diff "$WORK/a.txt" "$WORK/b.txt" >"$WORK/diff.txt" && return 1
  cat "$WORK/diff.txt"
  [ "$(grep -c '^[0-9]' "$WORK/diff.txt")" = 1 ] && ! grep -q '^<' "$WORK/diff.txt" &&
    grep -q '^[0-9]*a[0-9]*,[0-9]*$' "$WORK/diff.txt" && grep -q '^> *"Caption": "New Command"$' "$WORK/diff.txt" &&
    # in the category "Edit Menu"
    awk '/"Name": "Edit Menu"/{f=1} /"Name": "Formatting"/{f=0} f && /"Caption": "New Command"/{found=1} END{exit !found}' "$2"
}

# --- Binary command data ---------------------------------------------------------------------
mkdir bin
cp "$BUILD/resources/demo_commands.bin" bin/commands.bin
"$TBDATA" to-json bin/commands.bin >original.json
design_start bin/commands.bin
need_check "the dialog opens on the binary data" "wait_dialog"
check "the File toolbar floats beside it" "wait_own File"
add_command
demo_screenshot "$BUILD/e2e-tbdesign.png"
close_with_button
need_check "closing with a change asks whether to save it" "wait_box"
demo_screenshot "$BUILD/e2e-tbdesign-save-question.png"
answer_box Return
check "Yes saves and ends tbdesign" "design_wait_exit 30"
check "with exit code 0" "exited_with 0"
"$TBDATA" to-json bin/commands.bin >edited.json
check "the binary data differs only by the new command in Edit Menu" "only_new_command original.json edited.json"
check "and no other file is left beside it" "[ \"\$(ls bin)\" = commands.bin ]"

# --- JSON with its pictures beside it ----------------------------------------------------------
mkdir json
cp "$ROOT/resources/demo/commands.json" "$ROOT"/resources/demo/pictures/*.bmp json/
pictures_before=$(cd json && ls *.bmp | sort | md5sum)
design_start json/commands.json
need_check "the dialog opens on the JSON data" "wait_dialog"
add_command
close_with_button
need_check "closing with a change asks whether to save it" "answer_save_question Return"
check "Yes saves and ends tbdesign" "design_wait_exit 30"
check "with exit code 0" "exited_with 0"
# Written into the text as it was read: one line more, the line before it given its comma.
diff "$ROOT/resources/demo/commands.json" json/commands.json >json-diff.txt || true
check "the JSON text differs only by the new command's line" \
  "[ \"\$(grep -c '^>' json-diff.txt)\" = 2 ] && [ \"\$(grep -c '^<' json-diff.txt)\" = 1 ] &&
   grep -qx '>       {\"Caption\": \"New Command\"}' json-diff.txt"
check "and stays as small" "[ \$(stat -c %s json/commands.json) -lt \$((\$(stat -c %s '$ROOT/resources/demo/commands.json') + 40)) ]"
check "the JSON names its picture files as before" "grep -q '\"File\": \"new.bmp\"' json/commands.json"
check "the picture files are all there, and no other" "[ \"\$(cd json && ls *.bmp | sort | md5sum)\" = '$pictures_before' ]"
check "the JSON compiles with its pictures" "'$TBDATA' from-json json/commands.json -o json.bin"
"$TBDATA" to-json json.bin >edited-json.json
check "the JSON data differs only by the new command in Edit Menu" "only_new_command original.json edited-json.json"

# --- A write that fails ------------------------------------------------------------------------
mkdir failing
cp "$BUILD/resources/demo_commands.bin" failing/commands.bin
design_start failing/commands.bin
need_check "the dialog opens once more" "wait_dialog"
add_command
# The new bytes go to a temporary file beside the data first: a folder of that name stops them.
mkdir failing/commands.bin.tmp
close_with_button
need_check "closing asks whether to save" "answer_save_question Return"
question=$BOX
need_check "a failed write is shown" "wait_box $question"
demo_screenshot "$BUILD/e2e-tbdesign-write-failure.png"
check "and leaves the file as it was" "cmp -s failing/commands.bin '$BUILD/resources/demo_commands.bin'"
rmdir failing/commands.bin.tmp
answer_box Return  # Retry
check "Retry writes it and ends tbdesign" "design_wait_exit 30"
check "with exit code 0" "exited_with 0"
"$TBDATA" to-json failing/commands.bin >edited-failing.json
check "the data written on Retry has the new command" "only_new_command original.json edited-failing.json"

# --- A read-only file ------------------------------------------------------------------------------
# Refused with the reason before anything is written; Cancel goes back to editing, and Don't Save
# then ends tbdesign with the file as it was, still read-only.
mkdir readonly
cp "$BUILD/resources/demo_commands.bin" readonly/commands.bin
chmod a-w readonly/commands.bin
design_start readonly/commands.bin
need_check "the dialog opens on a read-only file" "wait_dialog"
add_command
close_with_button
need_check "closing asks whether to save" "answer_save_question Return"
question=$BOX
need_check "the refusal is shown" "wait_box $question"
demo_screenshot "$BUILD/e2e-tbdesign-read-only.png"
check "with the reason" "grep -q 'commands.bin: the file is read-only: nothing was written' design.out"
check "and nothing written" "cmp -s readonly/commands.bin '$BUILD/resources/demo_commands.bin' && [ \"\$(ls readonly)\" = commands.bin ]"
check "the file is still read-only" "[ \"\$(stat -c %a readonly/commands.bin)\" = 444 ]"
answer_box Escape  # Cancel
check "Cancel goes back to editing" "still_editing"
close_with_button
need_check "closing asks again" "answer_save_question n"
check "Don't Save ends tbdesign" "design_wait_exit 30"
check "with exit code 1 (the changes are not written)" "exited_with 1"
check "and the file is as it was, still read-only" \
  "cmp -s readonly/commands.bin '$BUILD/resources/demo_commands.bin' && [ \"\$(stat -c %a readonly/commands.bin)\" = 444 ]"

# --- Leaving without saving ---------------------------------------------------------------------
mkdir leave
cp "$BUILD/resources/demo_commands.bin" leave/commands.bin
touch -d '2001-01-01 00:00' leave/commands.bin
design_start leave/commands.bin
need_check "the dialog opens" "wait_dialog"
read -r dx dy _ _ <<<"$(dialog_geometry)"
CX=$((dx + 3)) CY=$((dy + 22))
close_with_button
check "closing without a change asks nothing and ends tbdesign" "design_wait_exit 30"
check "with exit code 0" "exited_with 0"
check "and writes nothing" "[ \"\$(stat -c %Y leave/commands.bin)\" = \"\$(date -d '2001-01-01 00:00' +%s)\" ]"

design_start leave/commands.bin
need_check "the dialog opens once more" "wait_dialog"
add_command
close_with_button
need_check "closing with a change asks" "answer_save_question Escape"
check "Cancel goes back to editing" "still_editing"
toolbars_page
clear_toolbars_button
check "Clear Toolbars asks first" "wait_own_count Toolbars 2"
demo_screenshot "$BUILD/e2e-tbdesign-clear-question.png"
key n
check "No leaves the toolbars" "wait_own_count Toolbars 1 && [ -n \"\$(own_windows '^File\$')\" ]"
close_with_button
need_check "closing asks again" "answer_save_question n"
check "Don't Save ends tbdesign" "design_wait_exit 30"
check "with exit code 1 (the changes are not written)" "exited_with 1"
check "and the file is as it was" \
  "cmp -s leave/commands.bin '$BUILD/resources/demo_commands.bin' && [ \"\$(stat -c %Y leave/commands.bin)\" = \"\$(date -d '2001-01-01 00:00' +%s)\" ]"

# --- Refusals ------------------------------------------------------------------------------------
check "tbdata to-json refuses JSON text, saying so" \
  "! '$TBDATA' to-json json/commands.json >to-json.out 2>to-json.err && [ ! -s to-json.out ] &&
   grep -q 'json/commands.json: the file holds JSON text, not binary command data' to-json.err"
head -c 5000 "$BUILD/resources/demo_commands.bin" >cut.bin
cp cut.bin cut-before.bin
design_start cut.bin
check "data cut short is refused" "design_wait_exit 30 && exited_with 1"
check "with a message" "grep -q 'cut.bin: .*cut short' design.out"
check "and nothing written" "cmp -s cut.bin cut-before.bin && [ ! -e cut.bin.tmp ]"
design_start
check "no FILE is a usage error" "design_wait_exit 30 && exited_with 2 && grep -q 'usage: tbdesign FILE' design.out"
design_start missing.bin
check "a missing FILE is named" "design_wait_exit 30 && exited_with 2 && grep -q 'missing.bin: there is no such file' design.out"
check "every tbdesign started has ended" "! kill -0 ${started[*]} 2>/dev/null"
exit $fail
