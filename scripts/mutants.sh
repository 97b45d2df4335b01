#!/usr/bin/env bash
# Plants one-line faults in the game's sources and runs the release suite on
# each (tools/mutants/mutants.py; --help for its options), then writes
# docs/test-strength.md. On demand only: a whole run takes hours.
#   scripts/mutants.sh --sample 400 --jobs 4     a random share, four at a time
#   scripts/mutants.sh --only src/ads --list     what it would plant in src/ads
set -euo pipefail
cd "$(dirname "$0")/.."
exec python3 tools/mutants/mutants.py "$@"
