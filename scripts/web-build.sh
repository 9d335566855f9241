#!/usr/bin/env bash
# Builds the browser build into build/web (index.html, .js, .wasm, .data and the installable
# app's files) on the sysroot that scripts/web-sysroot.sh keeps in the cache.
# Usage: scripts/web-build.sh   (JOBS=N for the compile's parallel jobs, 8 by default)
set -euo pipefail
case "${1:-}" in
  --help|-h) sed -n '2,4p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
  "") ;;
  *) echo "web-build: unknown option '$1' (see --help)" >&2; exit 2 ;;
esac
cd "$(dirname "$0")/.."
# One sysroot build at a time: two would unpack and configure in the same folders.
LOCK="$(dirname "$(bash scripts/web-sysroot.sh --print)")/.lock"
mkdir -p "$(dirname "$LOCK")"
SYSROOT="$(flock "$LOCK" bash scripts/web-sysroot.sh)"
OUT="$PWD/build/web"
# Only the sysroot's libraries, never the host's.
export NODE_PATH=/usr/share/nodejs EM_PKG_CONFIG_PATH="$SYSROOT/lib/pkgconfig" PKG_CONFIG_LIBDIR="$SYSROOT/lib/pkgconfig"
mkdir -p "$OUT"
# The QR reader, pinned, from the npm registry: fetched once beside the build (apart from the
# sysroot, whose cache a new file would rebuild whole). Its licence is Apache-2.0.
JSQR=jsqr-1.4.0
JS="$PWD/build/web-js/$JSQR"
if [ ! -f "$JS/jsQR.js" ]; then
  rm -rf "$JS.part" && mkdir -p "$JS.part"
  (cd "$JS.part" && npm pack --silent "${JSQR/-/@}" >/dev/null && tar xzf "$JSQR.tgz" package/dist/jsQR.js package/package.json package/LICENSE)
  mv "$JS.part/package/dist/jsQR.js" "$JS.part/package/package.json" "$JS.part/package/LICENSE" "$JS.part/"
  # The page runs it: it must be the very file this build was tried with.
  echo "bc40c8a15196236b2314db0856f72ca0b49980cd5413b8c852a7349f5fee0859  $JS.part/jsQR.js" | sha256sum --check --quiet \
    || { echo "web-build: $JSQR from the registry is not the file expected" >&2; exit 1; }
  rm -rf "$JS.part/package" "$JS.part/$JSQR.tgz" && mv "$JS.part" "$JS"
fi
# A build folder configured on another sysroot keeps that one's libraries in its cache: start afresh.
STAMP=build/web-cmake/.sysroot
if [ -d build/web-cmake ] && [ "$(cat "$STAMP" 2>/dev/null)" != "$SYSROOT" ]; then rm -rf build/web-cmake; fi
emcmake cmake -S . -B build/web-cmake -G Ninja -DCMAKE_BUILD_TYPE=Release -DTIRVO_WERROR=OFF \
  -DCMAKE_PREFIX_PATH="$SYSROOT" -DCMAKE_FIND_ROOT_PATH="$SYSROOT" \
  -DCMAKE_CXX_FLAGS="-fexceptions" -DCMAKE_RUNTIME_OUTPUT_DIRECTORY="$OUT" -DTIRVO_WEB_JSQR_JS="$JS/jsQR.js" >/dev/null
echo "$SYSROOT" > "$STAMP"
cmake --build build/web-cmake -j "${JOBS:-8}"
# The app's icons come from the desktop build's drawing of the emblem.
ICONS="${TIRVO_ICON_DIR:-build/release/icons}/hicolor"
for size in 256 512; do
  cp "$(ls "$ICONS/${size}x${size}/apps/"*.png | head -1)" "$OUT/icon-$size.png"
done
echo "web: $(du -sh "$OUT" --exclude='*.map' | cut -f1) in build/web; gzipped: $(cat "$OUT"/index.{html,js,wasm,data} | gzip -9 | wc -c) bytes"
