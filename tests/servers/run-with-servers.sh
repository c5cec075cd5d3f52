#!/usr/bin/env bash
# Runs a test program under Wine with the loopback test servers around it:
# two scripted HTTP servers, an FTP server and a throttled FTP server, each on
# 127.0.0.1 and a free port, each bounded in time. The servers' folder is
# handed to the program as ORBAL_NET_DIR (a Windows path); the ports as
# ORBAL_HTTP_PORT, ORBAL_HTTP2_PORT, ORBAL_FTP_PORT and ORBAL_FTP_SLOW_PORT.
# With ORBAL_NET_NARROW_FILTER set, the tests it names run a second time
# under the Chinese ANSI code page.
#   run-with-servers.sh PROGRAM.exe [arguments]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
program=$1; shift
lifetime=${ORBAL_SERVER_LIFETIME:-600}

work=$(mktemp -d /tmp/orbal-net.XXXXXX)
mkdir -p "$work/ftproot" "$work/ftpslow"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

/usr/bin/python3 "$here/http_server.py" --dir "$work" --lifetime "$lifetime" & pids+=($!)
/usr/bin/python3 "$here/http_server.py" --dir "$work" --name http2 --lifetime "$lifetime" & pids+=($!)
/usr/bin/python3 "$here/ftp_server.py" --dir "$work" --root "$work/ftproot" --name ftp \
  --lifetime "$lifetime" & pids+=($!)
/usr/bin/python3 "$here/ftp_server.py" --dir "$work" --root "$work/ftpslow" --name ftpslow \
  --throttle 65536 --lifetime "$lifetime" & pids+=($!)

for f in http.port http2.port ftp.port ftpslow.port; do
  for _ in $(seq 100); do [ -s "$work/$f" ] && break; sleep 0.1; done
  [ -s "$work/$f" ] || { echo "run-with-servers: $f did not appear" >&2; exit 1; }
done

export ORBAL_HTTP_PORT=$(cat "$work/http.port")
export ORBAL_HTTP2_PORT=$(cat "$work/http2.port")
export ORBAL_FTP_PORT=$(cat "$work/ftp.port")
export ORBAL_FTP_SLOW_PORT=$(cat "$work/ftpslow.port")
export ORBAL_NET_DIR="Z:${work//\//\\}"
export ORBAL_NET_PASSWORD=secret

set +e
timeout "$lifetime" wine "$program" "$@"
rc=$?
# The narrow-text tests once more under the Chinese code page (936).
if [ $rc -eq 0 ] && [ -n "${ORBAL_NET_NARROW_FILTER:-}" ]; then
  LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8 ORBAL_EXPECT_ACP=936 \
    timeout "$lifetime" wine "$program" --gtest_filter="$ORBAL_NET_NARROW_FILTER" "$@"
  rc=$?
fi
set -e
exit $rc
