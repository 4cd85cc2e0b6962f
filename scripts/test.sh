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

# A test that hangs past its time-out is run once more, so that a rare stall of the shared machine
# (seen once in the sanitizer run's editor tests, not reproduced in hundreds of runs since) does not
# fail the suite; one that fails, or hangs twice, still does.
retry_hangs=(--repeat after-timeout:2)

cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Release -DVORLITH_BUILD_TESTS=ON
cmake --build build/test --parallel "$jobs"
ctest --test-dir build/test --output-on-failure --parallel "$jobs" "${retry_hangs[@]}"

CC=clang CXX=clang++ cmake -S . -B build/sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVORLITH_BUILD_TESTS=ON -DVORLITH_SANITIZE=ON -DVORLITH_BUILD_FUZZERS=ON
cmake --build build/sanitize --parallel "$jobs"
ctest --test-dir build/sanitize --output-on-failure --parallel "$jobs" "${retry_hangs[@]}"
