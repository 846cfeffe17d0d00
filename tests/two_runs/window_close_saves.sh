#!/usr/bin/env bash
# Plays the game in its window with a level chosen on the command line (saved progress that only
# memory holds) and a shadow quality for this run only, closes the window once it draws (SIGTERM:
# SDL's quit, as the window manager's close button), then runs a scenario on the same settings file
# that expects what the close must have saved, and not the run's own shadows.
#   window_close_saves.sh XVFB_RUN GROUNDWORKS SCENARIO
set -euo pipefail
xvfb_run=$1 bin=$2 scenario=$3
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
out=$home/out.txt
XDG_DATA_HOME=$home "$xvfb_run" -a -s "-screen 0 1280x720x24" \
  sh -c 'echo $$ > "$0"; exec "$1" --level 3 --shadows off --size 640x360' "$home/pid" "$bin" >"$out" 2>&1 &
runner=$!
# A sanitizer build on a busy machine can take many seconds to open its window.
for _ in $(seq 1200); do
  grep -q '^renderer: ' "$out" 2>/dev/null && break
  kill -0 "$runner" 2>/dev/null || { cat "$out"; echo "the game ended before it drew"; exit 1; }
  sleep 0.05
done
grep -q '^renderer: ' "$out" || { cat "$out"; echo "the game did not draw"; exit 1; }
kill -TERM "$(cat "$home/pid")"
wait "$runner" || { cat "$out"; echo "the game did not end cleanly"; exit 1; }
"$bin" scenario "$scenario" --settings-file "$home/groundworks/settings.db"
