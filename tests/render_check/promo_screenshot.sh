#!/usr/bin/env bash
# Draws a scene with an overlay scene beside it while the game talks to the local promotion server
# over HTTP, prints the server's log of the game's requests, and checks the picture.
#   promo_screenshot.sh XVFB_RUN GROUNDWORKS CHECK PROMO_DIR SCENE OVERLAY EXPECT OUT [AFTER]
set -euo pipefail
xvfb_run=$1 bin=$2 check=$3 promo_dir=$4 scene=$5 overlay=$6 expect=$7 out=$8 after=${9:-3}
log=$(mktemp)
"$bin" serve-promo "$promo_dir" --port 0 >"$log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; rm -f "$log"' EXIT
host=""
for _ in $(seq 100); do
  host=$(sed -n 's|^serve-promo: serving .* on http://\([0-9.:]*\) .*|\1|p' "$log")
  [ -n "$host" ] && break
  sleep 0.05
done
[ -n "$host" ] || { cat "$log"; echo "the promotion server did not start"; exit 1; }
rm -f "$out"
"$xvfb_run" -a -s "-screen 0 1280x720x24" "$bin" --scene "$scene" --also "$overlay" --promo-host "$host" \
  --screenshot "$out" --after "$after"
echo "--- the promotion server's log of the game's requests:"
cat "$log"
"$check" "$out" "$expect"
echo "picture: $out"
