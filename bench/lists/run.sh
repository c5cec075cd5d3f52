#!/usr/bin/env bash
# Windows need a display: bench_lists.exe runs under Xvfb. Its report goes
# through a file: Wine's desktop process, which outlives the run and notices
# the display going away, must hold no pipe of ours.
#   bench/lists/run.sh BIN_DIR
set -euo pipefail
out=$(mktemp /tmp/orbal-bench-lists.XXXXXX)
trap 'rm -f "$out"' EXIT
status=0
xvfb-run -a -s "-screen 0 1024x768x24" wine "$1/bench_lists.exe" >"$out" 2>/dev/null || status=$?
tr -d '\r' <"$out"
exit $status
