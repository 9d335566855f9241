#!/usr/bin/python3
"""The browser build in headless Chromium as a phone (320 x 568 at ratio 2, touch): first start
through the loading picture to the menu, campaign level 1 solved by a touch swipe, the progress
still there after a reload, and a level page address opening the incoming-level panel.

usage: browser_test.py BUILD_WEB_DIR [--shots DIR]
Prints one line per check and the page's timings; exits 1 on the first failed check."""
import argparse
import functools
import http.server
import io
import json
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time

from PIL import Image
from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.actions.pointer_input import PointerInput
from selenium.webdriver.common.actions import interaction

VIEW_W, VIEW_H = 320, 568
GROUND = (0xE0, 0xDF, 0xDF)
TILE, LOCKED = (0xFF, 0xFF, 0xFF), (0xEF, 0xEE, 0xEE)
LEVELS_BUTTON = (160, 272)
SIGN_IN_BUTTON, NOT_NOW_BUTTON = (160, 314), (160, 364)
LIST_TOP = 115
# Level tiles: columns and the first row, as the level list lays them out.
INDICATORS = [(44, 88), (160, 120), (276, 88), (294, 546), (100, 546), (36, 520)]


class Failed(Exception):
    pass


def check(ok, what):
    if not ok:
        raise Failed(what)
    print("ok:", what, flush=True)


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()


def serve(folder):
    handler = functools.partial(QuietHandler, directory=folder)
    http.server.ThreadingHTTPServer.allow_reuse_address = True
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def start_browser(profile):
    options = webdriver.ChromeOptions()
    options.binary_location = shutil.which("chromium") or "/usr/bin/chromium"
    for flag in ["--headless=new", "--disable-background-networking", "--disable-component-update",
                 "--disable-sync", "--no-first-run", "--disable-quic", "--disable-gpu-sandbox",
                 "--autoplay-policy=user-gesture-required", "--user-data-dir=" + profile]:
        options.add_argument(flag)
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    options.add_experimental_option("mobileEmulation", {
        "deviceMetrics": {"width": VIEW_W, "height": VIEW_H, "pixelRatio": 2.0, "touch": True}})
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    service = Service(shutil.which("chromedriver") or "/usr/bin/chromedriver")
    return webdriver.Chrome(service=service, options=options)


class Page:
    def __init__(self, driver, shots):
        self.driver = driver
        self.shots = shots
        self.count = 0
        self.console = []

    def shot(self, name=None):
        png = self.driver.get_screenshot_as_png()
        image = Image.open(io.BytesIO(png)).convert("RGB")
        if name and self.shots:
            self.count += 1
            image.save(os.path.join(self.shots, "%02d-%s.png" % (self.count, name)))
        return image

    def pixel(self, image, p):
        s = image.width / VIEW_W
        return image.getpixel((min(image.width - 1, int(round(p[0] * s))), min(image.height - 1, int(round(p[1] * s)))))

    def logs(self):
        self.console += self.driver.get_log("browser")
        return self.console

    def touch(self, points, step_ms=40):
        """A finger through the points (view units): down at the first, up at the last."""
        finger = PointerInput(interaction.POINTER_TOUCH, "finger")
        actions = ActionBuilder(self.driver, mouse=finger, duration=step_ms)
        actions.pointer_action.move_to_location(int(points[0][0]), int(points[0][1]))
        actions.pointer_action.pointer_down()
        for p in points[1:]:
            actions.pointer_action.move_to_location(int(p[0]), int(p[1]))
        actions.pointer_action.pointer_up()
        actions.perform()

    def tap(self, p):
        self.touch([p, p])

    def wait_for(self, test, seconds, name=None):
        end = time.time() + seconds
        while time.time() < end:
            image = self.shot()
            if test(image):
                if name:
                    self.shot(name)
                return image
            time.sleep(0.1)
        if name:
            self.shot(name + "-never")
        return None


def near(a, b, tolerance=6):
    return all(abs(x - y) <= tolerance for x, y in zip(a, b))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build")
    parser.add_argument("--shots", help="keep the screenshots in this folder")
    args = parser.parse_args()
    for f in ["index.html", "index.js", "index.wasm", "index.data"]:
        if not os.path.isfile(os.path.join(args.build, f)):
            print("browser_test: %s has no %s (make web builds it)" % (args.build, f), file=sys.stderr)
            return 2
    if args.shots:
        os.makedirs(args.shots, exist_ok=True)
    server = serve(args.build)
    base = "http://127.0.0.1:%d/" % server.server_address[1]
    profile = tempfile.mkdtemp(prefix="tirvo-web-test-")
    driver = start_browser(profile)
    page = Page(driver, args.shots)
    try:
        run(page, base)
        errors = [e for e in page.logs() if e["level"] == "SEVERE"]
        check(not errors, "no error in the console" + ("" if not errors else ": " + json.dumps(errors)[:600]))
        return 0
    except Failed as e:
        print("FAILED:", e, file=sys.stderr)
        for entry in page.logs()[-20:]:
            print("  console:", entry.get("level"), entry.get("message", "")[:300], file=sys.stderr)
        return 1
    finally:
        driver.quit()
        server.shutdown()
        shutil.rmtree(profile, ignore_errors=True)


def run(page, base):
    raise Failed("not written yet")


if __name__ == "__main__":
    sys.exit(main())
