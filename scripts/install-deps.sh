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
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
# `--web` adds Debian's emscripten, what building the sysroot from Debian sources takes, and the
# headless browser the page is tested in. The sources need deb-src lines, added once.
if [ "${1:-}" = "--web" ]; then
  PKGS+=(emscripten dpkg-dev gperf autoconf automake libtool autoconf-archive autotools-dev python3
         tcl patch chromium chromium-driver python3-selenium python3-pil xz-utils gzip)
  # npm fetches the QR writer; a machine with another vendor's nodejs has its npm already.
  command -v npm >/dev/null || PKGS+=(npm)
  if ! grep -rqs '^Types:.*deb-src\|^deb-src ' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    echo "adding deb-src lines for bookworm"
    printf '%s\n' "Types: deb-src" "URIs: http://deb.debian.org/debian" "Suites: bookworm bookworm-updates" \
      "Components: main" "Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg" \
      | $SUDO tee /etc/apt/sources.list.d/tirvo-web-src.sources >/dev/null
    $SUDO apt-get -o DPkg::Lock::Timeout=600 update -qq
  fi
  # The security suite's sources too: the browser's libraries are built from the newest upload.
  if ! apt-get indextargets --format '$(CREATED_BY) $(SITE)' 2>/dev/null | grep -q '^Sources .*debian-security'; then
    echo "adding deb-src lines for bookworm-security"
    printf '%s\n' "Types: deb-src" "URIs: http://deb.debian.org/debian-security" "Suites: bookworm-security" \
      "Components: main" "Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg" \
      | $SUDO tee /etc/apt/sources.list.d/tirvo-web-security-src.sources >/dev/null
    $SUDO apt-get -o DPkg::Lock::Timeout=600 update -qq
  fi
fi
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get -o DPkg::Lock::Timeout=600 update -qq
$SUDO apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}"
