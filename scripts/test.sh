#!/usr/bin/env bash
# Builds everything with the tests and runs the whole suite: once as shipped (Release, GCC) and
# once with AddressSanitizer and UBSan (clang), which also builds and runs the fuzz targets.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/dependencies.sh test
bash scripts/locales.sh

jobs="$(nproc)"

# Every processor asks the maker's site for updates. Under test those requests go to a closed
# port on this machine (loopback servers of the tests are reached directly), so the suite sends
# nothing, not even a name lookup, off the machine.
export http_proxy=http://127.0.0.1:9 https_proxy=http://127.0.0.1:9
export HTTPS_PROXY="$https_proxy" ALL_PROXY="$http_proxy" all_proxy="$http_proxy"
export no_proxy=127.0.0.1,localhost NO_PROXY=127.0.0.1,localhost

cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Release -DVORLITH_BUILD_TESTS=ON
cmake --build build/test --parallel "$jobs"
ctest --test-dir build/test --output-on-failure --parallel "$jobs"

CC=clang CXX=clang++ cmake -S . -B build/sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVORLITH_BUILD_TESTS=ON -DVORLITH_SANITIZE=ON -DVORLITH_BUILD_FUZZERS=ON
cmake --build build/sanitize --parallel "$jobs"
ctest --test-dir build/sanitize --output-on-failure --parallel "$jobs"
