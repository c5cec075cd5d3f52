#!/usr/bin/env bash
# The session commands of CTiSysCmd (LogoutComputer, ResetComputer,
# CloseComputer) end every process of a Wine prefix, so they run here in a
# prefix made for this test alone and removed afterwards; the prefix the other
# tests use is only watched. Usage: session_commands.sh <bin folder> <prefix>
#
# For each command: a sentinel process sleeps in the throw-away prefix, another
# process runs the command text through CTiSysCmd::ExecCommand, and the script
# reports what the call did there: whether the sentinel ended, what the caller
# returned, and whether the prefix went through a restart (its start-up
# entries ran). A sentinel in the shared prefix must live through all three.
set -uo pipefail
bin=$1
prefix=$2
child=$bin/syscmd_child.exe
failures=0

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Waits up to $2 tenths of a second for process $1 to end; true when it did.
ended_within() {
  for _ in $(seq 1 "$2"); do
    kill -0 "$1" 2>/dev/null || return 0
    sleep 0.1
  done
  ! kill -0 "$1" 2>/dev/null
}

# --- a sentinel in the shared prefix (the one the test runner set up) --------
shared_sentinel=""
if [ -n "${WINEPREFIX:-}" ] && [ "$WINEPREFIX" != "$prefix" ]; then
  wine "$child" sleep 600000 >/dev/null 2>&1 &
  shared_sentinel=$!
fi

# --- the throw-away prefix ---------------------------------------------------
export WINEPREFIX=$prefix WINEARCH=win32 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
cleanup() {
  WINEPREFIX=$prefix wineserver -k >/dev/null 2>&1 || true
  rm -rf "$prefix"
  [ -n "$shared_sentinel" ] && kill "$shared_sentinel" 2>/dev/null
}
trap cleanup EXIT
rm -rf "$prefix"
wineboot -i >/dev/null 2>&1
wineserver -w
markers=$prefix/drive_c/orbal-markers
mkdir -p "$markers"

run_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Run'
# expected: command word, whether the prefix restarts
for row in "LogoutComputer no" "ResetComputer yes" "CloseComputer no"; do
  set -- $row
  word=$1 restarts=$2
  rm -f "$markers"/*
  # A start-up entry of the prefix: it runs when the prefix starts again.
  wine reg add "$run_key" /v OrbalSessionTest /t REG_SZ /f \
       /d "\"$(winepath -w "$child")\" touch C:\\orbal-markers\\started $word" >/dev/null 2>&1
  wine "$child" sleep 600000 >/dev/null 2>&1 &
  sentinel=$!
  sleep 1
  kill -0 "$sentinel" 2>/dev/null || fail "$word: the sentinel did not start"

  output=$(timeout 60 wine "$child" exec "$word" 2>/dev/null | tr -d '\r')
  caller=$?
  sentinel_ended=no
  ended_within "$sentinel" 100 && sentinel_ended=yes
  restarted=no
  for _ in $(seq 1 50); do
    [ -f "$markers/started" ] && { restarted=yes; break; }
    sleep 0.1
  done
  echo "$word: caller printed [$(echo $output)] exit $caller; sentinel ended: $sentinel_ended; prefix restarted: $restarted"

  [ "$sentinel_ended" = yes ] || fail "$word: the sentinel in the prefix still runs"
  echo "$output" | grep -q '^calling$' || fail "$word: the caller did not run the command"
  # Wine's session end spares the process that asked for it: it sees the result.
  echo "$output" | grep -q '^returned 1$' || fail "$word: ExecCommand did not report success"
  [ "$restarted" = "$restarts" ] || fail "$word: prefix restarted: $restarted, expected $restarts"
  wait "$sentinel" 2>/dev/null
  wineserver -w
done

if [ -n "$shared_sentinel" ]; then
  if kill -0 "$shared_sentinel" 2>/dev/null; then
    echo "shared prefix: its sentinel still runs"
  else
    fail "the sentinel in the shared prefix ended"
  fi
fi
[ "$failures" -eq 0 ] && echo "session commands: all as expected"
exit $((failures > 0))
