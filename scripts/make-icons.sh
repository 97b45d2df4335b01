#!/usr/bin/env bash
# Redraws packaging/icons/drive-N.png with the game's renderer (the installed
# icon). Needs a configured build/release; draws off screen, no display needed.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --build build/release --target make_icons -j "$(nproc)"
SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} build/release/tools/make_icons packaging/icons
