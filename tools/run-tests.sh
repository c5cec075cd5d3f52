#!/usr/bin/env bash
# Runs the test suite under Wine and Xvfb. Wine's background processes are
# started here, outside ctest, so that they never hold ctest's pipes open.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/wine-env.sh"

if [ -z "${ORBAL_IN_XVFB:-}" ]; then
  export ORBAL_IN_XVFB=1
  exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi

wineserver -w || true
# Canary drive, canary share and the small disk for the file tests.
eval "$("$here/test-volumes.sh" up)"
wineserver -p >/dev/null 2>&1
trap 'wineserver -k >/dev/null 2>&1 || true; wineserver -w || true; "$here/test-volumes.sh" down' EXIT
wine cmd /c exit >/dev/null 2>&1 </dev/null

cd "$ORBAL_BUILD_DIR"
ctest --output-on-failure --timeout "${ORBAL_TEST_TIMEOUT:-600}" "$@"
