#!/usr/bin/env bash
# Loopback download benchmark: a 512 MiB file served by nginx on 127.0.0.1,
# fetched three times each, in turn, by curl, by a raw WinINet loop (1 MiB
# reads straight into the file: the platform alone) and by CTiHttpClient with
# resuming off and on (bench_net.exe under Wine), all writing to the same
# disk. Prints the medians, the CPU time of each Wine program and the
# engine's peak memory, then the engine's ratio to curl and, last, its ratio
# to the raw WinINet loop in both modes.
#   bench/net/run.sh BIN_DIR
set -euo pipefail
bin=$1
size_mib=${ORBAL_BENCH_NET_MIB:-512}
runs=${ORBAL_BENCH_NET_RUNS:-3}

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
load() { cut -d' ' -f1 /proc/loadavg; }

declare -A rate cpu
peak=0
loads=()
for i in $(seq "$runs"); do
  loads+=("$(load)")
  rm -f "$work/out/big.bin"
  rate[curl]+="$(curl -s -o "$work/out/big.bin" -w '%{speed_download}' "$url") "
  for mode in raw default resume; do
    rm -f "$work/out/big.bin"
    read -r _ got seconds peak_now cpu_now < <(wine "$bin/bench_net.exe" "$mode" "$url" "Z:${work//\//\\}\\out\\" | tr -d "\r")
    [ "$got" -eq "$bytes" ] || { echo "bench_net $mode: got $got of $bytes bytes" >&2; exit 1; }
    cmp -s "$work/www/big.bin" "$work/out/big.bin" || { echo "bench_net $mode: file differs" >&2; exit 1; }
    rate[$mode]+="$(awk -v b="$bytes" -v s="$seconds" 'BEGIN { printf "%.0f", b / s }') "
    cpu[$mode]+="$cpu_now "
    [ "$mode" != raw ] && [ "$peak_now" -gt "$peak" ] && peak=$peak_now
  done
done
loads+=("$(load)")

med() { printf '%s\n' $1 | median; }
awk -v n="$size_mib" -v r="$runs" -v loads="${loads[*]}" \
    -v c="$(med "${rate[curl]}")" -v w="$(med "${rate[raw]}")" \
    -v d="$(med "${rate[default]}")" -v s="$(med "${rate[resume]}")" \
    -v wc="$(med "${cpu[raw]}")" -v dc="$(med "${cpu[default]}")" -v sc="$(med "${cpu[resume]}")" \
    -v p="$peak" 'BEGIN {
  printf "file: %d MiB over loopback from nginx, median of %d runs each, load average %s\n", n, r, loads
  printf "curl:                     %8.1f MiB/s\n", c / 1048576
  printf "raw WinINet loop:         %8.1f MiB/s, CPU %.2f s\n", w / 1048576, wc
  printf "CTiHttpClient:            %8.1f MiB/s, CPU %.2f s, peak working set %.1f MiB\n", d / 1048576, dc, p / 1048576
  printf "CTiHttpClient, resuming:  %8.1f MiB/s, CPU %.2f s\n", s / 1048576, sc
  printf "ratio (CTiHttpClient / curl): %.2f, resuming %.2f\n", d / c, s / c
  printf "ratio (CTiHttpClient / raw WinINet): %.2f, resuming %.2f (goal >= 0.95)\n", d / w, s / w
}'
