#!/usr/bin/env bash
# Makes the README's screenshots with the game itself: each scenario in
# docs/screenshots runs in a 1280x720 window (on a virtual X display when
# there is no display) and writes its picture at the time given below.
set -euo pipefail
cd "$(dirname "$0")/.."
drive=${DRIVE:-build/release/drive}
declare -A at=([menu]=1.5 [vehicles]=2.4 [levels]=4.0 [driving]=4.5 [complete]=17)

run() {
  if [ -n "${DISPLAY:-}" ] || [ "${SDL_VIDEODRIVER:-}" = offscreen ]; then "$@"
  else xvfb-run -a -s "-screen 0 1280x720x24 -nolisten tcp" "$@"; fi
}
for name in "${!at[@]}"; do
  SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} run "$drive" --window 1280x720 \
    --scenario "docs/screenshots/$name.scenario" --screenshot-at "${at[$name]}" "docs/screenshots/$name.png" >/dev/null
  echo "docs/screenshots/$name.png"
done
