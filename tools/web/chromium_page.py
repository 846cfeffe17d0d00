#!/usr/bin/env python3
"""Opens pages in headless Chromium and reads back what they report.

    chromium_page.py [--size WxH] [--touch] [--screenshot OUT.png] [--timeout S]
                     [--hold X,Y[:X,Y...] --hold-ms MS --then EXPR] URL EXPR [URL EXPR ...]

Each URL is opened in turn in the same tab (so what a page keeps in the browser, such as IndexedDB,
is there for the next one), and EXPR, a JavaScript expression, is evaluated every 100 ms until it
gives something other than null or undefined; that value is printed as one line `result: JSON`.
The page's console lines are printed as they come, prefixed `page: `. After the last page, --hold
puts one finger on each point given (CSS pixels) at once, lifts them all after --hold-ms, and waits
for --then as for the other expressions. The screenshot (if asked for) is the viewport as drawn
at the end.

Exit status: 0 when every EXPR gave a value and none was an object whose "code" is not 0; that code
when one was; 3 on a time-out; 4 when the browser could not be driven.

The browser is driven over Chromium's DevTools protocol on a pipe (--remote-debugging-pipe): no
port to find or to collide with, no WebSocket client, only the standard library.
"""
import argparse
import base64
import fcntl
import json
import os
import select
import shutil
import subprocess
import sys
import tempfile
import time


class BrowserError(Exception):
    pass


class DevTools:
    """Messages over the pipe are JSON texts ended by a NUL byte, in both directions."""

    def __init__(self, to_browser, from_browser, on_event):
        self.out = to_browser
        self.inp = from_browser
        self.on_event = on_event
        self.next_id = 0
        self.buffer = b""

    def call(self, method, params=None, session=None, timeout=30):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params or {}}
        if session:
            message["sessionId"] = session
        os.write(self.out, json.dumps(message).encode() + b"\0")
        deadline = time.monotonic() + timeout
        while True:
            for reply in self._read(deadline):
                if reply.get("id") == self.next_id:
                    if "error" in reply:
                        raise BrowserError(f"{method}: {reply['error'].get('message')}")
                    return reply.get("result", {})
                if "method" in reply:
                    self.on_event(reply)

    def pump(self, seconds):
        """Handles the events that arrive within `seconds`."""
        for event in self._read(time.monotonic() + seconds, once=True):
            if "method" in event:
                self.on_event(event)

    def _read(self, deadline, once=False):
        while True:
            while b"\0" in self.buffer:
                text, self.buffer = self.buffer.split(b"\0", 1)
                yield json.loads(text)
            left = deadline - time.monotonic()
            if left <= 0:
                if once:
                    return
                raise BrowserError("the browser did not answer in time")
            ready, _, _ = select.select([self.inp], [], [], left)
            if not ready:
                continue
            chunk = os.read(self.inp, 1 << 20)
            if not chunk:
                raise BrowserError("the browser closed its end of the pipe")
            self.buffer += chunk
            if once and b"\0" not in self.buffer:
                continue


def high_pipe():
    """A pipe whose ends are numbered above 4, so that moving the child's ends onto 3 and 4 cannot
    overwrite one with the other."""
    ends = []
    for fd in os.pipe():
        ends.append(fcntl.fcntl(fd, fcntl.F_DUPFD_CLOEXEC, 10))
        os.close(fd)
    return ends


def chromium_command(profile, width, height):
    binary = shutil.which("chromium") or "/usr/bin/chromium"
    args = [binary, "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
            "--disable-background-networking", "--disable-component-update", "--disable-sync",
            "--enable-unsafe-swiftshader", "--use-angle=swiftshader",
            "--autoplay-policy=no-user-gesture-required",
            f"--user-data-dir={profile}", f"--window-size={width},{height}",
            "--remote-debugging-pipe", "about:blank"]
    # Chromium refuses to start its sandbox as root; anyone else keeps it.
    if os.geteuid() == 0:
        args.insert(1, "--no-sandbox")
    return args


def console_text(event):
    params = event["params"]
    parts = []
    for arg in params.get("args", []):
        parts.append(str(arg.get("value", arg.get("description", ""))))
    return " ".join(parts)


def wait_for(devtools, session, expr, timeout):
    """The value of `expr` once it is neither null nor undefined; None after `timeout` seconds."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        reply = devtools.call("Runtime.evaluate", {"expression": f"JSON.stringify({expr})", "returnByValue": True},
                              session=session)
        text = reply.get("result", {}).get("value")
        value = json.loads(text) if isinstance(text, str) else None
        if value is not None:
            return value
        devtools.pump(0.1)
    return None


def run(opts):
    width, height = (int(v) for v in opts.size.split("x"))
    profile = tempfile.mkdtemp(prefix="gw-chromium-")
    # The browser reads commands on its fd 3 and writes replies on its fd 4.
    cmd_r, cmd_w = high_pipe()
    rep_r, rep_w = high_pipe()
    log = open(os.path.join(profile, "chromium.log"), "w")

    def child_fds():
        # The copies are inheritable; every other descriptor here closes on exec.
        os.dup2(cmd_r, 3)
        os.dup2(rep_w, 4)

    proc = subprocess.Popen(chromium_command(profile, width, height), stdin=subprocess.DEVNULL,
                            stdout=log, stderr=log, close_fds=False, preexec_fn=child_fds)
    os.close(cmd_r)
    os.close(rep_w)

    def on_event(event):
        method = event["method"]
        if method == "Runtime.consoleAPICalled":
            print("page: " + console_text(event), flush=True)
        elif method == "Runtime.exceptionThrown":
            details = event["params"]["exceptionDetails"]
            text = details.get("exception", {}).get("description") or details.get("text")
            print("page: uncaught " + str(text), flush=True)

    status = 0
    try:
        devtools = DevTools(cmd_w, rep_r, on_event)
        target = devtools.call("Target.createTarget", {"url": "about:blank"})["targetId"]
        session = devtools.call("Target.attachToTarget", {"targetId": target, "flatten": True})["sessionId"]
        for method in ("Page.enable", "Runtime.enable"):
            devtools.call(method, session=session)
        devtools.call("Emulation.setDeviceMetricsOverride",
                      {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": opts.touch},
                      session=session)
        if opts.touch:
            devtools.call("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5},
                          session=session)
        pairs = list(zip(opts.pages[0::2], opts.pages[1::2]))
        for url, expr in pairs:
            devtools.call("Page.navigate", {"url": url}, session=session)
            value = wait_for(devtools, session, expr, opts.timeout)
            if value is None:
                print(f"chromium_page: {url}: no value from {expr} in {opts.timeout} s", flush=True)
                return 3
            print("result: " + json.dumps(value), flush=True)
            if status == 0 and isinstance(value, dict) and value.get("code", 0) != 0:
                status = int(value["code"])
        if opts.hold:
            points = [{"x": float(x), "y": float(y), "id": i}
                      for i, (x, y) in enumerate(p.split(",") for p in opts.hold.split(":"))]
            devtools.call("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": points}, session=session)
            devtools.pump(opts.hold_ms / 1000)
            devtools.call("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []}, session=session)
            value = wait_for(devtools, session, opts.then, opts.timeout)
            if value is None:
                print(f"chromium_page: no value from {opts.then} in {opts.timeout} s", flush=True)
                return 3
            print("result: " + json.dumps(value), flush=True)
        if opts.screenshot:
            shot = devtools.call("Page.captureScreenshot", {"format": "png"}, session=session)
            with open(opts.screenshot, "wb") as f:
                f.write(base64.b64decode(shot["data"]))
            print(f"chromium_page: wrote {opts.screenshot} ({width}x{height})", flush=True)
        try:
            devtools.call("Browser.close", timeout=5)
        except BrowserError:
            pass
        return status
    except BrowserError as e:
        log.flush()
        print(f"chromium_page: {e}", flush=True)
        with open(os.path.join(profile, "chromium.log")) as f:
            sys.stdout.write(f.read()[-4000:])
        return 4
    finally:
        try:
            proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()
        log.close()
        shutil.rmtree(profile, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--size", default="390x844", help="viewport WIDTHxHEIGHT in CSS pixels")
    parser.add_argument("--touch", action="store_true", help="a phone: touch events, mobile viewport")
    parser.add_argument("--screenshot", help="PNG of the viewport after the last page")
    parser.add_argument("--timeout", type=float, default=120, help="seconds to wait for each value")
    parser.add_argument("--hold", help="fingers down at these X,Y points (joined by ':') after the last page")
    parser.add_argument("--hold-ms", type=float, default=1000, help="how long the fingers stay down")
    parser.add_argument("--then", help="the expression to wait for after the fingers lift")
    parser.add_argument("pages", nargs="+", help="URL EXPR pairs")
    opts = parser.parse_args()
    if len(opts.pages) % 2:
        parser.error("pages come in URL EXPR pairs")
    if opts.hold and not opts.then:
        parser.error("--hold needs --then")
    sys.exit(run(opts))


if __name__ == "__main__":
    main()
