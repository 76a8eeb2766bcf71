#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors and the address and undefined-
# behaviour sanitizers, and runs every test (the .NET save-file interchange included).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
# A compiler cache, where one is installed, makes rebuilds of other checkouts cheap.
launcher=()
if command -v ccache >/dev/null 2>&1; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DSPIDER_WERROR=ON -DSPIDER_SANITIZE=ON "${launcher[@]}" >/dev/null
cmake --build build/test -j"$(nproc)"
cd build/test
ctest --output-on-failure -j"$(nproc)"
