#!/usr/bin/env bash
# Registers the test spreadsheet driver where Wine programs look for it:
#   - the host's odbcinst.ini, read by unixODBC when a program connects;
#   - the Wine prefix's ODBC registry keys, read by SQLGetInstalledDrivers.
# Usage: register.sh BUILD_DIR DRIVER_NAME DRIVER_LIBRARY
# Idempotent: an entry already in place is left as it is.
set -euo pipefail
build=$1 name=$2 driver=$3
here=$(cd "$(dirname "$0")" && pwd)
export ORBAL_BUILD_DIR=$build
. "$here/../../tools/wine-env.sh"

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

[ -f "$driver" ] || { echo "register: $driver has not been built" >&2; exit 1; }

if ! odbcinst -q -d -n "$name" 2>/dev/null | grep -qxF "Driver=$driver"; then
  template=$(mktemp)
  trap 'rm -f "$template"' EXIT
  printf '[%s]\nDescription=Orbal test spreadsheet driver\nDriver=%s\n' "$name" "$driver" >"$template"
  as_root odbcinst -i -d -f "$template" >/dev/null
fi

key='HKLM\Software\ODBC\ODBCINST.INI'
windows_path="Z:${driver//\//\\}"
wine reg add "$key\\ODBC Drivers" /v "$name" /t REG_SZ /d Installed /f >/dev/null 2>&1
wine reg add "$key\\$name" /v Driver /t REG_SZ /d "$windows_path" /f >/dev/null 2>&1
wine reg add "$key\\$name" /v Setup /t REG_SZ /d "$windows_path" /f >/dev/null 2>&1
echo "register: '$name' -> $driver"
