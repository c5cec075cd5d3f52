#!/usr/bin/env bash
# Measures Orbal's MD5 and DES against `openssl speed` on this machine in the
# same run and prints the ratios. Called by tools/run-bench.sh with the bin
# folder as $1 and the Wine environment set.
#
# The machine is shared, so the two sides are measured in alternation, round
# after round, and each side's median is compared.
set -euo pipefail
bin=${1:?usage: run.sh BIN_FOLDER}
rounds=${ORBAL_BENCH_ROUNDS:-3}
names=(md5 des des-ede)

# openssl's throughput (bytes per second) for 16 KiB blocks.
openssl_rate() {
  openssl speed -seconds 1 -bytes 16384 "$@" 2>/dev/null |
    awk '/^type/ { table = 1; next } table && NF >= 2 { v = $NF; sub(/k$/, "", v); print v * 1000; exit }'
}

median() { printf '%s\n' "$@" | sort -g | sed -n "$(( ($# + 1) / 2 ))p"; }

declare -A peer ours
for _ in $(seq "$rounds"); do
  peer[md5]+=" $(openssl_rate md5)"
  peer[des]+=" $(openssl_rate -provider legacy -provider default -evp des-ecb)"
  peer[des-ede]+=" $(openssl_rate -provider legacy -provider default -evp des-ede)"
  while read -r name rate; do ours[$name]+=" $rate"; done < <(wine "$bin/bench_crypto.exe" | tr -d '\r')
done

summary=()
printf '%-9s %14s %14s %7s %6s\n' algorithm "orbal MB/s" "openssl MB/s" ratio goal
for name in "${names[@]}"; do
  goal=0.5; [ "$name" = md5 ] && goal=0.8
  # shellcheck disable=SC2086 # the lists are space-separated numbers
  o=$(median ${ours[$name]}); p=$(median ${peer[$name]})
  awk -v o="$o" -v p="$p" -v g="$goal" -v n="$name" 'BEGIN {
    r = o / p
    printf "%-9s %14.1f %14.1f %7.2f %6s %s\n", n, o / 1e6, p / 1e6, r, g, (r >= g ? "met" : "MISSED")
  }'
  summary+=("$name $(awk -v o="$o" -v p="$p" 'BEGIN { printf "%.2f", o / p }')")
done
echo "ratios (orbal / openssl, medians of $rounds rounds): ${summary[*]}"
