#!/usr/bin/env bash
# Runs the skin benchmark on a display: under Xvfb when there is none.
# Called by tools/run-bench.sh with the bin folder as $1 and the Wine
# environment set.
set -euo pipefail
bin=${1:?usage: run.sh BIN_FOLDER}
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1024x768x24" wine "$bin/bench_skin.exe"
fi
wine "$bin/bench_skin.exe"
