#!/bin/sh
# Runs a command on a virtual X display of its own. Xvfb chooses a free display
# number itself and writes it to us (-displayfd), so any number of these may
# start at once, unlike xvfb-run -a, whose choice two runs can share.
# Usage: own-display.sh WIDTHxHEIGHT COMMAND [ARGUMENTS...]
set -eu
size=$1
shift
number=$(mktemp)
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$number" 2>/dev/null &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -f "$number"' EXIT
tries=0
while [ ! -s "$number" ]; do
  if ! kill -0 "$server" 2>/dev/null || [ "$tries" -ge 200 ]; then
    echo "own-display.sh: Xvfb did not start" >&2
    exit 1
  fi
  tries=$((tries + 1))
  sleep 0.05
done
DISPLAY=":$(head -n 1 "$number")"
export DISPLAY
status=0
"$@" || status=$?
exit "$status"
