#!/usr/bin/env bash
# Frames per second of a scene of 64 machines (data/scenes/bench_machines.json) at 1280x720 under
# a virtual X display (Mesa's software rasteriser), with shadows high and off (the player's
# "shadowQuality" setting), the frame-time split and the peak memory of each run.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v xvfb-run >/dev/null || { echo "machines_fps: xvfb-run is not installed"; exit 0; }
command -v sqlite3 >/dev/null || { echo "machines_fps: sqlite3 is not installed"; exit 0; }
for quality in 2 0; do
  home=$(mktemp -d)
  mkdir -p "$home/groundworks"
  sqlite3 "$home/groundworks/settings.db" \
    "CREATE TABLE kv(key TEXT PRIMARY KEY, value) WITHOUT ROWID; INSERT INTO kv VALUES('shadowQuality', $quality);"
  echo "machines_fps: shadowQuality $quality"
  XDG_DATA_HOME="$home" /usr/bin/time -f "bench: peak memory %M KB" \
    xvfb-run -a -s "-screen 0 1280x720x24" ./build/groundworks --scene data/scenes/bench_machines.json --bench 10 2>&1 |
    grep '^bench:'
  rm -rf "$home"
done
