#!/usr/bin/env bash
# Builds the benchmarks with optimisation and runs them. Extra arguments are
# passed to every benchmark binary (e.g. --benchmark_filter=Calculadora).
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/setup.sh
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DVALLORA_BUILD_TESTS=OFF -DVALLORA_BUILD_BENCH=ON >/dev/null
cmake --build build/bench -j "$(nproc)"

find build/bench/bench -type f -name '*_bench' -perm -u+x | sort | while read -r b; do
    echo "== $(basename "$b")"
    "$b" "$@"
done
