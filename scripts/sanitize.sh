#!/usr/bin/env bash
# Builds the debug preset (AddressSanitizer, with LeakSanitizer, and
# UndefinedBehaviorSanitizer) and passes the whole test suite on it. Any
# sanitizer report ends the process it happened in, so the test fails; random
# play runs its bounded share here, with fewer events per seed.
# The benchmarks have no tests and are not built. The preset builds without
# precompiled headers: a file that uses a header it does not include fails here.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-$(nproc)}

# Ends with ":" so that a test may append an option of its own
# (ENVIRONMENT_MODIFICATION string_append); the build already passes
# -fno-sanitize-recover=undefined.
export ASAN_OPTIONS="halt_on_error=1:print_stacktrace=1:detect_leaks=1:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:${UBSAN_OPTIONS:-}"

cmake --preset debug -DDRIVE_BUILD_BENCH=OFF
cmake --build --preset debug -j "$jobs"
ctest --preset debug -j "$jobs"
