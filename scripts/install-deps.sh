#!/usr/bin/env bash
# Installs the Debian 12 packages the game needs (only those missing).
#   scripts/install-deps.sh          what a player's build and the window need
#   scripts/install-deps.sh --test   also the test suite's, the benchmarks' and the fuzzers'
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libbullet-dev libsqlite3-dev libfmt-dev nlohmann-json3-dev libglm-dev
  # The window: SDL2, OpenGL through GLVND with Mesa's software renderer where
  # there is no GPU, stb for the font and PNG files, the DejaVu font.
  libsdl2-dev libstb-dev fonts-dejavu-core
  libgl-dev libopengl-dev libegl-dev libgles-dev libgl1-mesa-dri
)
case "${1:-}" in
  "") ;;
  --test)
    packages+=(
      libgtest-dev libgmock-dev libbenchmark-dev
      clang libclang-rt-14-dev # libFuzzer and the sanitizers' runtimes (scripts/fuzz.sh)
      clang-format             # scripts/format.sh --check (clang-format 14)
      xvfb xauth               # the window's tests run on a virtual X display
    ) ;;
  *) echo "usage: scripts/install-deps.sh [--test]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
$sudo apt-get update
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
