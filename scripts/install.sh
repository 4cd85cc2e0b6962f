#!/usr/bin/env bash
# Builds the plug-ins in Release and installs them into the user's plug-in folders.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/dependencies.sh build

cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DVORLITH_BUILD_TESTS=OFF \
    -DVORLITH_BUILD_ARTWORK=OFF -DVORLITH_BUILD_SCREENSHOTS=OFF
cmake --build build/release --parallel "$(nproc)"
cmake --install build/release
