#!/usr/bin/env bash
# Installs what the web build needs, from Debian alone and without Emscripten's
# ports (they download at build time): the emscripten and chromium packages, then
# SDL2, Bullet, SQLite, fmt and GoogleTest built for WebAssembly from Debian's
# source packages into a prefix under the build folder. Header-only libraries
# (nlohmann-json, glm, stb) come from their -dev packages.
#
# Idempotent: each library is built once (a stamp file marks it); run it again
# and it only checks. Usage: scripts/install-web-deps.sh [--prefix DIR] [LIBRARY...]
#   default prefix: build/web-deps (in the source tree)
#   LIBRARY: some of sdl2 bullet sqlite fmt gtest headers font (default: all of them)
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
deps="${root}/build/web-deps"
if [[ "${1:-}" == "--prefix" ]]; then
  deps="$(realpath -m "${2:?--prefix needs a folder}")"
  shift 2
fi
libraries=(sdl2 bullet sqlite fmt gtest headers font)
wanted=("${@:-${libraries[@]}}")
for lib in "${wanted[@]}"; do
  [[ " ${libraries[*]} " == *" ${lib} "* ]] || { echo "install-web-deps: unknown library ${lib}" >&2; exit 2; }
done
prefix="${deps}/prefix"
sources="${deps}/src"
stamps="${deps}/stamps"
jobs="${DRIVE_JOBS:-3}"
mkdir -p "${prefix}/include" "${prefix}/lib" "${sources}" "${stamps}"

say() { echo "install-web-deps: $*"; }
as_root() { if [[ $(id -u) -eq 0 ]]; then "$@"; else sudo "$@"; fi; }

# --- Debian packages ---------------------------------------------------------
# brotli and gzip precompress the page; python3 and openssl serve it (scripts/serve-web.sh).
packages=(emscripten chromium dpkg-dev tcl cmake make nlohmann-json3-dev libglm-dev libstb-dev
          fonts-dejavu-core fonttools brotli gzip python3 openssl iproute2)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

# apt-get source needs deb-src lines; add bookworm's when there are none.
src_list=/etc/apt/sources.list.d/drive-bookworm-src.sources
need_update=0
if ! grep -rqsE '^(deb-src|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  say "adding bookworm's source lines to apt (${src_list})"
  as_root tee "${src_list}" >/dev/null <<'EOF'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
  need_update=1
fi
all_built=1
for lib in "${libraries[@]}"; do [[ -f "${stamps}/${lib}" ]] || all_built=0; done
if (( ${#missing[@]} > 0 || need_update || ! all_built )); then
  say "apt-get update"
  as_root apt-get update -q
fi
if (( ${#missing[@]} > 0 )); then
  say "installing ${missing[*]}"
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# Compiler flags every library shares with the game: exceptions on (off by
# default in emcc), optimized, no threads.
export EM_FROZEN_CACHE=1
# emcc's JavaScript tools need Debian's node modules (acorn), which a node from
# elsewhere does not look for.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:${NODE_PATH}}"
web_flags="-O2 -fexceptions"

# Fetches a Debian source package once and prints its unpacked folder.
fetch_source() {
  local package="$1" dir
  dir=$(find "${sources}" -maxdepth 1 -mindepth 1 -type d -name "${2}*" | head -n 1)
  if [[ -z "${dir}" ]]; then
    (cd "${sources}" && apt-get source -q "${package}" >&2)
    dir=$(find "${sources}" -maxdepth 1 -mindepth 1 -type d -name "${2}*" | head -n 1)
  fi
  [[ -n "${dir}" ]] || { echo "install-web-deps: no source folder for ${package}" >&2; exit 1; }
  echo "${dir}"
}

# Configures (once: SDL's configure step is slow, so its cache is kept), builds and
# installs a CMake project with emcmake.
cmake_build() {
  local name="$1" src="$2"; shift 2
  local build="${deps}/build-${name}"
  if [[ ! -f "${build}/CMakeCache.txt" ]]; then
    emcmake cmake -S "${src}" -B "${build}" -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_INSTALL_PREFIX="${prefix}" -DCMAKE_C_FLAGS="${web_flags}" -DCMAKE_CXX_FLAGS="${web_flags}" \
      -DBUILD_SHARED_LIBS=OFF "$@" || { rm -f "${build}/CMakeCache.txt"; say "configuring ${name} failed"; exit 1; }
  fi
  cmake --build "${build}" -j "${jobs}"
  cmake --install "${build}"
}

# True when $1 needs no work: built before, or not asked for.
built() {
  [[ " ${wanted[*]} " == *" $1 "* ]] || return 0
  [[ -f "${stamps}/$1" ]] && say "$1: already built"
}

# --- SDL2 --------------------------------------------------------------------
if ! built sdl2; then
  src=$(fetch_source libsdl2 libsdl2-)
  cmake_build sdl2 "${src}" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF \
    -DSDL_THREADS=OFF
  touch "${stamps}/sdl2"
fi

# --- Bullet: LinearMath, BulletCollision, BulletDynamics, BulletSoftBody -----
if ! built bullet; then
  src=$(fetch_source bullet bullet-)
  cmake_build bullet "${src}" -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF \
    -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DINSTALL_LIBS=ON \
    -DUSE_DOUBLE_PRECISION=OFF -DBUILD_BULLET3=OFF
  touch "${stamps}/bullet"
fi

# --- SQLite: the source package has no amalgamation; its configure makes one -
if ! built sqlite; then
  src=$(fetch_source sqlite3 sqlite3-)
  amalgamation="${deps}/build-sqlite"
  mkdir -p "${amalgamation}"
  if [[ ! -f "${amalgamation}/sqlite3.c" ]]; then
    (cd "${amalgamation}" && "${src}/configure" --disable-tcl -q >/dev/null && make -s sqlite3.c sqlite3.h)
  fi
  emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -c "${amalgamation}/sqlite3.c" \
    -o "${amalgamation}/sqlite3.o"
  emar rcs "${prefix}/lib/libsqlite3.a" "${amalgamation}/sqlite3.o"
  cp "${amalgamation}/sqlite3.h" "${prefix}/include/"
  touch "${stamps}/sqlite"
fi

# --- fmt ---------------------------------------------------------------------
if ! built fmt; then
  src=$(fetch_source fmtlib fmtlib-)
  cmake_build fmt "${src}" -DFMT_TEST=OFF -DFMT_DOC=OFF
  touch "${stamps}/fmt"
fi

# --- GoogleTest (no threads on the web) --------------------------------------
if ! built gtest; then
  src=$(fetch_source googletest googletest-)
  cmake_build gtest "${src}" -Dgtest_disable_pthreads=ON -DINSTALL_GTEST=ON -DBUILD_GMOCK=ON
  touch "${stamps}/gtest"
fi

# --- Header-only libraries from their -dev packages --------------------------
# The web toolchain looks for packages only inside its sysroot and this prefix,
# so their headers and CMake files are placed here (nothing enters the repository).
if ! built headers; then
  cp -r /usr/include/nlohmann /usr/include/glm /usr/include/stb "${prefix}/include/"
  mkdir -p "${prefix}/share/cmake"
  cp -r /usr/share/cmake/nlohmann_json /usr/share/cmake/glm "${prefix}/share/cmake/"
  mkdir -p "${prefix}/lib/pkgconfig"
  cat > "${prefix}/lib/pkgconfig/stb.pc" <<EOF
prefix=${prefix}
includedir=\${prefix}/include/stb
Name: stb
Description: single-file public domain libraries
Version: 0.0
Cflags: -I\${includedir}
EOF
  touch "${stamps}/headers"
fi

# --- The page's font: DejaVu Sans cut to the characters the game draws ------
# The game bakes printable ASCII and U+FFFD (its stand-in for anything else);
# Latin-1 and the few symbols the sources use (… → × ± ²) stay too, so text
# can grow into them. Hinting goes: the game rasterizes outlines itself. The
# page downloads 0.7 MB less compressed; the desktop keeps the whole font.
if ! built font; then
  mkdir -p "${prefix}/share/fonts/truetype/dejavu"
  pyftsubset /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf \
    --unicodes=U+0020-007E,U+00A0-00FF,U+2026,U+2192,U+FFFD --layout-features=kern --no-hinting \
    --output-file="${prefix}/share/fonts/truetype/dejavu/DejaVuSans.ttf"
  touch "${stamps}/font"
fi

say "ready: ${prefix}"
