#!/usr/bin/env bash
# Loopback download benchmark: a 512 MiB file served by nginx on 127.0.0.1,
# fetched three times each by curl and by CTiHttpClient (bench_net.exe under
# Wine), both writing to the same disk. Prints the medians, the engine's peak
# memory and, last, the ratio of the engine's throughput to curl's.
#   bench/net/run.sh BIN_DIR
set -euo pipefail
bin=$1
size_mib=${ORBAL_BENCH_NET_MIB:-512}
runs=3

work=$(mktemp -d /tmp/orbal-bench-net.XXXXXX)
nginx_pid=
cleanup() {
  [ -n "$nginx_pid" ] && kill "$nginx_pid" 2>/dev/null || true
  [ -n "$nginx_pid" ] && wait "$nginx_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

mkdir -p "$work/www" "$work/tmp" "$work/out"
head -c $((size_mib * 1024 * 1024)) /dev/urandom > "$work/www/big.bin"
port=$(/usr/bin/python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
cat > "$work/nginx.conf" <<CONF
daemon off;
master_process off;
worker_processes 1;
pid $work/nginx.pid;
error_log $work/error.log;
events { worker_connections 64; }
http {
  access_log off;
  sendfile on;
  tcp_nopush on;
  client_body_temp_path $work/tmp;
  proxy_temp_path $work/tmp;
  fastcgi_temp_path $work/tmp;
  uwsgi_temp_path $work/tmp;
  scgi_temp_path $work/tmp;
  server {
    listen 127.0.0.1:$port;
    root $work/www;
  }
}
CONF
/usr/sbin/nginx -c "$work/nginx.conf" -p "$work" & nginx_pid=$!
for _ in $(seq 50); do curl -s -o /dev/null "http://127.0.0.1:$port/" && break; sleep 0.1; done

url="http://127.0.0.1:$port/big.bin"
bytes=$((size_mib * 1024 * 1024))
median() { sort -g | sed -n "$(( (runs + 1) / 2 ))p"; }

curl_rates=()
orbal_rates=()
peak=0
for i in $(seq $runs); do
  rm -f "$work/out/big.bin"
  curl_rates+=("$(curl -s -o "$work/out/big.bin" -w '%{speed_download}' "$url")")
  rm -f "$work/out/big.bin"
  read -r _ got seconds peak_now < <(wine "$bin/bench_net.exe" "$url" "Z:${work//\//\\}\\out\\" | tr -d "\r")
  [ "$got" -eq "$bytes" ] || { echo "bench_net: got $got of $bytes bytes" >&2; exit 1; }
  cmp -s "$work/www/big.bin" "$work/out/big.bin" || { echo "bench_net: file differs" >&2; exit 1; }
  orbal_rates+=("$(awk -v b="$bytes" -v s="$seconds" 'BEGIN { printf "%.0f", b / s }')")
  [ "$peak_now" -gt "$peak" ] && peak=$peak_now
done

curl_median=$(printf '%s\n' "${curl_rates[@]}" | median)
orbal_median=$(printf '%s\n' "${orbal_rates[@]}" | median)
awk -v c="$curl_median" -v o="$orbal_median" -v p="$peak" -v n="$size_mib" 'BEGIN {
  printf "file: %d MiB over loopback from nginx, median of 3 runs each\n", n
  printf "curl:          %8.1f MiB/s\n", c / 1048576
  printf "CTiHttpClient: %8.1f MiB/s, peak working set %.1f MiB\n", o / 1048576, p / 1048576
  printf "ratio (CTiHttpClient / curl): %.2f\n", o / c
}'
