#!/usr/bin/env bash
# Checks that each top-level folder of the game includes only its own headers and those of
# the folders below it: platform < foundation < services < game < meta < scenes < app.
# Also: only platform/ touches SDL, ALSA, ICU, cairo, fontconfig, OpenSSL and the JSON library (SDL only platform/sdl/),
# and game/rules/ includes only its own headers and the foundation's value headers. Prints each offending line; exit 1 if any.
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
    done < <(grep -rnE '^[[:space:]]*#include[[:space:]]*<(SDL|alsa/|unicode/|cairo|fontconfig/|nlohmann/|openssl/)' "$src" --include='*.h' --include='*.cpp' || true)
  fi
done
while IFS= read -r hit; do
  case "$hit" in platform/sdl/*) ;; *) echo "$hit  (SDL only under platform/sdl/)"; status=1 ;; esac
done < <(grep -rnE '^[[:space:]]*#include[[:space:]]*<SDL' platform --include='*.h' --include='*.cpp' || true)
# The rules are a library of their own on plain values: their own headers, the standard
# library and the foundation's value headers; no engine, no singleton, no record, no log.
rules_values='"(game/rules/[^"]+|foundation/(CardType|GameType|Move|Constants|Saturating)\.h)"'
while IFS= read -r hit; do
  echo "$hit  (game/rules/ includes only its own headers and the foundation's value headers)"
  status=1
done < <(grep -rnE '^[[:space:]]*#include[[:space:]]*"' game/rules --include='*.h' --include='*.cpp' | grep -vE "#include[[:space:]]*$rules_values" || true)
[ "$status" -eq 0 ] && echo "Layers in order: ${layers[*]}"
exit "$status"
