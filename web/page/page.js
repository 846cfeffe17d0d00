// The page around the game: fills the screen with the canvas (following the orientation), shows a
// progress bar while the data package downloads, goes full screen and starts the sound on the first
// touch, and hands the game its command line from the address:
//   ?scenario=FILE          runs that scenario inside the page (`groundworks scenario FILE`)
//   ?arg=A&arg=B ...        further command-line words, in order (e.g. arg=--set&arg=KEY=VALUE)
//   ?promo-host=HOST:PORT   the promotion server (default: the page's own host)
// What the program reports is kept on `window` for whoever drives the page:
//   groundworksFirstFrame   milliseconds from the page's opening to the first drawn frame
//   groundworksResult       {code, last, runMs} once a run ends (its exit status, last output line
//                           and the milliseconds from the program's start to its end)
//   groundworksLines        the program's latest output lines (the game's log), oldest first
(function () {
  "use strict";
  const params = new URLSearchParams(location.search);
  const args = [];
  if (params.has("scenario")) args.push("scenario", params.get("scenario"));
  for (const a of params.getAll("arg")) args.push(a);
  // A page can fetch only from its own origin (without the other server's consent): the game's
  // promotion feeds come from the server that served the page, unless the address names another.
  if (!params.has("scenario") && !args.includes("--promo-host"))
    args.push("--promo-host", params.get("promo-host") || location.host);

  const canvas = document.getElementById("canvas");
  const loading = document.getElementById("loading");
  const fill = document.getElementById("fill");
  const status = document.getElementById("status");
  let lastLine = "";
  const lines = (window.groundworksLines = []);
  function output(text) {
    lastLine = text;
    lines.push(text);
    if (lines.length > 1000) lines.splice(0, lines.length - 1000);
  }

  // The canvas's size on screen comes from the style sheet; the game's window follows it (and the
  // device's pixel ratio) whenever the page is resized or turned.

  let started = 0;
  function finish(code, last) {
    if (window.groundworksResult === undefined)
      window.groundworksResult = { code: code, last: last, runMs: started ? performance.now() - started : null };
  }

  // Browsers start sound and full screen only from a gesture of the player's.
  function onFirstTouch() {
    const root = document.documentElement;
    if (!document.fullscreenElement && root.requestFullscreen)
      root.requestFullscreen({ navigationUI: "hide" }).catch(() => {});
    const sdl = window.Module && Module.SDL2;
    if (sdl && sdl.audioContext && sdl.audioContext.state !== "running") sdl.audioContext.resume();
  }
  for (const kind of ["pointerdown", "touchend", "keydown"])
    window.addEventListener(kind, onFirstTouch, { once: true, capture: true });

  window.Module = {
    arguments: args,
    canvas: canvas,
    print: (text) => { output(text); console.log(text); },
    printErr: (text) => { output(text); console.error(text); },
    // The data package's loader reports "Downloading data... (loaded/total)".
    setStatus: (text) => {
      const m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || "");
      if (m) {
        fill.style.width = Math.min(100, (100 * m[1]) / Math.max(1, m[2])).toFixed(1) + "%";
        status.textContent = "Loading… " + Math.round(m[2] / 1048576) + " MB";
      } else if (text) {
        status.textContent = text;
      }
    },
    onRuntimeInitialized: () => { started = performance.now(); },
    // Called by the game once its first frame is on the screen.
    groundworksFirstFrame: () => {
      if (window.groundworksFirstFrame === undefined) window.groundworksFirstFrame = performance.now();
      loading.classList.add("gone");
    },
    // Called by the game when a run ends (a scenario's verdict); the page shows it as it stands.
    groundworksFinished: (code) => finish(code, lastLine),
    onExit: (code) => finish(code, lastLine),
    onAbort: (what) => {
      status.textContent = "The game stopped: " + what;
      finish(3, String(what));
    },
  };

  // The test scenarios come in a package of their own, only for a page asked to run one; scripts
  // added here run in the order added.
  const scripts = params.has("scenario") ? ["scenarios.js", "groundworks.js"] : ["groundworks.js"];
  for (const src of scripts) {
    const s = document.createElement("script");
    s.src = src;
    s.async = false;
    s.onerror = () => { status.textContent = "Could not load " + src; finish(3, "could not load " + src); };
    document.body.appendChild(s);
  }
})();
