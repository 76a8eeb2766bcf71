#!/usr/bin/env bash
# Installs the Debian packages the game and its tests need, when any is missing.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev libx11-dev
  nlohmann-json3-dev libicu-dev libcairo2-dev libpixman-1-dev libfontconfig-dev libssl-dev libasound2-dev libsystemd-dev
  libgtest-dev libbenchmark-dev
  clang libclang-rt-14-dev
  mono-mcs mono-runtime
  dbus-daemon
  fonts-dejavu-core
  # Fallback faces for what DejaVu lacks: CJK, and emoji and symbols.
  fonts-droid-fallback fonts-symbola
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
# Waits for another install running at the same time rather than failing on its lock.
$sudo apt-get -o DPkg::Lock::Timeout=600 update -qq
$sudo apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}"
