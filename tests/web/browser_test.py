#!/usr/bin/env python3
"""The browser build, played in headless Chromium as a phone user would.

Starts its own server (scripts/serve_web.py on a free port of 127.0.0.1) and browser (WebGL 2
in software, touch emulation), then, on a 270 x 555 CSS-pixel phone screen at 2x (the desktop
window's 540 x 1110 device pixels):
  1. the home screen renders (not blank);
  2. a tap on a slime opens the play screen, and the audio context, suspended until then,
     runs after that first touch;
  3. two fingers make two dents: pixels change at both touch points, not far from them;
  4. holding drops toppings, a tap collects one (a coin or a gem) and its counter rises;
  5. the tab is killed a little over a second later and the page loaded again: the coins and
     gems are still there;
  6. held sideways (640 x 360), the game is letterboxed, and a tap lands where the tree says;
  7. the browser's back closes the play screen;
  8. HTTP as the game's client does it in a browser, against a server of another origin: an
     answer with its header, a body over the size cap (declared, and streamed), a timeout, a
     refused scheme, a closed port; and the URL opener hands only http(s) to window.open.
Every wait is bounded, and the whole run too (--timeout). Exit 0 passed, 1 failed, 77 skipped
(no browser or no build; SLIME_WEB_REQUIRED=1 makes that a failure).

    tests/web/browser_test.py [--site build/web/site] [--timeout 240] [--keep DIR]
"""
import argparse
import http.server
import json
import os
import threading
import struct
import subprocess
import sys
import time
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cdp  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SKIP = 77

HOME_SLIME = "UI/Main_Canvas/Content_Layout/Gallery/Scroll View/Viewport/Content/Row_1/Bubblegum"
PLAY = "Canvas_All/Play_Canvas"
PLAY_COUNTERS = ("Canvas_All/Play_Canvas/Top_Bar/CoinCounter/Text", "Canvas_All/Play_Canvas/Top_Bar/GemCounter/Text")
HOME_COUNTERS = ("UI/Main_Canvas/Coin-Gem/CoinCounter/Text", "UI/Main_Canvas/Coin-Gem/GemCounter/Text")
BALANCES = ("Key_Coin", "Key_Gem")
SLIME = "Slime/Slime_Sphere"


class Failure(Exception):
    pass


# --- pictures


def decode_png(data):
    """(width, height, rows of RGB tuples) of an 8-bit RGB or RGBA PNG, as Chromium writes them."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise Failure("the screenshot is not a PNG")
    pos, idat, width = 8, b"", 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, color, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or color not in (2, 6) or interlace:
                raise Failure("unexpected PNG format (depth %d, colour %d)" % (depth, color))
            channels = 3 if color == 2 else 4
        elif kind == b"IDAT":
            idat += body
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[x * channels:x * channels + 3]) for x in range(width)])
        prev = line
    return width, height, rows


def changed_share(a, b, x0, y0, x1, y1, threshold=24):
    """The share of pixels in the box whose colour moved by more than `threshold`."""
    _, _, ra = a
    _, _, rb = b
    changed = total = 0
    for y in range(max(0, y0), min(len(ra), y1)):
        for x in range(max(0, x0), min(len(ra[0]), x1)):
            pa, pb = ra[y][x], rb[y][x]
            total += 1
            if max(abs(pa[0] - pb[0]), abs(pa[1] - pb[1]), abs(pa[2] - pb[2])) > threshold:
                changed += 1
    return changed / max(1, total)


# --- the game's state, read through the page


class Game:
    def __init__(self, page, scale):
        self.page = page
        self.scale = scale  # device pixels per CSS pixel
        self.offset = (0, 0)  # the game's area in the page, device pixels (letterbox)

    def tree(self):
        rows = {}
        for line in self.page.evaluate("UTF8ToString(Module._slime_web_tree())").splitlines():
            f = line.split("\t")
            entry = {"active": f[1] == "active=1", "rect": None, "text": None}
            if f[2].startswith("rect=") and f[2] != "rect=-":
                entry["rect"] = tuple(int(v) for v in f[2][5:].split(","))
            for extra in f[4:]:
                if extra.startswith("text="):
                    entry["text"] = extra[5:]
            rows.setdefault(f[0], []).append(entry)
        return rows

    def store(self):
        return json.loads(self.page.evaluate("UTF8ToString(Module._slime_web_store())"))

    def one(self, path, tree=None):
        rows = (tree or self.tree()).get(path)
        if not rows:
            raise Failure("no %s in the scene tree" % path)
        return rows[0]

    def active(self, path):
        """Whether the object is there and active (screens are made the first time they open)."""
        rows = self.tree().get(path)
        return bool(rows) and rows[0]["active"]

    def css(self, x, y):
        """A point of the game (device pixels from the area's top-left) in CSS pixels."""
        return (x + self.offset[0]) / self.scale, (y + self.offset[1]) / self.scale

    def centre(self, path, tree=None):
        rect = self.one(path, tree)["rect"]
        if not rect:
            raise Failure("%s has no screen rectangle" % path)
        return rect[0] + rect[2] / 2, rect[1] + rect[3] / 2

    def tap(self, x, y):
        self.page.touch("touchStart", [self.css(x, y)])
        time.sleep(0.08)
        self.page.touch("touchEnd", [])


def wait_for(what, check, timeout, step=0.1):
    deadline = time.monotonic() + timeout
    while True:
        value = check()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failure("%s: not within %.0f s" % (what, timeout))
        time.sleep(step)


# --- a server of another origin, as the game's remote settings and icons come from


class OtherOrigin(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def head(self, code, length=None, extra=()):
        self.send_response(code)
        self.send_header("Access-Control-Allow-Origin", "*")
        self.send_header("Access-Control-Expose-Headers", "x-assignment-id")
        self.send_header("Cross-Origin-Resource-Policy", "cross-origin")
        for name, value in extra:
            self.send_header(name, value)
        if length is not None:
            self.send_header("Content-Length", str(length))
        self.end_headers()

    def do_GET(self):
        try:
            if self.path == "/ok":
                body = b"hello from the other origin"
                self.head(200, len(body), [("x-assignment-id", "web-7")])
                self.wfile.write(body)
            elif self.path == "/big":  # declares 2 MB
                self.head(200, 2 << 20)
                self.wfile.write(bytes(2 << 20))
            elif self.path == "/stream":  # no length: 320 KB in pieces
                self.head(200, None, [("Transfer-Encoding", "chunked")])
                for _ in range(40):
                    self.wfile.write(b"2000\r\n" + bytes(0x2000) + b"\r\n")
                    self.wfile.flush()
                    time.sleep(0.01)
                self.wfile.write(b"0\r\n\r\n")
            elif self.path == "/slow":
                time.sleep(3)
                self.head(200, 4)
                self.wfile.write(b"late")
            else:
                self.head(404, 0)
        except (BrokenPipeError, ConnectionResetError):
            pass


def http_checks(page, log):
    other = http.server.ThreadingHTTPServer(("127.0.0.1", 0), OtherOrigin)
    other.daemon_threads = True
    threading.Thread(target=other.serve_forever, daemon=True).start()
    base = "http://127.0.0.1:%d" % other.server_address[1]
    try:
        cases = [  # url, timeout, size cap, what comes back
            (base + "/ok", 5, 1 << 20, {"error": "none", "status": 200, "assignment": "web-7"}),
            (base + "/big", 5, 1 << 20, {"error": "too large"}),
            (base + "/stream", 5, 64 << 10, {"error": "too large"}),
            (base + "/slow", 1, 1 << 20, {"error": "timeout"}),
            ("file:///etc/hostname", 5, 1 << 20, {"error": "refused"}),
            ("http://127.0.0.1:1/", 5, 1 << 20, {"error": "network"}),
        ]
        for url, timeout, cap, want in cases:
            page.evaluate("Module.ccall('slime_web_http_get', null, ['string', 'number', 'number'], %s)"
                          % json.dumps([url, timeout, cap]))
            raw = wait_for("an answer from " + url, lambda: page.evaluate(
                "UTF8ToString(Module._slime_web_http_result())"), 10, 0.05)
            got = json.loads(raw)
            if any(got.get(k) != v for k, v in want.items()) or (want["error"] == "none" and
                                                                 not got["body"].startswith("hello")):
                raise Failure("HTTP %s (timeout %s s, cap %d): %s, not %s" % (url, timeout, cap, got, want))
        log("ok: HTTP through the browser: answers, size caps (declared and streamed), timeout, refusals")
    finally:
        other.shutdown()
        other.server_close()

    page.evaluate("window.__opened = []; window.open = function (u) { window.__opened.push(u); return null; }")
    results = [page.evaluate("Module.ccall('slime_web_open_url', 'number', ['string'], [%s])" % json.dumps(u))
               for u in ("HTTPS://example.invalid/app", "javascript:alert(1)", "file:///etc/passwd", "intent://x")]
    opened = page.evaluate("window.__opened")
    if results != [1, 0, 0, 0] or opened != ["https://example.invalid/app"]:
        raise Failure("the URL opener answered %s and opened %s" % (results, opened))
    log("ok: the URL opener hands only http(s) addresses to window.open")


# --- the run


def start_page(browser, url, width, height, scale):
    page = browser.new_page(url, width, height, scale)
    game = Game(page, scale)
    wait_for("the game's first frame", lambda: page.evaluate("!!(Module.slime && Module.slime.started)"), 90, 0.25)
    # The splash covers the home screen for about four seconds.
    wait_for("the home screen", lambda: not game.active("UI/Splash") and game.active("UI/Main_Canvas"),
             20, 0.25)
    return page, game


def run(args, log):
    server = subprocess.Popen([sys.executable, os.path.join(ROOT, "scripts", "serve_web.py"), "--dir", args.site,
                               "--port", "0", "--quiet"], stdout=subprocess.PIPE, text=True)
    try:
        line = server.stdout.readline().split()
        if len(line) != 2 or line[0] != "serving":
            raise Failure("the server did not start: %r" % line)
        url = line[1]
        log("server at " + url)
        # Sound waits for a gesture, as on a phone (headless Chromium would allow it at once).
        with cdp.Browser.start(args.chromium, ["--autoplay-policy=document-user-activation-required"]) as browser:
            try:
                steps(browser, url, args, log)
            except Exception:
                log("page console (last lines):\n  " + "\n  ".join(browser.console[-30:]))
                raise
    finally:
        server.terminate()
        try:
            server.wait(timeout=5)
        except subprocess.TimeoutExpired:
            server.kill()


def steps(browser, url, args, log):
    deadline = time.monotonic() + args.timeout

    def check_time():
        if time.monotonic() > deadline:
            raise Failure("the whole run took over %d s" % args.timeout)

    def shot(page, name):
        png = page.screenshot()
        if args.keep:
            with open(os.path.join(args.keep, name + ".png"), "wb") as f:
                f.write(png)
        return decode_png(png)

    # 1. The home screen, in a phone's portrait screen.
    page, game = start_page(browser, url, 270, 555, 2)
    canvas = game.one("UI/Main_Canvas")["rect"]
    if canvas[2:] != (540, 1110):
        raise Failure("the game's screen is %dx%d, not the page's 540x1110 device pixels" % canvas[2:])
    home = shot(page, "home")
    colours = {c for row in home[2][::8] for c in row[::8]}
    if len(colours) < 40:
        raise Failure("the home screen looks blank (%d colours)" % len(colours))
    # The first gallery slime is pink (#ff9ecf through its pattern): all three channels show.
    x, y, w, h = game.one(HOME_SLIME)["rect"]
    patch = [home[2][py][px] for py in range(y + h // 2 - 5, y + h // 2 + 5) for px in range(x + w // 2 - 5, x + w // 2 + 5)]
    mean = [sum(c[i] for c in patch) / len(patch) for i in range(3)]
    if not (mean[0] > 150 and mean[1] > 80 and mean[2] > 110):
        raise Failure("the first gallery slime is drawn %s, not pink" % [round(v) for v in mean])
    log("ok: the home screen renders (%d colours in a sample; the first slime %s)"
        % (len(colours), [round(v) for v in mean]))
    check_time()

    # 2. A tap opens the play screen; sound runs from that first touch.
    before = page.evaluate("Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'")
    game.tap(*game.centre(HOME_SLIME))
    wait_for("the play screen after a tap", lambda: game.active(PLAY), 5)
    state = wait_for("a running audio context", lambda: page.evaluate(
        "Module.SDL2.audioContext.state === 'running' && 'running'"), 5)
    log("ok: a tap opens the play screen; audio %s before the first touch, %s after" % (before, state))
    check_time()

    # 3. Two fingers, two dents.
    time.sleep(1.0)  # the slime settles after it appears
    sx, sy, sw, sh = game.one(SLIME)["rect"]
    fingers = [(sx + sw * 0.28, sy + sh * 0.5), (sx + sw * 0.72, sy + sh * 0.5)]
    rest = shot(page, "rest")
    page.touch("touchStart", [game.css(*f) for f in fingers])
    time.sleep(0.6)
    page.touch("touchMove", [game.css(*f) for f in fingers])
    time.sleep(0.2)
    dented = shot(page, "dents")
    page.touch("touchEnd", [])
    r = 50
    near = [changed_share(rest, dented, int(x) - r, int(y) - r, int(x) + r, int(y) + r) for x, y in fingers]
    # Far from both fingers: the empty floor under the slime, clear of the buttons.
    far = changed_share(rest, dented, 20, sy + sh + 80, 420, sy + sh + 260)
    if min(near) < 0.05 or far > 0.01:
        raise Failure("two fingers: %.0f%% and %.0f%% of the pixels changed at the touch points, "
                      "%.1f%% far from them" % (100 * near[0], 100 * near[1], 100 * far))
    log("ok: two fingers make two dents (%.0f%% and %.0f%% changed near them, %.1f%% far away)"
        % (100 * near[0], 100 * near[1], 100 * far))
    check_time()

    # 4. Holding drops toppings (after a few seconds of the game's time; held until one is
    # there, so a slow machine only takes longer); a tap collects a coin; the counter rises.
    time.sleep(0.5)

    def plain_coin():
        tree = game.tree()
        toppings = tree.get("Content_3D_Gold_Gem/Topping_CoinGem", [])
        badges = tree.get("Content_3D_Gold_Gem/Topping_CoinGem/Badge", [])
        for topping, badge in zip(toppings, badges):
            if topping["active"] and topping["rect"] and not badge["active"]:
                return topping["rect"]
        return None

    centre = [game.css(sx + sw / 2, sy + sh / 2)]
    page.touch("touchStart", centre)
    held = time.monotonic()
    try:
        while not plain_coin():
            if time.monotonic() - held > 20:
                raise Failure("no plain coin or gem topping dropped in 20 s of holding")
            time.sleep(0.4)
            page.touch("touchMove", centre)
    finally:
        page.touch("touchEnd", [])
    time.sleep(1.5)  # the toppings land and the slime comes to rest under them
    def counter():  # coins and gems as the play screen shows them (None between two readings)
        tree = game.tree()
        try:
            return tuple(int(game.one(path, tree)["text"]) for path in PLAY_COUNTERS)
        except ValueError:
            return None

    def balances():
        store = game.store()
        return tuple(store.get(key, 0) for key in BALANCES)

    coins_before = wait_for("the counters to show their balances", counter, 5)
    stored_before = balances()

    # A topping rides on the slime, so a tap aimed at where the tree last saw it is tried
    # again (on a slow machine it may still have been moving).
    coins = None
    for attempt in range(4):
        rect = wait_for("a plain topping after holding", plain_coin, 5)
        game.tap(rect[0] + rect[2] / 2, rect[1] + rect[3] / 2)
        try:
            coins = wait_for("a counter to rise", lambda: (c := counter()) and sum(c) > sum(coins_before) and c, 6)
            break
        except Failure:
            log("a tap at %s collected nothing yet (counters %s)" % (rect, counter()))
            if attempt == 3:
                raise
    # The counter and the store meet once the collect has settled; on two busy cores with
    # software WebGL the game runs at a few frames a second, so this may take some seconds.
    def settled():
        now = balances()
        return now if sum(now) > sum(stored_before) and now == counter() else None

    stored = wait_for("the store and the counter to hold the new balance", settled, 15)
    coins = stored
    if stored == stored_before:
        raise Failure("the store holds %s, as before the collect" % (stored,))
    credited = time.monotonic()
    log("ok: a tapped topping is collected: coins and gems %s -> %s (stored %s)" % (coins_before, coins, stored))
    check_time()

    # 5. The tab is killed a little over a second later; the page comes back with the coins.
    time.sleep(max(0.0, 1.2 - (time.monotonic() - credited)))
    try:
        page.send("Page.crash", timeout=5)
    except cdp.CdpError:
        pass  # the renderer is gone before it can answer
    page.close()
    page, game = start_page(browser, url, 270, 555, 2)
    kept = balances()
    tree = game.tree()
    shown = tuple(int(game.one(path, tree)["text"]) for path in HOME_COUNTERS)
    if kept != stored or shown != stored:
        raise Failure("after the killed tab the store holds %s and the screen shows %s, not %s" % (kept, shown, stored))
    log("ok: a killed tab kept the coins and gems: %s after loading again" % (kept,))
    check_time()

    # 6. Sideways: the portrait game letterboxed in the middle; taps land on it.
    page.set_size(640, 360, 1)
    game.scale = 1
    wait_for("the game to follow the new size", lambda: game.one("UI/Main_Canvas")["rect"][3] == 360, 5)
    area = game.one("UI/Main_Canvas")["rect"]
    expected = round(360 * 9 / 16)
    if abs(area[2] - expected) > 1:
        raise Failure("sideways the game's area is %d wide, not %d" % (area[2], expected))
    game.offset = ((640 - area[2]) // 2, 0)
    time.sleep(0.3)
    side = shot(page, "sideways")
    left = {side[2][y][x] for y in range(0, 360, 12) for x in range(0, game.offset[0] - 4, 12)}
    right = {side[2][y][x] for y in range(0, 360, 12) for x in range(game.offset[0] + area[2] + 4, 640, 12)}
    middle = {c for row in side[2][::6] for c in row[game.offset[0]:game.offset[0] + area[2]:6]}
    if len(left) != 1 or left != right or len(middle) < 20:
        raise Failure("sideways: %d colours left of the game, %d right, %d in it" % (len(left), len(right), len(middle)))
    game.tap(*game.centre(HOME_SLIME))
    wait_for("the play screen after a sideways tap", lambda: game.active(PLAY), 5)
    log("ok: sideways the game is %dx%d in the middle with a plain backdrop, and a tap opens the play screen"
        % area[2:])
    check_time()

    # 7. The browser's back closes the play screen, as Escape does on the desktop.
    page.evaluate("history.back()")
    wait_for("the play screen to close on back", lambda: not game.active(PLAY)
             and game.active("UI/Main_Canvas"), 5)
    log("ok: the browser's back closes the play screen")
    check_time()

    # 8. HTTP and the URL opener in the browser.
    http_checks(page, log)
    times = page.evaluate("UTF8ToString(Module._slime_web_frame_times())")
    log("frame times (the game's CPU work per frame, ms): " + times)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--site", default=os.path.join(ROOT, "build", "web", "site"))
    parser.add_argument("--timeout", type=float, default=240, help="the whole run at most (seconds)")
    parser.add_argument("--keep", help="write the screenshots into this folder")
    args = parser.parse_args()
    required = os.environ.get("SLIME_WEB_REQUIRED") == "1"
    log = lambda text: print("browser test: " + text, flush=True)

    args.chromium = cdp.find_chromium()
    missing = None
    if not args.chromium:
        missing = "no Chromium (install chromium, or set SLIME_CHROMIUM)"
    elif not os.path.isfile(os.path.join(args.site, "index.wasm")):
        missing = "no browser build in %s (scripts/web.sh build)" % args.site
    if missing:
        log(("FAILED: " if required else "skipped: ") + missing)
        return 1 if required else SKIP
    if args.keep:
        os.makedirs(args.keep, exist_ok=True)
    started = time.monotonic()
    try:
        run(args, log)
    except (Failure, cdp.CdpError) as e:
        log("FAILED after %.1f s: %s" % (time.monotonic() - started, e))
        return 1
    log("passed in %.1f s" % (time.monotonic() - started))
    return 0


if __name__ == "__main__":
    sys.exit(main())
