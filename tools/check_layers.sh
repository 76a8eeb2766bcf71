#!/usr/bin/env bash
# Checks that each top-level folder of the game includes only its own headers and those of
# the folders below it: platform < foundation < services < game < meta < scenes < app.
# Also: only platform/ touches SDL, ICU, cairo and the JSON library (SDL only platform/sdl/),
# and game/rules/ stays free of the engine. Prints each offending line; exit 1 if any.
set -euo pipefail
cd "$(dirname "$0")/.."

layers=(platform foundation services game meta scenes app)
rank() {
  local i
  for i in "${!layers[@]}"; do [ "${layers[$i]}" = "$1" ] && { echo "$i"; return; }; done
  echo -1
}

status=0
for src in "${layers[@]}"; do
  [ -d "$src" ] || continue
  own=$(rank "$src")
  while IFS= read -r hit; do
    file=${hit%%:*}
    target=$(sed -E 's/.*#include[[:space:]]*"([^"/]+)\/.*/\1/' <<<"$hit")
    to=$(rank "$target")
    if [ "$to" -gt "$own" ]; then
      echo "$hit  ($src may not include $target)"
      status=1
    fi
  done < <(grep -rnE '^[[:space:]]*#include[[:space:]]*"[^"/]+/' "$src" --include='*.h' --include='*.cpp' || true)
  if [ "$src" != platform ]; then
    while IFS= read -r hit; do
      echo "$hit  (only platform/ uses this library)"
      status=1
    done < <(grep -rnE '^[[:space:]]*#include[[:space:]]*<(SDL|unicode/|cairo|nlohmann/)' "$src" --include='*.h' --include='*.cpp' || true)
  fi
done
while IFS= read -r hit; do
  case "$hit" in platform/sdl/*) ;; *) echo "$hit  (SDL only under platform/sdl/)"; status=1 ;; esac
done < <(grep -rnE '^[[:space:]]*#include[[:space:]]*<SDL' platform --include='*.h' --include='*.cpp' || true)
# The rules work on plain values: no engine objects, no platform headers but the log.
while IFS= read -r hit; do
  echo "$hit  (game/rules/ holds plain values only)"
  status=1
done < <(grep -rnE '^[[:space:]]*#include[[:space:]]*"(platform/|game/[^r]|meta/|scenes/|services/)' game/rules --include='*.h' --include='*.cpp' | grep -v '"platform/log.h"' || true)
[ "$status" -eq 0 ] && echo "Layers in order: ${layers[*]}"
exit "$status"
