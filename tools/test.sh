#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors and the address and undefined-
# behaviour sanitizers, and runs every test (the .NET save-file interchange included).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DSPIDER_WERROR=ON -DSPIDER_SANITIZE=ON >/dev/null
cmake --build build/test -j"$(nproc)"
cd build/test
ctest --output-on-failure -j"$(nproc)"
