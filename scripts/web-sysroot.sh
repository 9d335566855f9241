#!/usr/bin/env bash
# Builds the browser build's libraries with Debian's emscripten from Debian's own source packages,
# once, into a cache folder named by the hash of this script, its patches and the versions of the
# source packages; prints that folder.
# Usage: scripts/web-sysroot.sh [--print]   (--print: only print the folder, build nothing)
set -euo pipefail
HERE="$(cd "$(dirname "$0")" && pwd)"
PATCHES="$HERE/web-patches"
# The source packages built here. Their versions name the cache too, so a new Debian upload (a
# security fix, say) builds the libraries again instead of shipping the old ones.
SOURCES=(zlib libpng1.6 pixman freetype expat fontconfig cairo libsdl2 libsdl2-mixer sqlite3 harfbuzz fribidi)
VERSIONS="$(apt-get source --print-uris "${SOURCES[@]}" 2>/dev/null | grep -o "[^/']*\.dsc'" || true)"
HASH="$({ cat "$0" "$PATCHES"/*; echo "$VERSIONS"; } | sha256sum | cut -c1-16)"
CACHE_ROOT="${TIRVO_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tirvo-web-sysroot}"
PREFIX="$CACHE_ROOT/$HASH"
# For working on this script: keep building into one folder while it changes.
[ -n "${TIRVO_WEB_PREFIX:-}" ] && PREFIX="$TIRVO_WEB_PREFIX" HASH="$(basename "$PREFIX")"
case "${1:-}" in
  --help|-h) sed -n '2,4p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
  --print) echo "$PREFIX"; exit 0 ;;
esac
if [ -n "${1:-}" ]; then echo "web-sysroot: unknown option '$1'" >&2; exit 2; fi
[ -f "$PREFIX/.complete" ] && { echo "$PREFIX"; exit 0; }

# Other builds share the machine.
JOBS="${TIRVO_WEB_JOBS:-8}"
export NODE_PATH=/usr/share/nodejs
WORK="$PREFIX.work"
mkdir -p "$WORK/src" "$PREFIX"
LOG="$WORK/build.log"
# Only the folder goes to stdout (callers capture it); progress goes to stderr, the rest to the log.
exec 3>&1 4>&2 >>"$LOG" 2>&1
say() { echo "web-sysroot: $*" >&4; echo "== $*"; }
trap 'echo "web-sysroot: failed; the log is $LOG" >&4; tail -30 "$LOG" >&4' ERR

export PKG_CONFIG_LIBDIR="$PREFIX/lib/pkgconfig"
export PKG_CONFIG_PATH="$PREFIX/lib/pkgconfig" EM_PKG_CONFIG_PATH="$PREFIX/lib/pkgconfig"
export CFLAGS="-O2" CXXFLAGS="-O2" CPPFLAGS="-I$PREFIX/include" LDFLAGS="-L$PREFIX/lib"
# Configure scripts cannot run wasm test programs; these are what they would have found.
export ax_cv_c_float_words_bigendian=no
CONFIGURE=(--prefix="$PREFIX" --host=wasm32-unknown-emscripten --disable-shared --enable-static)

# Unpacks Debian's source package (its patches applied) and enters it. The orig tarball alone
# is used when the mirror lacks the Debian part.
unpack() {
  local pkg="$1" dir="$WORK/src/$1"
  rm -rf "$dir" && mkdir -p "$WORK/dl/$pkg" "$dir"
  (cd "$WORK/dl/$pkg" && { ls ./*.dsc >/dev/null 2>&1 || apt-get source --download-only "$pkg" || true; })
  local dsc
  dsc="$(ls "$WORK/dl/$pkg"/*.dsc 2>/dev/null | head -1 || true)"
  if [ -n "$dsc" ] && (cd "$WORK/dl/$pkg" && dpkg-source --no-check -x "$dsc" "$dir/tree"); then
    cd "$dir/tree"
  else
    local orig
    orig="$(ls "$WORK/dl/$pkg"/*.orig.tar.* | grep -v '\.asc$' | grep -v 'orig-' | head -1)"
    rm -rf "$dir/tree" && mkdir -p "$dir/tree"
    tar -C "$dir/tree" --strip-components=1 -xf "$orig"
    cd "$dir/tree"
  fi
  local p
  for p in "$PATCHES/$pkg"-*.patch; do
    [ -f "$p" ] && patch -p1 --forward < "$p"
  done
  return 0
}

# Each library's mark stays in the sysroot, so removing one mark rebuilds only that library.
step() {
  local name="$1"
  [ -f "$PREFIX/.built/$name" ] && return 0
  say "building $name"
  (cd "$WORK" && "build_$name")
  mkdir -p "$PREFIX/.built" && touch "$PREFIX/.built/$name"
}

# A config.sub that knows wasm32-unknown-emscripten.
fresh_config_sub() { find . -name config.sub -exec cp /usr/share/misc/config.sub {} \; ; }

build_zlib() {
  unpack zlib
  # Its dfsg tarball lacks win32/zlib1.rc, which its CMake wants.
  emconfigure ./configure --static --prefix="$PREFIX"
  emmake make -j"$JOBS" libz.a
  emmake make install
}

build_libpng() {
  unpack libpng1.6
  fresh_config_sub
  emconfigure ./configure "${CONFIGURE[@]}"
  emmake make -j"$JOBS" libpng16.la
  emmake make install-libLTLIBRARIES install-pkgincludeHEADERS install-nodist_pkgincludeHEADERS \
    install-pkgconfigDATA install-header-links install-library-links install-libpng-pc
}

build_pixman() {
  unpack pixman
  fresh_config_sub
  emconfigure ./configure "${CONFIGURE[@]}" --disable-openmp --disable-gtk --disable-libpng \
    --disable-mmx --disable-sse2 --disable-ssse3 --disable-vmx --disable-arm-simd --disable-arm-neon \
    --disable-arm-iwmmxt --disable-mips-dspr2 --disable-timers
  emmake make -j"$JOBS" -C pixman
  emmake make -C pixman install
  emmake make install-pkgconfigDATA
}

build_freetype() {
  unpack freetype
  emcmake cmake -S . -B build -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_BUILD_TYPE=Release \
    -DBUILD_SHARED_LIBS=OFF -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON \
    -DFT_REQUIRE_ZLIB=ON -DFT_REQUIRE_PNG=ON -DZLIB_ROOT="$PREFIX" -DPNG_ROOT="$PREFIX" \
    -DCMAKE_FIND_ROOT_PATH="$PREFIX"
  cmake --build build -j"$JOBS"
  cmake --install build
}

build_expat() {
  unpack expat
  cd expat && ./buildconf.sh
  fresh_config_sub
  # Autotools: Debian's security patch tests `#if XML_DTD == 1`, which the CMake header breaks.
  emconfigure ./configure "${CONFIGURE[@]}" --without-docbook --without-examples --without-tests \
    --without-xmlwf
  emmake make -j"$JOBS"
  emmake make install
}

build_fontconfig() {
  unpack fontconfig
  fresh_config_sub
  # The browser's fonts live in the packed files under /fonts; the config is the game's own.
  emconfigure ./configure "${CONFIGURE[@]}" --disable-docs --disable-cache-build --disable-nls \
    --with-default-fonts=/fonts --with-baseconfigdir=/fontconfig --with-configdir=/fontconfig/conf.d \
    --with-templatedir=/fontconfig/conf.avail --with-cache-dir=/tmp/fontconfig-cache \
    --sysconfdir=/etc --localstatedir=/var --disable-libxml2
  emmake make -j"$JOBS" -C fontconfig
  emmake make -j"$JOBS" -C src
  # Only the library, headers and .pc: its full install would write a config into /etc/fonts.
  emmake make -C src install
  emmake make -C fontconfig install
  emmake make install-pkgconfigDATA
}

build_cairo() {
  unpack cairo
  fresh_config_sub
  # One thread: no mutexes at all.
  CPPFLAGS="$CPPFLAGS -DCAIRO_NO_MUTEX=1" emconfigure ./configure "${CONFIGURE[@]}" --disable-xlib --disable-xcb --disable-xlib-xrender \
    --disable-gl --disable-glesv2 --disable-egl --disable-script --disable-ps --disable-pdf \
    --enable-svg --disable-interpreter --disable-trace --disable-gobject --disable-full-testing \
    --disable-valgrind --disable-symbol-lookup --disable-pthread --disable-quartz --disable-win32 \
    --enable-ft --enable-fc --enable-png
  # Debian's build-system patches touch configure.ac; the shipped Makefiles are what is wanted.
  local keep=(ACLOCAL=: AUTOMAKE=: AUTOCONF=: AUTOHEADER=:)
  emmake make -j"$JOBS" -C src "${keep[@]}"
  emmake make -C src install "${keep[@]}"
  emmake make -C src install-pkgconfigDATA "${keep[@]}"
}

build_sdl2() {
  unpack libsdl2
  emcmake cmake -S . -B build -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_BUILD_TYPE=Release \
    -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF
  cmake --build build -j"$JOBS"
  cmake --install build
}

build_sdl2_mixer() {
  unpack libsdl2-mixer
  # The game's sounds are made in code: no decoders.
  emcmake cmake -S . -B build -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_BUILD_TYPE=Release \
    -DBUILD_SHARED_LIBS=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF \
    -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF \
    -DSDL2MIXER_MP3=OFF -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_VENDORED=OFF -DSDL2_DIR="$PREFIX/lib/cmake/SDL2" -DCMAKE_FIND_ROOT_PATH="$PREFIX"
  cmake --build build -j"$JOBS"
  cmake --install build
  # Its CMake writes no .pc for a static build.
  local version
  version="$(sed -n 's/^#define SDL_MIXER_\(MAJOR_VERSION\|MINOR_VERSION\|PATCHLEVEL\) *\([0-9]*\)/\2/p' include/SDL_mixer.h | paste -sd.)"
  printf '%s\n' "prefix=$PREFIX" 'libdir=${prefix}/lib' 'includedir=${prefix}/include' '' \
    'Name: SDL2_mixer' 'Description: mixer library for SDL' "Version: $version" 'Requires: sdl2' \
    'Libs: -L${libdir} -lSDL2_mixer' 'Cflags: -I${includedir}/SDL2' > "$PREFIX/lib/pkgconfig/SDL2_mixer.pc"
}

build_sqlite3() {
  unpack sqlite3
  # No WAL: the browser's file system has no shared memory; each write is a rollback-journal
  # transaction. The amalgamation is made on the host (tclsh), then compiled for the browser without threads.
  mkdir -p host && (cd host && ../configure --disable-tcl >/dev/null && make sqlite3.c sqlite3.h >/dev/null)
  emcc -O2 -c host/sqlite3.c -o sqlite3.o -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION \
    -DSQLITE_DEFAULT_MEMSTATUS=0 -DSQLITE_OMIT_WAL
  emar rcs "$PREFIX/lib/libsqlite3.a" sqlite3.o
  cp host/sqlite3.h "$PREFIX/include/"
  local version
  version="$(sed -n 's/^#define SQLITE_VERSION *"\(.*\)"/\1/p' host/sqlite3.h)"
  printf '%s\n' "prefix=$PREFIX" 'libdir=${prefix}/lib' 'includedir=${prefix}/include' '' \
    'Name: SQLite' 'Description: SQL database engine' "Version: $version" \
    'Libs: -L${libdir} -lsqlite3' 'Cflags: -I${includedir}' > "$PREFIX/lib/pkgconfig/sqlite3.pc"
}

build_harfbuzz() {
  unpack harfbuzz
  # The one-file build of the whole library, with its FreeType glue.
  em++ -O2 -std=c++11 -fno-exceptions -fno-rtti -DHAVE_FREETYPE=1 -DHB_NO_MT \
    $(pkg-config --cflags freetype2) -c src/harfbuzz.cc -o harfbuzz.o
  emar rcs "$PREFIX/lib/libharfbuzz.a" harfbuzz.o
  mkdir -p "$PREFIX/include/harfbuzz"
  cp src/hb.h src/hb-*.h "$PREFIX/include/harfbuzz/"
  rm -f "$PREFIX"/include/harfbuzz/*-private.hh
  local version
  version="$(sed -n "s/^project('harfbuzz', 'c', 'cpp',/&/p;s/^ *version: '\([0-9.]*\)',$/\1/p" meson.build | head -1)"
  printf '%s\n' "prefix=$PREFIX" 'libdir=${prefix}/lib' 'includedir=${prefix}/include' '' \
    'Name: harfbuzz' 'Description: text shaping' "Version: ${version:-6.0.0}" 'Requires.private: freetype2' \
    'Libs: -L${libdir} -lharfbuzz' 'Cflags: -I${includedir}/harfbuzz' > "$PREFIX/lib/pkgconfig/harfbuzz.pc"
}

build_fribidi() {
  unpack fribidi
  # Its tables come generated in the tarball; only the two configured headers are wanted.
  local version
  version="$(sed -n "s/^ *version: '\([0-9.]*\)',$/\1/p" meson.build | head -1)"
  IFS=. read -r major minor micro <<<"$version"
  sed -e "s/#mesondefine/#undef/" -e "s/@PACKAGE@/fribidi/;s/@PACKAGE_NAME@/GNU FriBidi/" \
    -e "s/@PACKAGE_BUGREPORT@//;s/@FRIBIDI_VERSION@/$version/;s/@FRIBIDI_MAJOR_VERSION@/$major/" \
    -e "s/@FRIBIDI_MINOR_VERSION@/$minor/;s/@FRIBIDI_MICRO_VERSION@/$micro/" \
    -e "s/@FRIBIDI_INTERFACE_VERSION@/4/;s/@SIZEOF_INT@/4/" \
    -e "s/@FRIBIDI_MSVC_BUILD_PLACEHOLDER@/#undef FRIBIDI_BUILT_WITH_MSVC/" \
    lib/fribidi-config.h.in > lib/fribidi-config.h
  printf '%s\n' '#define HAVE_STDLIB_H 1' '#define HAVE_STRING_H 1' '#define HAVE_STRINGIZE 1' \
    '#define HAVE_MEMORY_H 1' '#define STDC_HEADERS 1' > lib/config.h
  local objs=()
  for c in lib/fribidi*.c; do
    emcc -O2 -DHAVE_CONFIG_H -DFRIBIDI_LIB_STATIC -Ilib -c "$c" -o "${c%.c}.o"
    objs+=("${c%.c}.o")
  done
  emar rcs "$PREFIX/lib/libfribidi.a" "${objs[@]}"
  mkdir -p "$PREFIX/include/fribidi"
  cp lib/fribidi*.h "$PREFIX/include/fribidi/"
  printf '%s\n' "prefix=$PREFIX" 'libdir=${prefix}/lib' 'includedir=${prefix}/include' '' \
    'Name: GNU FriBidi' 'Description: Unicode Bidirectional Algorithm' "Version: $version" \
    'Libs: -L${libdir} -lfribidi' 'Cflags: -I${includedir}/fribidi -DFRIBIDI_LIB_STATIC' \
    > "$PREFIX/lib/pkgconfig/fribidi.pc"
}

# Header-only libraries, from the host's Debian packages (the same files either way).
build_headers() {
  cp -r /usr/include/nlohmann /usr/include/stb "$PREFIX/include/"
  mkdir -p "$PREFIX/share/cmake"
  cp -r /usr/share/cmake/nlohmann_json "$PREFIX/share/cmake/"
}

# The QR encoder for level cards: a small, dependency-free MIT library from the npm registry,
# pinned; it writes symbols synchronously, as the game's codec is asked to.
QRCODE_GENERATOR=qrcode-generator@2.0.4
build_qrcode() {
  mkdir -p qrcode && cd qrcode
  npm pack --silent "$QRCODE_GENERATOR" >/dev/null
  tar xzf qrcode-generator-*.tgz package/dist/qrcode.js package/package.json
  # The page runs it: it must be the very file this build was tried with.
  echo "79ec86f82856005b1c887905cfccfcfbec3821ca61c7fd5a952faa5f778f791c  package/dist/qrcode.js" | sha256sum --check --quiet
  mkdir -p "$PREFIX/share/js"
  cp package/dist/qrcode.js "$PREFIX/share/js/qrcode.js"
  cp package/package.json "$PREFIX/share/js/qrcode.package.json"  # its licence (MIT) and author
}

mkdir -p "$PREFIX/lib/pkgconfig" "$PREFIX/include"
for s in headers zlib libpng pixman freetype expat fontconfig cairo sdl2 sdl2_mixer sqlite3 harfbuzz fribidi qrcode; do
  step "$s"
done
touch "$PREFIX/.complete"
rm -rf "$WORK"
say "ready in $PREFIX"
echo "$PREFIX" >&3
