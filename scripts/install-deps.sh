#!/usr/bin/env bash
# Installs the Debian packages the game, its asset generator, tests, benchmarks and fuzz targets need; the tests
# also check the desktop files with AppStream's, desktop-file-utils' and groff's own checkers.
set -euo pipefail
packages=(build-essential cmake pkg-config libsdl2-dev libjpeg62-turbo-dev libpng-dev libgtest-dev libbenchmark-dev clang-format
          libcairo2-dev libfreetype-dev fonts-dejavu-core fonts-dejavu-extra libpixman-1-dev
          clang libclang-rt-14-dev appstream desktop-file-utils groff-base libx11-dev xvfb xauth xdotool xfonts-base)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi
