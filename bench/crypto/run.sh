#!/usr/bin/env bash
# Measures Orbal's MD5 and DES against `openssl speed` on this machine in the
# same run and prints the ratios. Called by tools/run-bench.sh with the bin
# folder as $1 and the Wine environment set.
set -euo pipefail
bin=${1:?usage: run.sh BIN_FOLDER}
runs=3

# Median of openssl's throughput (bytes per second) for 16 KiB blocks.
openssl_rate() {
  local rates=()
  for _ in $(seq $runs); do
    rates+=("$(openssl speed -seconds 1 -bytes 16384 "$@" 2>/dev/null |
               awk '/^type/ { table = 1; next } table && NF >= 2 { v = $NF; sub(/k$/, "", v); print v * 1000; exit }')")
  done
  printf '%s\n' "${rates[@]}" | sort -g | sed -n "$(( (runs + 1) / 2 ))p"
}

declare -A peer
peer[md5]=$(openssl_rate md5)
peer[des]=$(openssl_rate -provider legacy -provider default -evp des-ecb)
peer[des-ede]=$(openssl_rate -provider legacy -provider default -evp des-ede)

declare -A ours
while read -r name rate; do ours[$name]=$rate; done < <(wine "$bin/bench_crypto.exe" | tr -d '\r')

summary=()
printf '%-9s %14s %14s %7s %6s\n' algorithm "orbal MB/s" "openssl MB/s" ratio goal
for name in md5 des des-ede; do
  goal=0.5; [ "$name" = md5 ] && goal=0.8
  line=$(awk -v o="${ours[$name]}" -v p="${peer[$name]}" -v g="$goal" -v n="$name" 'BEGIN {
    r = o / p
    printf "%-9s %14.1f %14.1f %7.2f %6s %s", n, o / 1e6, p / 1e6, r, g, (r >= g ? "met" : "MISSED")
  }')
  echo "$line"
  summary+=("$name $(awk -v o="${ours[$name]}" -v p="${peer[$name]}" 'BEGIN { printf "%.2f", o / p }')")
done
echo "ratios (orbal / openssl): ${summary[*]}"
