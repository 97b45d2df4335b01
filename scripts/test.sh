#!/usr/bin/env bash
# Installs what is missing, builds the optimized game and passes every test
# (the window's on a virtual X display); then the whole suite again under
# AddressSanitizer and UndefinedBehaviorSanitizer (scripts/sanitize.sh), and
# the ad networks' hand-over to the main thread under ThreadSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-2}

scripts/install-deps.sh
cmake --preset release
cmake --build --preset release -j "$jobs"
ctest --preset release

scripts/sanitize.sh

cmake --preset tsan
cmake --build --preset tsan -j "$jobs" --target adnet_tests
TSAN_OPTIONS="halt_on_error=1" build/tsan/tests/adnet/adnet_tests --gtest_brief=1
