#!/usr/bin/env python3
"""Frame times of the browser build in headless Chromium (WebGL 2 in software), on the same
scripts as tools/script_frame_times on the desktop: bench/scripts/squish_warmup.script (untimed),
then bench/scripts/squish_frames.script, on a 540 x 1110 screen (270 x 555 CSS pixels at 2x).
Prints one JSON line for the page's game (a WebGL window) and one for a headless game in a
page of its own (the game's own share). Standard library only.

    scripts/web/frame_times.py [--site build/web/site]
"""
import argparse
import json
import os
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "tests", "web"))
import cdp  # noqa: E402


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--site", default=os.path.join(ROOT, "build", "web", "site"))
    args = parser.parse_args()
    scripts = {name: open(os.path.join(ROOT, "bench", "scripts", name + ".script")).read()
               for name in ("squish_warmup", "squish_frames")}
    server = subprocess.Popen([sys.executable, os.path.join(ROOT, "scripts", "serve_web.py"), "--dir", args.site,
                               "--port", "0", "--quiet"], stdout=subprocess.PIPE, text=True)
    try:
        url = server.stdout.readline().split()[1]
        with cdp.Browser.start(cdp.find_chromium()) as browser:
            call = "UTF8ToString(Module.ccall('slime_web_time_script', 'number', ['string', 'number'], [%s, %d]))"
            for headless, label in ((0, "browser window (WebGL 2, SwiftShader)"), (1, "browser headless")):
                page = browser.new_page(url + ("?headless-timing" if headless else ""), 270, 555, 2)
                deadline = time.monotonic() + 90
                while not page.evaluate("!!(Module.slime && Module.slime.started)"):
                    if time.monotonic() > deadline:
                        raise SystemExit("the game did not start")
                    time.sleep(0.25)
                page.evaluate(call % (json.dumps(scripts["squish_warmup"]), headless), timeout=300)
                result = page.evaluate(call % (json.dumps(scripts["squish_frames"]), headless), timeout=300)
                print(label + ": " + result, flush=True)
            renderer = page.evaluate(
                "(function(){var g=document.createElement('canvas').getContext('webgl2');"
                "var e=g.getExtension('WEBGL_debug_renderer_info');"
                "return e?g.getParameter(e.UNMASKED_RENDERER_WEBGL):g.getParameter(g.RENDERER);})()")
            print("WebGL renderer: " + str(renderer))
            # The quality the game chose for that GL, from its own log line.
            for line in browser.console:
                if "drawing with" in line:
                    print("the game: " + line.split("drawing with", 1)[1].strip(), flush=True)
    finally:
        server.terminate()


if __name__ == "__main__":
    main()
