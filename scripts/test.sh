#!/usr/bin/env bash
# Sets up the machine, builds everything and runs every test suite, then
# rebuilds the core suites with AddressSanitizer and UBSan and runs them again,
# and runs each fuzz target briefly over its corpus when clang is there.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/setup.sh

jobs=$(nproc)

cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVALLORA_WERROR=ON >/dev/null
cmake --build build/test -j "$jobs"
ctest --test-dir build/test --output-on-failure -j "$jobs" --timeout 300

# On a disposable checkout (CI) nothing after this reads the first tree, and
# the two trees together need more disk than such a machine may have.
if [[ "${VALLORA_LIBERAR_ARVORES:-0}" == 1 ]]; then
    rm -rf build/test
fi

cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DVALLORA_SANITIZE=ON -DVALLORA_WERROR=ON -DVALLORA_BUILD_BENCH=OFF >/dev/null
cmake --build build/sanitize -j "$jobs" --target vallora_core_tests
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build/sanitize --output-on-failure -j "$jobs" -L core --timeout 600
if [[ "${VALLORA_LIBERAR_ARVORES:-0}" == 1 ]]; then
    rm -rf build/sanitize
fi

# The fuzz targets once over their seed corpus (a regression run of seconds;
# scripts/fuzz.sh SECONDS runs a campaign).
if command -v clang++ >/dev/null; then
    BUILD_JOBS="$jobs" ./scripts/fuzz.sh --regressao
fi
