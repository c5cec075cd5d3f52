#!/usr/bin/env bash
# Creates the private Wine prefix once, with the settings the tests rely on:
# unmanaged, undecorated windows (no 2 s stall on hide), Wine's own fonts in
# the prefix (Tahoma for dialogs, Marlett for caption glyphs: Wine does not
# find them where the fonts-wine package puts them), Arial mapped to
# Liberation Sans, a CJK font, and no debugger for a program that crashes (it
# ends at once with its exception instead of waiting in winedbg for the test
# run's time-out).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/wine-env.sh"

stamp=$WINEPREFIX/.orbal-prefix-v3
[ -f "$stamp" ] && exit 0

rm -rf "$WINEPREFIX"
echo "prefix: creating $WINEPREFIX"
wineboot -i >/dev/null 2>&1
wineserver -w

reg() { wine reg add "$@" /f >/dev/null 2>&1; }
reg 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N
reg 'HKCU\Software\Wine\X11 Driver' /v Decorated /t REG_SZ /d N
reg 'HKCU\Software\Wine\Fonts\Replacements' /v Arial /t REG_SZ /d 'Liberation Sans'
reg 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /v Debugger /t REG_SZ /d false
fonts=$WINEPREFIX/drive_c/windows/Fonts
mkdir -p "$fonts"
cp -f /usr/share/wine/fonts/tahoma*.ttf /usr/share/wine/fonts/marlett.ttf "$fonts/"
for f in /usr/share/fonts/truetype/wqy/wqy-microhei.ttc; do
  [ -f "$f" ] && cp -f "$f" "$fonts/"
done
wineserver -w
touch "$stamp"
