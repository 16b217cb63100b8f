#!/usr/bin/env bash
# Sets up the machine, builds Vallora and opens its window. Arguments are
# passed on to the app. On a machine without a display:
#   xvfb-run -a ./scripts/run.sh
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/setup.sh

cmake -S . -B build/run -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DVALLORA_BUILD_TESTS=OFF -DVALLORA_BUILD_BENCH=OFF >/dev/null
cmake --build build/run --target gestor_patio_linux -j "$(nproc)"
exec build/run/host/linux/gestor_patio "$@"
