#!/usr/bin/env bash
# Installs the Debian packages the game, its tests and benchmarks need; does nothing when all are present.
set -euo pipefail
PKGS=(
  cmake ninja-build g++ pkg-config make
  libsdl2-dev libsdl2-mixer-dev libx11-dev
  libcairo2-dev libpixman-1-dev
  fonts-comfortaa fonts-dejavu-core libfontconfig-dev libfreetype-dev
  libharfbuzz-dev libfribidi-dev fonts-noto-core fonts-wqy-microhei
  libsqlite3-dev libcurl4-openssl-dev libglib2.0-dev
  libzxing-dev libv4l-dev libstb-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xdotool x11-apps x11-utils imagemagick xclip
  desktop-file-utils appstream man-db groff-base xdg-utils dpkg-dev
)
# `--fuzz` adds clang and libFuzzer for the fuzz build.
if [ "${1:-}" = "--fuzz" ]; then PKGS+=(clang libclang-rt-14-dev); fi
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "installing: ${missing[*]}"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
