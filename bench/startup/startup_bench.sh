#!/usr/bin/env bash
# Start-up and close benchmark: the demo editor against the plain editor made of the system's
# own controls, both started under Wine in the same prefix, session and virtual display.
#
#   bench/startup/startup_bench.sh [--rounds N | --quick] [--trace] [--settle MS]
#                                  [--probe PATH] [--baseline EXE] [--demo EXE]
#                                  [--data commands|hidden|shown]
#
# --data KIND times the demo started with a large arrangement (save.tb) against the demo started
# with its own data, in the same run: `commands` adds 50 toolbars of 20 commands (10 shown),
# `hidden` 10,000 hidden toolbars, `shown` 1,000 shown ones (bench/startup/arrangement_maker.cpp).
#
# Defaults: the probe of build/native, the programs of build/win64, 12 rounds. WINE_PREFIX_DIR
# chooses the prefix (and with it the virtual display) as for scripts/wine-run. Exits non-zero
# only when a program does not start, paint or end; never on timing.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
# shellcheck source=../../scripts/wine-common
. "$ROOT/scripts/wine-common"

probe="$ROOT/build/native/bench/startup/startup_probe"
baseline="$ROOT/build/win64/bench/native_editor/native_editor.exe"
demo="$ROOT/build/win64/demo/kestrel_demo.exe"
maker="$ROOT/build/native/bench/startup/startup_arrangement"
commands="$ROOT/build/win64/resources/demo_commands.bin"
data=""
pass=()
while [ $# -gt 0 ]; do
  case "$1" in
    --probe) probe=$2; shift 2 ;;
    --baseline) baseline=$2; shift 2 ;;
    --demo) demo=$2; shift 2 ;;
    --data) data=$2; shift 2 ;;
    --commands) commands=$2; shift 2 ;;
    --quick | --trace) pass+=("$1"); shift ;;
    --rounds | --settle | --warmup) pass+=("$1" "$2"); shift 2 ;;
    *) echo "usage: startup_bench.sh [--rounds N | --quick] [--trace] [--settle MS] [--warmup N]" \
            "[--probe PATH] [--baseline EXE] [--demo EXE] [--data commands|hidden|shown]" >&2; exit 2 ;;
  esac
done
for f in "$probe" "$baseline" "$demo"; do
  [ -e "$f" ] || { echo "startup_bench: $f is missing (build it: scripts/build)" >&2; exit 1; }
done
# The programs start in folders of their own: their paths must not depend on this one.
probe=$(readlink -f "$probe") baseline=$(readlink -f "$baseline") demo=$(readlink -f "$demo")

wine_require
wine_prefix_ensure
wine_xvfb_ensure
export DISPLAY=":$XVFB_DISPLAY"
wine_server_ensure

# The programs run in folders of their own (the demo keeps its arrangement, save.tb, there).
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if [ -n "$data" ]; then
  # The demo with its own data is the baseline; the other start gets the large arrangement.
  "$maker" "$commands" "$work/save-$data.tb" "$data"
  title="Untitled - Corvane Kestrel Toolbar SDK Demo" about="Pellacore Kestrel SDK Demo"
  pass+=(--baseline-title "$title" --baseline-about "$about" --demo-arrangement "$work/save-$data.tb")
  baseline=$demo
fi
"$probe" --wine "$WINE64" --workdir "$work" \
  --baseline "$baseline" --demo "$demo" ${pass[@]+"${pass[@]}"}
