#!/usr/bin/env bash
# Runs bench_controls under Wine with a display: the tooltip and the hovered
# hyperlink are real windows. Called by tools/run-bench.sh with the bin folder
# as $1 and the Wine environment set; where there is no display it runs under
# Xvfb.
set -euo pipefail
bin=${1:?usage: run.sh BIN_FOLDER}
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1024x768x24" wine "$bin/bench_controls.exe"
fi
wine "$bin/bench_controls.exe"
