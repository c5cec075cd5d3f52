# Sourced by the tools: the Wine environment every Orbal program runs in.
: "${ORBAL_BUILD_DIR:?}"
export WINEPREFIX=$ORBAL_BUILD_DIR/wineprefix
export WINEARCH=win32
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
# Wine takes the ANSI code page from LANG: C.UTF-8 gives 1252.
export LANG=${ORBAL_LANG:-C.UTF-8}
export LC_ALL=$LANG
