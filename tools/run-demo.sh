#!/usr/bin/env bash
# Runs the showcase under Wine. Where there is a display it opens
# interactively; where there is none it runs under Xvfb, writes a PNG
# screenshot of each page into the build's gallery/ folder, prints where they
# are and exits.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/wine-env.sh"
demo=$ORBAL_BUILD_DIR/bin/OrbalDemo.exe

if [ -n "${DISPLAY:-}" ] && [ -z "${ORBAL_IN_XVFB:-}" ]; then
  wine "$demo" "$@"
  wineserver -w
  exit 0
fi

if [ -z "${ORBAL_IN_XVFB:-}" ]; then
  export ORBAL_IN_XVFB=1
  exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi

gallery=$ORBAL_BUILD_DIR/gallery
rm -rf "$gallery"
mkdir -p "$gallery"
status=0
wine "$demo" --gallery "$(winepath -w "$gallery" 2>/dev/null)" || status=$?
wineserver -w
if [ "$status" -ne 0 ]; then
  echo "demo: the showcase could not write its screenshots (exit code $status)" >&2
  exit "$status"
fi
shopt -s nullglob
for bmp in "$gallery"/*.bmp; do
  convert "$bmp" "${bmp%.bmp}.png"
  rm -f "$bmp"
done
pngs=("$gallery"/*.png)
if [ ${#pngs[@]} -eq 0 ]; then
  echo "demo: no screenshots were written" >&2
  exit 1
fi
echo "Screenshots of the showcase, one per page:"
printf '  %s\n' "${pngs[@]}"
