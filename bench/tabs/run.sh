#!/usr/bin/env bash
# Runs bench_tabs.exe, which opens windows: as it is where there is a display,
# else under Xvfb. Called by tools/run-bench.sh with the bin folder as $1 and
# the Wine environment set.
set -euo pipefail
bin=${1:?usage: run.sh BIN_FOLDER}
if [ -n "${DISPLAY:-}" ] && [ -z "${ORBAL_IN_XVFB:-}" ]; then
  exec wine "$bin/bench_tabs.exe"
fi
if [ -z "${ORBAL_IN_XVFB:-}" ]; then
  export ORBAL_IN_XVFB=1
  exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi
# A Wine server of its own under this display, so that Wine's desktop process
# ends with the program instead of outliving the display.
wineserver -k >/dev/null 2>&1 || true
wine "$bin/bench_tabs.exe"
wineserver -w
