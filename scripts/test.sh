#!/usr/bin/env bash
# Builds everything with the tests and runs the whole suite.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/dependencies.sh

cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Release -DVORLITH_BUILD_TESTS=ON
cmake --build build/test --parallel "$(nproc)"
ctest --test-dir build/test --output-on-failure --parallel "$(nproc)"
