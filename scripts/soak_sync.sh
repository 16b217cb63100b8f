#!/usr/bin/env bash
# Runs the convergence suite of the automatic synchronisation with many
# random seeds (default 50): four devices on loopback, random writes,
# restarts and missed exchanges, then every device's package must have the
# same hash. Uses the build tree build/test (made by scripts/test.sh).
#   scripts/soak_sync.sh [SEEDS]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD:-build/test}
cmake --build "$build" -j "${BUILD_JOBS:-6}" --target sync_convergencia_tests
CONVERGENCIA_SEMENTES=${1:-50} QT_QPA_PLATFORM=offscreen \
    "$build/tests/shared/sync/automatica/sync_convergencia_tests" \
    --gtest_filter='Convergencia.TodosChegamAoMesmoPacote'
