"""A small DevTools-protocol client for headless Chromium, over --remote-debugging-pipe.

Standard library only. The browser reads commands from its file descriptor 3 and writes
replies and events to 4, one JSON message per NUL-terminated chunk.

    with Browser.start(chromium_path, width=270, height=555, scale=2) as browser:
        page = browser.new_page("http://127.0.0.1:8080/")
        page.evaluate("1 + 1")          # -> 2
        png = page.screenshot()         # PNG bytes
"""
import base64
import json
import os
import select
import shutil
import subprocess
import tempfile
import time


class CdpError(RuntimeError):
    pass


def find_chromium():
    """The browser to run: $SLIME_CHROMIUM, else chromium (or Chrome) on PATH; None if absent."""
    configured = os.environ.get("SLIME_CHROMIUM")
    if configured:
        return configured if os.path.isfile(configured) else shutil.which(configured)
    for name in ("chromium", "chromium-browser", "google-chrome", "google-chrome-stable"):
        path = shutil.which(name)
        if path:
            return path
    return None


def running_as_root():
    return hasattr(os, "geteuid") and os.geteuid() == 0


class Browser:
    """One headless browser with its own empty profile; closed (and its profile removed) on exit."""

    def __init__(self, process, to_browser, from_browser, profile):
        self.process = process
        self.to_browser = to_browser
        self.from_browser = from_browser
        self.profile = profile
        self.next_id = 0
        self.buffer = b""
        self.events = []  # events not yet taken, in arrival order
        self.console = []  # console lines of every page, for failure reports

    @classmethod
    def start(cls, chromium, extra_args=()):
        profile = tempfile.mkdtemp(prefix="slime-chromium-")
        # Our ends: we write commands to `send_w` (the browser's fd 3) and read from `recv_r`
        # (its fd 4).
        send_r, send_w = os.pipe()
        recv_r, recv_w = os.pipe()
        args = [
            chromium,
            "--headless",
            "--remote-debugging-pipe",
            "--user-data-dir=" + profile,
            # WebGL 2 in software: no GPU on the machines this runs on.
            "--use-angle=swiftshader",
            "--enable-unsafe-swiftshader",
            "--ignore-gpu-blocklist",
            # Nothing but the page's own server: no background traffic to the outside.
            "--no-first-run",
            "--no-default-browser-check",
            "--disable-background-networking",
            "--disable-component-update",
            "--disable-sync",
            "--disable-quic",
            "--disable-extensions",
            "--disable-default-apps",
            "--metrics-recording-only",
            "--mute-audio",
            # A page in the background keeps its timers (the test window is never shown).
            "--disable-background-timer-throttling",
            "--disable-renderer-backgrounding",
            "--disable-backgrounding-occluded-windows",
        ] + list(extra_args)
        if running_as_root():
            args.append("--no-sandbox")  # Chromium refuses to start as root without it

        def wire():
            # Out of the way first, so neither end lands on the other's number.
            a, b = os.dup(send_r), os.dup(recv_w)
            os.dup2(a, 3)
            os.dup2(b, 4)

        # 3 and 4 are kept: the child closes other descriptors after wire() runs.
        process = subprocess.Popen(args + ["about:blank"], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL, pass_fds=(3, 4, send_r, recv_w),
                                   preexec_fn=wire)
        os.close(send_r)
        os.close(recv_w)
        return cls(process, send_w, recv_r, profile)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def close(self):
        if self.process.poll() is None:
            try:
                self.send("Browser.close", timeout=5)
            except (CdpError, OSError):
                pass
            try:
                self.process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait(timeout=5)
        for fd in (self.to_browser, self.from_browser):
            try:
                os.close(fd)
            except OSError:
                pass
        shutil.rmtree(self.profile, ignore_errors=True)

    # --- the protocol

    def _read_message(self, deadline):
        while b"\0" not in self.buffer:
            left = deadline - time.monotonic()
            if left <= 0:
                return None
            ready, _, _ = select.select([self.from_browser], [], [], left)
            if not ready:
                return None
            chunk = os.read(self.from_browser, 1 << 20)
            if not chunk:
                raise CdpError("the browser closed its end (exit code %s)" % self.process.poll())
            self.buffer += chunk
        raw, self.buffer = self.buffer.split(b"\0", 1)
        return json.loads(raw)

    def _note(self, message):
        if message.get("method") == "Runtime.consoleAPICalled":
            params = message["params"]
            text = " ".join(str(a.get("value", a.get("description", ""))) for a in params.get("args", []))
            self.console.append("%s: %s" % (params.get("type"), text))
        elif message.get("method") == "Runtime.exceptionThrown":
            details = message["params"]["exceptionDetails"]
            self.console.append("exception: %s" % details.get("exception", {}).get("description", details.get("text")))
        self.events.append(message)

    def send(self, method, params=None, session=None, timeout=30):
        self.next_id += 1
        ident = self.next_id
        message = {"id": ident, "method": method, "params": params or {}}
        if session:
            message["sessionId"] = session
        os.write(self.to_browser, json.dumps(message).encode() + b"\0")
        deadline = time.monotonic() + timeout
        while True:
            reply = self._read_message(deadline)
            if reply is None:
                raise CdpError("no answer to %s within %s s" % (method, timeout))
            if reply.get("id") == ident:
                if "error" in reply:
                    raise CdpError("%s: %s" % (method, reply["error"].get("message")))
                return reply.get("result", {})
            self._note(reply)

    def wait_event(self, method, timeout=30, session=None):
        """The first event named `method` (already arrived or arriving within `timeout`)."""
        deadline = time.monotonic() + timeout
        while True:
            for i, e in enumerate(self.events):
                if e.get("method") == method and (session is None or e.get("sessionId") == session):
                    return self.events.pop(i)
            message = self._read_message(deadline)
            if message is None:
                raise CdpError("no %s within %s s" % (method, timeout))
            self._note(message)

    def new_page(self, url, width, height, scale, mobile=True):
        target = self.send("Target.createTarget", {"url": "about:blank"})["targetId"]
        session = self.send("Target.attachToTarget", {"targetId": target, "flatten": True})["sessionId"]
        page = Page(self, target, session)
        page.send("Page.enable")
        page.send("Runtime.enable")
        page.set_size(width, height, scale, mobile)
        page.send("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
        page.navigate(url)
        return page


class Page:
    def __init__(self, browser, target, session):
        self.browser = browser
        self.target = target
        self.session = session

    def send(self, method, params=None, timeout=30):
        return self.browser.send(method, params, session=self.session, timeout=timeout)

    def set_size(self, width, height, scale, mobile=True):
        self.send("Emulation.setDeviceMetricsOverride",
                  {"width": width, "height": height, "deviceScaleFactor": scale, "mobile": mobile})

    def navigate(self, url, timeout=60):
        self.send("Page.navigate", {"url": url})
        self.browser.wait_event("Page.loadEventFired", timeout=timeout, session=self.session)

    def evaluate(self, expression, timeout=30):
        result = self.send("Runtime.evaluate", {"expression": expression, "returnByValue": True,
                                                "awaitPromise": True}, timeout=timeout)
        if "exceptionDetails" in result:
            details = result["exceptionDetails"]
            raise CdpError("page script failed: %s" % details.get("exception", {}).get("description", details))
        return result.get("result", {}).get("value")

    def screenshot(self):
        return base64.b64decode(self.send("Page.captureScreenshot", {"format": "png"})["data"])

    def touch(self, kind, points):
        """kind: touchStart, touchMove, touchEnd; points: [(x, y), ...] in CSS pixels, ids in order."""
        pts = [{"x": x, "y": y, "id": i, "radiusX": 4, "radiusY": 4, "force": 1} for i, (x, y) in enumerate(points)]
        self.send("Input.dispatchTouchEvent", {"type": kind, "touchPoints": pts if kind != "touchEnd" else []})

    def close(self):
        self.browser.send("Target.closeTarget", {"targetId": self.target})
