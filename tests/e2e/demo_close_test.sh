#!/usr/bin/env bash
# End-to-end: start the editor, close it with Alt+F4 from outside, then find the trace log of the
# load and the arrangement file the close wrote.
set -euo pipefail
ROOT=$1 BUILD=$2 TBDATA=${3:-}  # the repository, the win64 build, the native data tool
. "$ROOT/tests/e2e/demo_driver.sh"
e2e_begin

log="$WINEPREFIX/drive_c/LOG.TXT"
rm -f "$log"

demo_start
demo_wait_window "Untitled - Corvane Kestrel Toolbar SDK Demo"
demo_screenshot "$work/started.png"
demo_close
demo_wait_exit 30

check "the trace log exists" "[ -f '$log' ]"
check "the log starts with the load of the main form" \
  "head -n 1 '$log' | tr -d '\r' | grep -qx \"Reading Toolbar data for form 'Corvane Kestrel Toolbar SDK Demo'\""
check "the log has the catalogue and toolbar lines" \
  "tr -d '\r' <'$log' | grep -qx 'Cats.ReadData out' && tr -d '\r' <'$log' | grep -qx 'Toolbars.ReadData out: Toolbar count: 10'"
check "the close wrote save.tb" "[ -s '$work/save.tb' ]"
check "save.tb holds the ten toolbars" \
  "[ \"\$('$TBDATA' to-json '$work/save.tb' --arrangement | grep -c '\"Name\"')\" = 10 ]"
exit $fail
