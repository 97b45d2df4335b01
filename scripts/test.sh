#!/usr/bin/env bash
# Installs what is missing, checks the sources' format, builds the optimized
# game with its tests and benchmarks (build/test) and passes every test (the
# window's each on a virtual X display of its own); then the whole suite again
# under AddressSanitizer and UndefinedBehaviorSanitizer, built without
# precompiled headers (scripts/sanitize.sh), and the two places where threads meet under
# ThreadSanitizer: the ad networks' hand-over to the main thread and the
# store's checkpoints on a thread of its own. Last, the web build's tests
# (scripts/test-web.sh): the suite under node and the page played by touch in
# headless Chromium. JOBS (default: the machine's cores) sets the build's and
# ctest's parallelism.
set -euo pipefail
cd "$(dirname "$0")/.."
export JOBS=${JOBS:-$(nproc)}

scripts/install-deps.sh --test
scripts/format.sh --check
cmake --preset test
cmake --build --preset test -j "$JOBS"
ctest --preset test -j "$JOBS"

scripts/sanitize.sh

cmake --preset tsan
cmake --build --preset tsan -j "$JOBS" --target adnet_tests store_tests
TSAN_OPTIONS="halt_on_error=1" build/tsan/tests/adnet/adnet_tests --gtest_brief=1
TSAN_OPTIONS="halt_on_error=1" build/tsan/tests/store/store_tests --gtest_brief=1

scripts/test-web.sh
