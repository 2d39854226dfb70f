#!/usr/bin/env bash
# End-to-end: an arrangement file of more toolbars than a person arranges (10,010 shown ones, which
# would take the start many minutes) is refused as damaged at once: the start shows the usual
# message, keeps the file aside as save.tb.bad, and goes on with the default toolbars; the close
# writes the default arrangement back.
set -euo pipefail
ROOT=$1 BUILD=$2 TBDATA=${3:-}  # the repository, the win64 build, the native data tool
. "$ROOT/tests/e2e/demo_driver.sh"
e2e_begin

box='Pellacore SDK Demo 0.9'  # the program's title, the caption of its plain messages

# The arrangement the editor writes when it is first closed, grown by 10,000 shown copies of its
# File toolbar.
demo_start
demo_wait_window "$title"
demo_quit 30
"$TBDATA" to-json "$work/save.tb" --arrangement >"$work/first.json"
python3 - "$work/first.json" "$work/many.json" <<'PY'
import copy, json, sys
data = json.load(open(sys.argv[1]))
file_bar = [t for t in data["toolbars"] if t["Name"] == "File"][0]
for n in range(10000):
    t = copy.deepcopy(file_bar)
    t["Name"] = "File %d" % n
    t["Visible"] = True
    t.pop("DockNo", None)
    t["Left"], t["Top"] = 40 + n % 40 * 10, 40 + n % 30 * 10
    data["toolbars"].append(t)
json.dump(data, open(sys.argv[2], "w"))
PY
"$TBDATA" from-json "$work/many.json" -o "$work/save.tb"
cp "$work/save.tb" "$work/many.tb"

demo_start
message_within() {  # seconds
  for _ in $(seq 1 $(($1 * 10))); do [ -n "$(geometry "$box")" ] && return 0; sleep 0.1; done
  return 1
}
check "the start tells of a damaged file within 30 s" "message_within 30"
[ "$fail" = 0 ] || exit 1  # the start hangs: nothing more to check
demo_screenshot "$BUILD/e2e-arrangement-limits.png"
w=$(xdotool search --onlyvisible --name "^$box\$" 2>/dev/null | head -n 1 || true)
[ -z "$w" ] || xdotool windowfocus --sync "$w" 2>/dev/null || true
xdotool key --clearmodifiers Return 2>/dev/null || true
xdotool keyup Return 2>/dev/null || true
check "the editor then starts" "demo_wait_window '$title'"
check "the file was kept aside as save.tb.bad" "cmp -s '$work/many.tb' '$work/save.tb.bad'"
check "the default toolbars are shown" "wait_visible 'Menu Bar' && wait_visible 'File'"
check "no copy of the File toolbar is shown" "[ -z \"\$(geometry 'File 0')\" ]"
demo_quit 30
check "the close wrote the default arrangement" "[ -s '$work/save.tb' ] && [ \$(stat -c %s '$work/save.tb') -lt 100000 ]"
exit $fail
