#!/usr/bin/env bash
# Installs what is missing, builds the game and runs it: in a window when there is a
# display, headless otherwise. Extra arguments go to the game (see --help).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DSPIDER_TESTS=OFF -DSPIDER_BENCH=OFF >/dev/null
cmake --build build/release -j"$(nproc)" --target spider
args=("$@")
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  case " ${args[*]:-} " in *" --headless "*) ;; *) args=(--headless "${args[@]}") ;; esac
  echo "No display: running headless (Ctrl-C to stop)."
fi
exec build/release/spider "${args[@]}"
