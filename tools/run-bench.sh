#!/usr/bin/env bash
# Runs the benchmarks under Wine: every bench/<family> folder, or the named ones.
# A family with a run.sh of its own (to measure a host peer in the same run)
# is started through it; otherwise its bench_<family>.exe runs directly.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
. "$here/wine-env.sh"

families=("$@")
if [ ${#families[@]} -eq 0 ]; then
  for d in "$root"/bench/*/; do families+=("$(basename "$d")"); done
fi

wineserver -p >/dev/null 2>&1
trap 'wineserver -k >/dev/null 2>&1 || true' EXIT
for family in "${families[@]}"; do
  echo "== $family"
  if [ -x "$root/bench/$family/run.sh" ]; then
    "$root/bench/$family/run.sh" "$ORBAL_BUILD_DIR/bin"
  else
    wine "$ORBAL_BUILD_DIR/bin/bench_$family.exe"
  fi
done
