#!/usr/bin/python3
"""The browser build in headless Chromium as a phone (320 x 568 at ratio 2, touch): first start
through the loading picture to the menu, campaign level 1 solved by a touch swipe, the progress
still there after a reload, a level page address opening the incoming-level panel, and a saved
card chosen in the card reader's file picker opening its level's panel (as large photos of the
card and of two cards side by side do), a level built in the editor by keys, proved and
published, its card downloaded and read back to the published code, and the card reader's camera
(a file filmed by Chromium's fake camera) stopped when its window closes and reading a card into
its level's panel, and a code typed into the code box as a phone's keyboard types it playing its
level.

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

from PIL import Image, ImageFilter
from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.actions.pointer_input import PointerInput
from selenium.webdriver.common.actions import interaction
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

VIEW_W, VIEW_H = 320, 568
GROUND = (0xE0, 0xDF, 0xDF)
TILE, LOCKED = (0xFF, 0xFF, 0xFF), (0xEF, 0xEE, 0xEE)
LEVELS_BUTTON = (160, 272)
RANDOM_BUTTON, RANDOM_PLAY = (100, 356), (160, 434)
SIGN_IN_BUTTON, NOT_NOW_BUTTON = (160, 314), (160, 364)
EDITOR_BUTTON, CARD_BUTTON, GALLERY_BUTTON = (100, 440), (160, 424), (160, 400)
CREATE_BUTTON, SAVE_CARD_BUTTON = (160, 304), (160, 292)
CODE_BUTTON, CODE_FIELD = (160, 364), (160, 259)
CAMERA_BUTTON, CAMERA_CLOSE = (160, 340), (160, 486)
CAMERA_WINDOW = (24, 114, 296, 386)  # the card reader's camera window, x0 y0 x1 y1
CAMERA_GROUND = (0x70, 0x6C, 0x68)  # what the fake camera's card lies on
LIST_TOP = 115
# Level tiles: columns and the first row, as the level list lays them out.
TIRVO = "build/release/tirvo"
INDICATORS = [(44, 88), (160, 120), (276, 88), (294, 546), (100, 546), (36, 520)]


class Failed(Exception):
    pass


def check(ok, what):
    if not ok:
        raise Failed(what)
    print("ok:", what, flush=True)


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    """The build's files, and an empty answer for the game's own probe and news under /net/."""

    def log_message(self, *args):
        pass

    def do_GET(self):
        if self.path.startswith("/net/"):
            self.send_response(200)
            self.send_header("Content-Type", "text/plain")
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        super().do_GET()

    def do_HEAD(self):
        if self.path.startswith("/net/"):
            return self.do_GET()
        super().do_HEAD()

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()


def serve(folder):
    handler = functools.partial(QuietHandler, directory=folder)
    http.server.ThreadingHTTPServer.allow_reuse_address = True
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def start_browser(profile, camera_file):
    options = webdriver.ChromeOptions()
    options.binary_location = shutil.which("chromium") or "/usr/bin/chromium"
    for flag in ["--headless=new", "--disable-background-networking", "--disable-component-update",
                 "--disable-sync", "--no-first-run", "--disable-quic", "--disable-gpu-sandbox",
                 "--autoplay-policy=user-gesture-required", "--enable-unsafe-swiftshader", "--user-data-dir=" + profile,
                 # The only camera is the file, and the permission is given without asking; nothing
                 # but the card reader's camera run asks for media.
                 "--use-fake-ui-for-media-stream", "--use-fake-device-for-media-stream",
                 "--use-file-for-fake-video-capture=" + camera_file]:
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
    global TIRVO
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build")
    parser.add_argument("--shots", help="keep the screenshots in this folder")
    parser.add_argument("--tirvo", default="build/release/tirvo", help="the desktop build, for a level code (default %(default)s)")
    args = parser.parse_args()
    TIRVO = args.tirvo
    for f in ["index.html", "index.js", "index.wasm", "index.data"]:
        if not os.path.isfile(os.path.join(args.build, f)):
            print("browser_test: %s has no %s (make web builds it)" % (args.build, f), file=sys.stderr)
            return 2
    if args.shots:
        os.makedirs(args.shots, exist_ok=True)
    server = serve(args.build)
    base = "http://127.0.0.1:%d/" % server.server_address[1]
    profile = tempfile.mkdtemp(prefix="tirvo-web-test-")
    camera_file = os.path.join(profile, "camera.y4m")
    camera_code = write_camera_file(camera_file)
    driver = start_browser(profile, camera_file)
    page = Page(driver, args.shots)
    try:
        run(page, base)
        run_card(page, base)
        run_editor_card(page, base)
        run_typed_code(page, base)
        run_camera(page, base, camera_code)
        errors = [e for e in page.logs() if e["level"] == "SEVERE"]
        check(not errors, "no error in the console" + ("" if not errors else ": " + json.dumps(errors)[:600]))
        run_offline(page, base, server)
        return 0
    except Failed as e:
        print("FAILED:", e, file=sys.stderr)
        for entry in page.logs()[-20:]:
            print("  console:", entry.get("level"), entry.get("message", "")[:300], file=sys.stderr)
        return 1
    finally:
        driver.quit()
        server.shutdown()
        server.server_close()
        shutil.rmtree(profile, ignore_errors=True)


def tile_face(level):
    """A level tile's face, above its number, on the unscrolled list."""
    i = level - 1
    return ((70, 160, 250)[i % 3], 52 + 80 * (i // 3) + LIST_TOP - 18)


def tile_centre(level):
    x, y = tile_face(level)
    return (x, y + 18)


def is_red(p):
    return p[0] > 0xC0 and p[1] < 0x80 and p[2] < 0x80


def red_in(page, image, box):
    """How many view points in box (x0, y0, x1, y1), on a 2-unit grid, are the cube's red."""
    return sum(is_red(page.pixel(image, (x, y))) for y in range(box[1], box[3], 2) for x in range(box[0], box[2], 2))


def loading_shows(page, image):
    # The emblem's red cube above "tirvo", on bare ground, before any button.
    return (near(page.pixel(image, (10, 10)), GROUND) and red_in(page, image, (100, 120, 240, 260)) > 3
            and page.pixel(image, LEVELS_BUTTON) != TILE)


def sign_in_shows(page, image):
    return is_red(page.pixel(image, SIGN_IN_BUTTON)) and page.pixel(image, NOT_NOW_BUTTON) == TILE


def list_shows(page, image):
    gap = ((tile_centre(1)[0] + tile_centre(2)[0]) / 2, tile_centre(1)[1])
    g = page.pixel(image, gap)
    return page.pixel(image, tile_face(1)) == TILE and 0xD8 < g[0] < 0xE8


def play_begun(page, image):
    return any(p[0] < 0x90 and p[1] < 0x90 for p in (page.pixel(image, q) for q in INDICATORS))


def cube_centre(page, image):
    s = image.width / VIEW_W
    xs = ys = n = 0
    for y in range(int(240 * s), int(470 * s), 2):
        for x in range(0, image.width, 2):
            r, g, b = image.getpixel((x, y))
            if r > 120 and r > 2 * g and r > 2 * b:
                xs, ys, n = xs + x, ys + y, n + 1
    return (xs / n / s, ys / n / s) if n > 25 * s * s else None


def open_list(page, name):
    """Taps "levels" on the menu until the list has slid in, saying "not now" to the sign-in."""
    end = time.time() + 30
    while time.time() < end:
        image = page.shot()
        if list_shows(page, image):
            time.sleep(1.3)  # the slide ends; another tile may have passed under the probe
            image = page.shot(name)
            if list_shows(page, image):
                return image
            continue
        if sign_in_shows(page, image):
            page.tap(NOT_NOW_BUTTON)
            time.sleep(0.6)
            continue
        if page.pixel(image, LEVELS_BUTTON) == TILE:
            page.tap(LEVELS_BUTTON)
        time.sleep(0.4)
    page.shot(name + "-never")
    return None


def level_code(seed=7):
    """A generated level's code, from the desktop build's level tool."""
    out = subprocess.run([TIRVO, "level", "generate", "--seed", str(seed)], capture_output=True, text=True, check=True)
    return out.stdout.split()[0]


def panel_shows(page, image):
    # The panel's level has begun under the red-ringed "shared level" badge at the top.
    return play_begun(page, image) and red_in(page, image, (130, 0, 190, 40)) > 20


def timings(page):
    return page.driver.execute_script(
        "return {first: Module.tirvoFirstFrameMs, costs: Module.tirvoFrameCosts.slice()}")


def report_speed(cold, warm, intro, roll):
    """Figures for the note, never asserted: a frame's tick (compose) against its upload."""
    def median(values):
        values = sorted(values)
        return values[len(values) // 2] if values else float("nan")
    print("first frame: %.0f ms cold, %.0f ms on reload" % (cold, warm))
    if intro:
        full = max(intro, key=lambda c: c[0])
        print("largest frame (level 1's intro and fade-in): compose %.2f ms, upload %.2f ms, ratio %.1f"
              % (full[0], full[1], full[0] / max(full[1], 1e-3)))
    if roll:
        tick, upload = median([c[0] for c in roll]), median([c[1] for c in roll])
        print("cube-only frame (the roll, median of %d): compose %.2f ms, upload %.2f ms, ratio %.1f"
              % (len(roll), tick, upload, tick / max(upload, 1e-3)))


def page_query(base):
    """The game's own news and probe addresses point at this server (the network is closed)."""
    return "?probe={0}net/probe&news={0}net/news".format(base)


def run(page, base):
    query = page_query(base)
    page.driver.get(base + "index.html" + query)
    check(page.wait_for(lambda im: loading_shows(page, im), 15, "loading"), "the loading picture shows first")
    check(page.wait_for(lambda im: sign_in_shows(page, im) or page.pixel(im, LEVELS_BUTTON) == TILE, 20, "menu"),
          "then the main menu")
    cold = timings(page)["first"]
    size = page.driver.execute_script("const c = document.getElementById('canvas'); return [c.width, c.height]")
    check(size == [640, 1136], "the canvas draws at the device pixel ratio (%dx%d)" % tuple(size))

    image = open_list(page, "list")
    check(image, "the level list opens by touch")
    check(page.pixel(image, tile_face(2)) == LOCKED, "a fresh game opens only level 1")
    page.driver.execute_script("Module.tirvoFrameCosts = []")
    page.tap(tile_centre(1))
    check(page.wait_for(lambda im: play_begun(page, im), 20, "level-1"), "level 1 begins")
    cube = cube_centre(page, page.shot())
    check(cube, "level 1 shows the cube")
    intro = timings(page)["costs"]
    page.driver.execute_script("Module.tirvoFrameCosts = []")
    # Level 1 is solved by one roll along R: a swipe toward down-right (30 degrees).
    end = (cube[0] + 52, cube[1] + 30)
    page.touch([cube, ((cube[0] + end[0]) / 2, (cube[1] + end[1]) / 2), end])
    time.sleep(0.4)
    roll = timings(page)["costs"]
    time.sleep(2.1)
    page.shot("solved")
    # Solved: the closing animation and level 2's intro; the browser's back leaves only then.
    back = None
    finish = time.time() + 30
    while not back and time.time() < finish:
        page.driver.back()
        back = page.wait_for(lambda im: list_shows(page, im), 1.6)
    check(back, "the browser's back button leads back to the list")
    time.sleep(1.3)
    image = page.shot("list-after")
    check(page.pixel(image, tile_face(2)) == TILE, "level 2 opens once level 1 is solved")

    page.driver.refresh()
    check(page.wait_for(lambda im: sign_in_shows(page, im) or page.pixel(im, LEVELS_BUTTON) == TILE, 20,
                        "menu-reloaded"), "the menu shows again after a reload")
    warm = timings(page)["first"]
    image = open_list(page, "list-reloaded")
    check(image and page.pixel(image, tile_face(2)) == TILE, "the progress is still there after the reload")

    page.driver.back()
    check(page.wait_for(lambda im: page.pixel(im, LEVELS_BUTTON) == TILE and not list_shows(page, im), 10),
          "back on the menu")
    time.sleep(1.0)
    page.tap(RANDOM_BUTTON)
    check(page.wait_for(lambda im: is_red(page.pixel(im, (RANDOM_PLAY[0] - 50, RANDOM_PLAY[1]))), 10,
                        "random-mode"), "the random mode opens")
    # Play has begun once the indicators show and the panel's red play button has gone (the cube
    # may stand behind a block).
    play_probe = (RANDOM_PLAY[0] - 50, RANDOM_PLAY[1])  # the pill's red, beside its label
    begun = None
    finish = time.time() + 30
    while not begun and time.time() < finish:
        time.sleep(1.2)  # the panel slides in; a tap on it while it moves may miss
        if is_red(page.pixel(page.shot(), play_probe)):
            page.tap(RANDOM_PLAY)
        begun = page.wait_for(lambda im: play_begun(page, im) and not is_red(page.pixel(im, play_probe)), 8,
                              "random-level")
    check(begun, "a random level begins")

    code = level_code()
    page.driver.get(base + "index.html" + query + "#" + code)
    check(page.wait_for(lambda im: panel_shows(page, im), 25, "incoming-level"),
          "a level page address opens the incoming-level panel")
    report_speed(cold, warm, intro, roll)


def open_editor_menu(page, base, name):
    """A new visit to the page, through the main menu to the editor menu."""
    page.driver.get(base + "index.html" + page_query(base))
    check(page.wait_for(lambda im: sign_in_shows(page, im) or page.pixel(im, LEVELS_BUTTON) == TILE, 20, name),
          "the main menu shows again (%s)" % name)
    time.sleep(1.0)
    if sign_in_shows(page, page.shot()):
        page.tap(NOT_NOW_BUTTON)
        time.sleep(1.0)
    time.sleep(1.3)  # the menu slides in before it takes a tap
    page.tap(EDITOR_BUTTON)
    time.sleep(1.3)


def photo_of_cards(cards, path, size=(3000, 4000)):
    """A phone's photo of the cards side by side: scaled up, a little turned, on a grainy table, as JPEG."""
    w, h = size
    ground = Image.merge("RGB", [Image.effect_noise((w // 16, h // 16), s).resize(size, Image.BICUBIC) for s in (30, 40, 50)])
    ground = Image.blend(ground, Image.new("RGB", size, (150, 110, 70)), 0.6)
    slot = w // len(cards)
    for i, card in enumerate(cards):
        im = Image.open(card).convert("RGBA")
        scale = min(slot * 0.85 / im.width, h * 0.75 / im.height)
        im = im.resize((int(im.width * scale), int(im.height * scale)), Image.BICUBIC)
        im = im.rotate(4 - 8 * i, Image.BICUBIC, expand=True)
        ground.paste(im, (slot * i + (slot - im.width) // 2, (h - im.height) // 2), im)
    grain = Image.effect_noise(size, 40).convert("RGB")
    Image.blend(ground, grain, 0.15).filter(ImageFilter.GaussianBlur(2)).save(path, quality=85)


def open_card_picker(page, base, name):
    """The card reader's file picker, reached from a fresh menu through the editor menu."""
    open_editor_menu(page, base, "menu-for-" + name)
    page.tap(CARD_BUTTON)
    picker = []
    end = time.time() + 15
    while not picker and time.time() < end:
        time.sleep(1.3)  # a tap while the card slides in may miss
        page.tap(GALLERY_BUTTON)
        time.sleep(0.5)
        picker = page.driver.find_elements(By.ID, "tirvo-picker")
    page.shot("reader-for-" + name)
    check(picker, "the card reader's gallery opens the browser's file picker")
    return picker[0]


def run_card(page, base):
    """The gallery is the browser's file picker: a card saved by the desktop build opens its level,
    as does a large photo of it, and of two cards side by side the first one's."""
    folder = tempfile.mkdtemp(prefix="tirvo-web-card-")
    codes = [level_code(8), level_code(9)]
    cards = [os.path.join(folder, "card-%d.png" % i) for i in range(2)]
    for code, card in zip(codes, cards):
        subprocess.run([TIRVO, "level", "card", code, card], check=True, capture_output=True)
    photo, pair = os.path.join(folder, "photo.jpg"), os.path.join(folder, "two-cards.jpg")
    photo_of_cards(cards[:1], photo)
    photo_of_cards(cards, pair)
    runs = [("card", cards[0], codes[:1], "the card chosen in the file picker opens its level's panel",
             "it reads as its level's code"),
            ("photo", photo, codes[:1], "a 3000x4000 photo of the card opens its level's panel",
             "it reads as the card's code"),
            ("two-cards", pair, codes, "a photo of two cards side by side opens a level's panel",
             "it reads as both codes, the left card's first (its level opens)")]
    for name, picture, expected, opens, reads_as in runs:
        open_card_picker(page, base, name).send_keys(picture)
        check(page.wait_for(lambda im: panel_shows(page, im), 25, name + "-level"), opens)
        reads = page.driver.execute_script("return Module.tirvoStillReads")
        texts = reads[-1]["texts"] if reads else None
        check(texts == expected, reads_as + ("" if texts == expected else ": read %s" % texts))
        print("still read of the %s: %.0f ms" % (name, reads[-1]["ms"]))
    shutil.rmtree(folder, ignore_errors=True)


def keys(page, *sequence):
    """Key presses on the page, a pause after each so the game takes them one frame apart."""
    for key in sequence:
        ActionChains(page.driver).send_keys(key).perform()
        time.sleep(0.25)


def run_editor_card(page, base):
    """A level built by keys, proved by playing it and published: its card is a download that
    reads back to the very code the publish step put on the clipboard."""
    folder = tempfile.mkdtemp(prefix="tirvo-web-download-")
    page.driver.execute_cdp_cmd("Browser.setDownloadBehavior", {"behavior": "allow", "downloadPath": folder})
    open_editor_menu(page, base, "menu-for-editor")
    create_probe = (CREATE_BUTTON[0] - 80, CREATE_BUTTON[1])
    check(page.wait_for(lambda im: is_red(page.pixel(im, create_probe)), 10), "the editor menu shows")
    time.sleep(0.8)  # its slide ends
    end = time.time() + 15
    while is_red(page.pixel(page.shot(), create_probe)) and time.time() < end:
        page.tap(CREATE_BUTTON)
        time.sleep(1.0)
    check(not is_red(page.pixel(page.shot(), create_probe)), "the editor opens")
    time.sleep(3.5)  # the board's cells fade in one after another
    page.shot("editor")
    # Two cells joined along R and L (D and Q), the start on the first's top (W), the goal on the
    # second's top (W); the name stays "anonymous". Tab takes the board's middle cell.
    keys(page, Keys.TAB, "d", Keys.ARROW_RIGHT, "q")
    page.shot("editor-built")
    keys(page, Keys.ENTER)
    keys(page, Keys.TAB, "w", Keys.ENTER)
    keys(page, Keys.TAB, Keys.ARROW_RIGHT, "w", Keys.ENTER)
    page.shot("editor-name")
    keys(page, Keys.ENTER)
    check(page.wait_for(lambda im: play_begun(page, im), 20, "editor-test-play"), "the editor's test play begins")
    time.sleep(1.5)
    keys(page, "d")
    page.driver.execute_script("Module.tirvoClipboard = ''")
    end = time.time() + 15
    address = ""
    while not address and time.time() < end:
        time.sleep(0.3)
        address = page.driver.execute_script("return Module.tirvoClipboard")
    page.shot("editor-published")
    check("#" in address, "solving the test play publishes the level (%s)" % (address or "nothing copied"))
    code = address.split("#", 1)[1]
    check(address == base + "index.html#" + code, "the shared address is the page's own, without its settings")
    button_probe = (SAVE_CARD_BUTTON[0] - 80, SAVE_CARD_BUTTON[1])
    check(page.wait_for(lambda im: is_red(page.pixel(im, button_probe)), 10), "the publish step offers the card")
    time.sleep(1.0)  # the panel ends its fade before its buttons take a tap
    saved = []
    for attempt in range(2):
        page.tap(SAVE_CARD_BUTTON)
        end = time.time() + 10
        while not saved and time.time() < end:
            time.sleep(0.3)
            saved = sorted(f for f in os.listdir(folder) if f.endswith(".png"))
        if saved:
            break
    page.shot("editor-card-saved")
    check(saved == ["tirvo-card-1.png"], "the card button downloads the card (%s)" % ", ".join(saved))
    out = subprocess.run([TIRVO, "level", "read-card", os.path.join(folder, saved[0])], capture_output=True, text=True)
    check(out.returncode == 0 and out.stdout.strip() == code,
          "the downloaded card reads back to the published code (%s)" % (out.stdout.strip() or out.stderr.strip()))
    shutil.rmtree(folder, ignore_errors=True)


def pills_show(page, image, red_y, plain_y):
    """A card's wide buttons: a red one at red_y over a plain one at plain_y, left of their labels."""
    return is_red(page.pixel(image, (70, red_y))) and page.pixel(image, (70, plain_y)) == TILE


def write_camera_file(path, size=(480, 360)):
    """What the fake camera films: a card on a plain ground, its QR symbol's white square filling
    much of the frame's centre square. For the first 1.5 seconds the symbol lacks a corner (no
    reader finds it), so the camera's window shows the card before it can be read. Returns the
    card's level code."""
    folder = tempfile.mkdtemp(prefix="tirvo-web-camera-")
    card_png = os.path.join(folder, "card.png")
    code = level_code(10)
    subprocess.run([TIRVO, "level", "card", code, card_png], check=True, capture_output=True)
    card = Image.open(card_png).convert("RGB")
    shutil.rmtree(folder, ignore_errors=True)
    # The symbol's white square is the pure white in the card's lower half; the symbol, the dark in it.
    top = card.height // 2
    white = card.crop((0, top, card.width, card.height)).convert("L").point(lambda v: 255 if v == 255 else 0)
    box = [v + (0, top)[i % 2] for i, v in enumerate(white.getbbox())]
    dark = card.crop(box).convert("L").point(lambda v: 255 if v < 0x80 else 0)
    symbol = [v + box[i % 2] for i, v in enumerate(dark.getbbox())]
    scale = 0.62 * min(size) / (box[2] - box[0])
    at = (size[0] / 2 - (box[0] + box[2]) / 2 * scale, size[1] / 2 - (box[1] + box[3]) / 2 * scale)
    card = card.resize((round(card.width * scale), round(card.height * scale)), Image.LANCZOS)
    # A third of the symbol each way holds its top-left finder pattern whole.
    corner = [round(at[i % 2] + scale * v) for i, v in enumerate(
        (symbol[0], symbol[1], (2 * symbol[0] + symbol[2]) / 3, (2 * symbol[1] + symbol[3]) / 3))]

    def frame(readable):
        picture = Image.new("RGB", size, CAMERA_GROUND)
        picture.paste(card, (round(at[0]), round(at[1])))
        if not readable:
            picture.paste((255, 255, 255), corner)
        y, cb, cr = picture.convert("YCbCr").split()
        half = (size[0] // 2, size[1] // 2)
        return b"FRAME\n" + y.tobytes() + cb.resize(half, Image.BOX).tobytes() + cr.resize(half, Image.BOX).tobytes()

    with open(path, "wb") as out:
        out.write(b"YUV4MPEG2 W%d H%d F24:1 Ip A1:1 C420jpeg\n" % size)
        out.write(frame(False) * 36 + frame(True) * 12)
    return code


def camera_films_card(page, image):
    """The camera's window shows the filmed frame: the card's light amid it, the plain ground along
    its bottom."""
    x0, y0, x1, y1 = CAMERA_WINDOW
    if not near(page.pixel(image, ((x0 + x1) // 2, y1 - 12)), CAMERA_GROUND, 16):
        return False
    points = [(x, y) for y in range(y0 + 60, y1 - 60, 4) for x in range(x0 + 60, x1 - 60, 4)]
    return sum(min(page.pixel(image, p)) > 0xC0 for p in points) > len(points) / 3


def camera_state(page):
    """The page's videos, and the states of the tracks the camera played when last looked at."""
    return page.driver.execute_script(
        "const s = Module.tirvoCamera.stream; if (s) window.tirvoTestTracks = s.getTracks();"
        "return [document.querySelectorAll('video').length, (window.tirvoTestTracks || []).map((t) => t.readyState)]")


def run_camera(page, base, code):
    """The card reader's camera: its window shows what the camera films; closing it stops the stream
    (its tracks end, its video goes); opened again, the card held to it opens its level's panel."""
    # The browser has not been asked yet, so the camera button asks first (and the fake prompt
    # accepts).
    page.driver.execute_cdp_cmd("Browser.setPermission", {
        "permission": {"name": "camera"}, "setting": "prompt", "origin": base.rstrip("/")})
    open_editor_menu(page, base, "menu-for-camera")
    reader = lambda im: pills_show(page, im, CAMERA_BUTTON[1], GALLERY_BUTTON[1])
    editor_menu = lambda im: pills_show(page, im, CREATE_BUTTON[1], CARD_BUTTON[1] - 60)
    # Each button is tapped once its card has come to rest: seen in place on two looks running.
    seen = [page.shot()]
    end = time.time() + 20
    while not (reader(seen[-1]) and len(seen) > 1 and reader(seen[-2])) and time.time() < end:
        if len(seen) > 1 and editor_menu(seen[-1]) and editor_menu(seen[-2]):
            page.tap(CARD_BUTTON)
        time.sleep(0.3)
        seen = [seen[-1], page.shot()]
    check(reader(seen[-1]), "the card reader opens for the camera")
    filming = None
    end = time.time() + 15
    while not filming and time.time() < end:
        page.tap(CAMERA_BUTTON)
        filming = page.wait_for(lambda im: camera_films_card(page, im), 2, "camera-card")
    check(filming, "the camera button opens the camera, its window showing the card")
    check(camera_state(page) == [1, ["live"]], "the camera plays one live track")
    page.tap(CAMERA_CLOSE)
    end = time.time() + 3
    while camera_state(page) != [0, ["ended"]] and time.time() < end:
        time.sleep(0.1)
    state = camera_state(page)
    check(state == [0, ["ended"]], "closing the camera's window stops its track (videos, tracks: %s)" % state)
    time.sleep(0.5)
    page.tap(CAMERA_BUTTON)
    check(page.wait_for(lambda im: panel_shows(page, im), 25, "camera-level"),
          "opened again, the card held to the camera opens its level's panel")
    # The reader hands the panel the link it read, and the panel copies it.
    link = page.driver.execute_script("return Module.tirvoClipboard")
    check(link == "tirvo://" + code, "the camera read the card's code (%s)" % link)


def run_typed_code(page, base):
    """The code box on a phone: a touch on it gives the page's text box the focus within the
    touch (so the on-screen keyboard shows), and a code typed there plays its level: keys as a
    hardware keyboard types them, text and an erase as an on-screen keyboard sends them."""
    code = level_code(10)
    open_editor_menu(page, base, "menu-for-code")
    time.sleep(0.8)
    page.tap(CODE_BUTTON)
    active = None
    end = time.time() + 15
    while active != "tirvo-text" and time.time() < end:
        time.sleep(1.0)  # the code box slides in before it takes a tap
        page.tap(CODE_FIELD)
        time.sleep(0.3)
        active = page.driver.execute_script("return document.activeElement && document.activeElement.id")
    check(active == "tirvo-text", "a touch on the code box gives the page's text box the focus (%s)" % active)
    half = len(code) // 2
    keys(page, code[:half] + "x", Keys.BACKSPACE)
    page.driver.execute_cdp_cmd("Input.insertText", {"text": code[half:] + "?"})
    # An on-screen keyboard's backspace: the box's text shortened, with no key.
    page.driver.execute_script("""const box = document.getElementById('tirvo-text');
        box.value = ''; box.dispatchEvent(new InputEvent('input', {inputType: 'deleteContentBackward'}));""")
    time.sleep(0.3)
    page.shot("code-typed")
    keys(page, Keys.ENTER)
    check(page.wait_for(lambda im: panel_shows(page, im), 20, "typed-code-level"),
          "the typed code plays its level")
    active = page.driver.execute_script("return document.activeElement && document.activeElement.id")
    check(active != "tirvo-text", "the text box lets the focus go once the code box has gone")


def run_offline(page, base, server):
    """With the server gone, the service worker's cache still starts the game."""
    server.shutdown()
    server.server_close()
    page.driver.get(base + "index.html")
    check(page.wait_for(lambda im: sign_in_shows(page, im) or page.pixel(im, LEVELS_BUTTON) == TILE, 25,
                        "menu-offline"), "with no server the installed app still starts from its cache")


if __name__ == "__main__":
    sys.exit(main())
