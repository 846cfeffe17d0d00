#!/usr/bin/env bash
# The browser build in headless Chromium, served with its promotion feeds from one origin by the
# local promotion server (the desktop binary's serve-promo --page).
#   browser_test.sh GROUNDWORKS RENDER_CHECK WEB_TREE CASE [OUT_DIR]
# Cases:
#   whole_path      the consent-to-level scenario run inside the page passes; then level 1 opened in
#                   a phone's landscape viewport with its touch controls, checked with render_check
#   touch_controls  two fingers at once on level 1's touch buttons: the swing turns the excavator
#                   while the boom lowers the bucket into the earth
#   settings_reload a setting saved by one page is read back by the next page of the same browser
#   feed_over_http  the game in the page fetches the interstitial feed from the server that served
#                   the page, and then the promotion image that the feed names (its address is known
#                   only from the feed), with no error logged
#   feed_errors     a server answering the feed with 500, then with a body over the cap: the page's
#                   log line is the one the desktop's libcurl client gives
set -euo pipefail
bin=$1 check=$2 web=$3 case=$4 out=${5:-$(pwd)}
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
page=$root/tools/web/chromium_page.py
for f in groundworks.js groundworks.wasm groundworks.data index.html scenarios.data; do
  [ -f "$web/$f" ] || { echo "no $web/$f: build the browser tree first (./dev web)"; exit 1; }
done

log=$(mktemp)
. "$root/tools/promo_server.sh"
trap 'stop_promo_server; rm -f "$log"' EXIT
start_promo_server "$bin" "$root/data/promo" "$log" --page "$web" ||
  { cat "$log"; echo "the promotion server did not start"; exit 1; }
url=http://$promo_host/index.html
# What a page reports: the end of a run, or (for the game, which runs on) its first frame plus a wait.
after_first_frame() { # milliseconds
  echo "window.groundworksResult || (window.groundworksFirstFrame && performance.now() - window.groundworksFirstFrame > $1 ? {code: 0, firstFrameMs: window.groundworksFirstFrame} : null)"
}
# A value path of the running game (as scenarios write them), as a JavaScript expression.
value() { echo "JSON.parse(Module.ccall('groundworks_value', 'string', ['string'], ['$1']))"; }
served() { # pattern...: each must match a line of the server's log
  for p in "$@"; do grep -Eq -- "$p" "$log" || { echo "the server never logged a line matching: $p"; cat "$log"; exit 1; }; done
}

case $case in
  whole_path)
    python3 "$page" --touch --size 390x844 --timeout 300 \
      "$url?scenario=/tests/scenarios/frontend/whole_path.scenario.json" window.groundworksResult
    shot=$out/web_level1_844x390.png
    python3 "$page" --touch --size 844x390 --timeout 120 --screenshot "$shot" \
      "$url?arg=--scene&arg=Level&arg=--level&arg=1" "$(after_first_frame 3000)"
    "$check" "$shot" "$here/level1_844x390.expect.json" ;;
  touch_controls)
    yaw=Levels/Level1/Excavator/Body:localEuler.y
    result=$(python3 "$page" --touch --size 844x390 --timeout 120 \
      "$url?arg=--scene&arg=Level&arg=--level&arg=1" "window.groundworksResult || (window.groundworksFirstFrame && performance.now() - window.groundworksFirstFrame > 2000 ? {code: 0, yaw: $(value $yaw)} : null)" \
      --hold "800,345:43,347" --hold-ms 2500 --then "window.groundworksLines.includes('Pick') ? {yaw: $(value $yaw)} : null")
    echo "$result"
    # Swing left for 2.5 s: the body's yaw moves by tens of degrees (and wraps through 360).
    echo "$result" | sed -n 's/^result: .*"yaw": \([-0-9.e]*\).*/\1/p' | awk 'NR == 1 { a = $1 } NR == 2 { b = $1 }
      END { d = b - a; if (d < 0) d = -d; if (d > 180) d = 360 - d; print "yaw turned " d " degrees"; exit !(d > 10) }' ;;
  settings_reload)
    # The first page stores a value through the command line's --set (the store's own save path);
    # the second, a plain page, reads it back from the store it opened.
    result=$(python3 "$page" --size 390x844 --timeout 120 \
      "$url?arg=--set&arg=browserReloadProbe=4321" "$(after_first_frame 500)" \
      "$url" "window.groundworksFirstFrame ? $(value settings:browserReloadProbe) : null")
    echo "$result"
    echo "$result" | tail -1 | grep -qx 'result: 4321' ||
      { echo "the second page did not read back the stored value 4321"; exit 1; } ;;
  feed_over_http)
    # Consent given, so the splash asks for the feed; the menu's panel then fetches its image.
    result=$(python3 "$page" --size 844x390 --timeout 120 "$url?arg=--set&arg=PolicyAgreed=1" "$(after_first_frame 6000)")
    echo "$result"
    stop_promo_server
    served "GET /index.html[? ].* 200" "GET /orvelstudioads/ov_android_interstitial.xml 200" \
      "GET /orvelstudioads/images/[^ ]+\.png 200"
    if echo "$result" | grep -q "ERROR"; then echo "the page logged an error"; exit 1; fi ;;
  feed_errors)
    error_line() { # fault expected-line
      stop_promo_server
      start_promo_server "$bin" "$root/data/promo" "$log" --page "$web" --fault "$1" || { cat "$log"; exit 1; }
      local got
      got=$(python3 "$page" --size 844x390 --timeout 120 "http://$promo_host/index.html?arg=--set&arg=PolicyAgreed=1" \
        "window.groundworksResult || window.groundworksLines.find((l) => l.startsWith('Orvel Interstitial ERROR: ')) || null" |
        sed -n 's/^result: //p')
      [ "$got" = "\"$2\"" ] || { echo "fault $1: the page logged $got, not \"$2\""; cat "$log"; exit 1; }
      echo "fault $1: $got"
    }
    error_line status500 "Orvel Interstitial ERROR: HTTP 500"
    error_line huge "Orvel Interstitial ERROR: response larger than 4194304 bytes" ;;
  *) echo "unknown case $case"; exit 2 ;;
esac
