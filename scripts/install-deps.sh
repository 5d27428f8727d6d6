#!/usr/bin/env bash
# Installs the Debian packages Dice Worlds builds and runs with, skipping those already present.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git python3
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev
  nlohmann-json3-dev libsqlite3-dev libcpp-httplib-dev libssl-dev libcli11-dev libfmt-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libnotify-dev libjemalloc-dev
  clang-14 libclang-rt-14-dev
  postgresql libpq-dev libpqxx-dev openssl curl
  fonts-dejavu-core fonts-nanum
  xvfb xdotool imagemagick
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "All build dependencies are installed."
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
