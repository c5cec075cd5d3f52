#!/usr/bin/env bash
# Runs the showcase under Wine; under Xvfb when no display is at hand.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/wine-env.sh"

if [ -z "${DISPLAY:-}" ] && [ -z "${ORBAL_IN_XVFB:-}" ]; then
  export ORBAL_IN_XVFB=1
  exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi
wine "$ORBAL_BUILD_DIR/bin/OrbalDemo.exe" "$@"
wineserver -w
