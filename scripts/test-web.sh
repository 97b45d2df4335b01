#!/usr/bin/env bash
# The web build's tests: installs what the web build needs (Debian's emscripten
# and chromium, the libraries built for WebAssembly), builds the headless game
# and the test suite for node (the web-node preset) and passes every test that
# can run there. Left out by label: cases that start threads ("threads"), fork
# processes ("fork") or set the process's environment for the game ("env": the
# web runtime gives the game an environment of its own); not built there: the monkey and kill campaigns
# (fork), the fuzzers (libFuzzer), and the install, render and platform tests
# (a GL window). Then the page itself in headless Chromium (tests/web), its
# menu and level panel compared with the native window's pictures. JOBS
# (default: the machine's cores) sets the parallelism.
set -euo pipefail
cd "$(dirname "$0")/.."
export JOBS=${JOBS:-$(nproc)}

DRIVE_JOBS="$JOBS" scripts/install-web-deps.sh
cmake --preset web-node
cmake --build --preset web-node -j "$JOBS"
ctest --preset web-node -j "$JOBS" -LE "^(threads|fork|env)$"

# The desktop window's pictures of the moments the browser test compares, at
# the phone's size in CSS pixels, which lays the window out compact as the
# page is (the native game; built here when it is not yet).
drive=${DRIVE:-build/release/drive}
if [ ! -x "$drive" ]; then
  scripts/install-deps.sh --test
  cmake --preset release
  cmake --build --preset release -j "$JOBS" --target drive
fi
pictures=build/web/test-shots/desktop
mkdir -p "$pictures"
for moment in menu levels levels-one-done; do
  shot=(env SDL_AUDIODRIVER=dummy "$drive" --window 844x390 --scenario "tests/web/desktop/$moment.scenario"
        --screenshot-at 2.4 "$pictures/$moment.png")
  if [ -n "${DISPLAY:-}" ]; then "${shot[@]}" >/dev/null
  else xvfb-run -a -s "-screen 0 844x390x24 -nolisten tcp" "${shot[@]}" >/dev/null; fi
done

# The page in Debian's Chromium, played by touch as on a phone.
cmake --preset web
cmake --build build/web -j "$JOBS"
(cd tests/web && npm ci --no-audit --no-fund --ignore-scripts </dev/null >/dev/null)
node tests/web/play.test.js build/web build/web/test-shots "$pictures"
