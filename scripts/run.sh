#!/usr/bin/env bash
# Sets up the machine, builds Vallora and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/setup.sh

cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DVALLORA_BUILD_BENCH=OFF >/dev/null
cmake --build build/release -j "$(nproc)"

# The screens are not built yet: until they are, this runs the checks of the
# business rules, which is all there is to start.
exec ctest --test-dir build/release -L core --output-on-failure -j "$(nproc)"
