#!/usr/bin/python3
"""The browser edition played in a headless chromium, from the serve command,
read back from screenshots of the page: the prompt, the typed line, the start
screen, play with the ring under the pointer at every pixel ratio, every pixel
of the picture, a phone's layout, focus loss,
fullscreen, the end, and the service worker for hosts without headers.

Run after make web: tests/web/browser_test.py
"""
import http.server
import math
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser  # noqa: E402
from browser import GREEN, WHITE, BLACK, ring_at  # noqa: E402

PROMPT = 'Difficulty? (1=easy, higher = harder)? '
START_SCREEN = 'Press Any Key To Start Game! (or any mouse button ;) )'
GAME_OVER = 'YOU HAVE FAILED'
BLOCK_CURSOR = '\u2588'  # glyph 219
# The answer 20 is difficulty 200, whose MegaChow a second is 100 / 200 = 0.5,
# rounded to the even 0: feeding and bites change nothing, so play never ends
# by itself, however slow the screenshots. The ring is drawn over the
# kilotwerps, so none of its 200 hides it.
LASTING = '20'


class BrowserEdition(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.page = browser.BrowserSession()

    @classmethod
    def tearDownClass(cls):
        cls.page.close()

    def setUp(self):
        self.page.set_viewport(800, 600, 1)
        self.page.open()

    def tearDown(self):
        self.assertEqual(self.page.policy_violations(), '', 'the page broke its Content-Security-Policy')

    def prompt_line(self, shot):
        return shot.text(1, 1, 80, self.page.glyphs)

    def wait_for_line(self, row_text, what):
        return self.page.wait_for_picture(lambda: self.page.screenshot_of_row(1),
                                          lambda shot: self.prompt_line(shot).startswith(row_text), what)

    def wait_for_ring(self, x, y):
        self.page.wait_for_picture(lambda: self.page.screenshot_around(x, y), lambda shot: ring_at(shot, x, y),
                                   f'the ring at ({x}, {y})')

    def start_play(self, answer=LASTING):
        self.wait_for_line(PROMPT, 'the prompt')
        self.page.type(answer)
        self.page.key('Enter')
        self.wait_for_line(START_SCREEN, 'the start screen')
        self.page.click(320, 240)
        return self.wait_for_line('MegaChow:', 'play')

    def test_prompt_shows_its_text_white_on_black_with_the_block_cursor(self):
        self.wait_for_line(PROMPT, 'the prompt')
        shot = self.page.screenshot((0, 0, browser.PICTURE_WIDTH, 16))
        glyphs = self.page.glyphs
        self.assertEqual(shot.text(1, 1, len(PROMPT) + 2, glyphs), PROMPT + BLOCK_CURSOR + ' ')
        for column in range(1, len(PROMPT) + 2):
            character, colour = shot.cell(1, column, glyphs)
            self.assertIn(colour, (WHITE, BLACK), f'column {column}')
        self.assertEqual(shot.cell(1, 1, glyphs), ('D', WHITE))
        self.assertEqual(shot.text(2, 1, 80, glyphs).strip(), '')
        # The bar left of the picture is black.
        self.assertEqual(self.page.screenshot((-10, 0, 0, 10)).pixel(-5, 5), BLACK)

    def test_typed_line_takes_backspace_and_a_typed_difficulty_reaches_the_start_screen(self):
        self.wait_for_line(PROMPT, 'the prompt')
        self.page.type('7')
        self.wait_for_line(PROMPT + '7' + BLOCK_CURSOR, 'the 7 echoed')
        self.page.key('Backspace')
        self.page.type('1.5')
        self.wait_for_line(PROMPT + '1.5' + BLOCK_CURSOR, 'the 7 erased and 1.5 echoed')
        self.page.key('Enter')
        shot = self.wait_for_line(START_SCREEN, 'the start screen')
        self.assertEqual(shot.cell(1, 1, self.page.glyphs), ('P', WHITE))

    def test_alt_enter_switches_fullscreen_and_does_not_end_the_typed_line(self):
        self.wait_for_line(PROMPT, 'the prompt')
        self.page.type('2')
        self.page.key('Alt', up=False)
        self.page.key('Enter', modifiers=1)
        self.page.key('Alt', down=False)
        self.page.wait_for(lambda: self.page.js('return document.fullscreenElement !== null'), 'fullscreen')
        self.page.type('5')
        self.wait_for_line(PROMPT + '25' + BLOCK_CURSOR, 'the typed line going on')
        self.page.key('Alt', up=False)
        self.page.key('Enter', modifiers=1)
        self.page.key('Alt', down=False)
        self.page.wait_for(lambda: self.page.js('return document.fullscreenElement === null'), 'fullscreen ended')

    def test_losing_the_focus_releases_a_held_key(self):
        self.wait_for_line(PROMPT, 'the prompt')
        # The game waits for every key to be released before the start screen.
        self.page.key('a', up=False)
        self.page.key('Backspace')
        self.page.type('1')
        self.page.key('Enter')
        # Enter taken: the block cursor gone. The game now waits for the held key.
        self.wait_for_line(PROMPT + '1 ', 'the typed line ended')
        time.sleep(0.5)
        shot = self.page.screenshot_of_row(1)
        self.assertFalse(self.prompt_line(shot).startswith(START_SCREEN), 'a held key let the start screen through')
        self.page.js('window.dispatchEvent(new FocusEvent("blur"))')
        self.wait_for_line(START_SCREEN, 'the start screen once the page lost the focus')

    def test_a_click_starts_play_and_the_ring_follows_the_pointer_at_scale_1_and_2(self):
        for width, height, ratio in ((800, 600, 1), (1400, 1000, 1), (700, 520, 2)):
            with self.subTest(viewport=(width, height, ratio)):
                self.page.set_viewport(width, height, ratio)
                self.page.open()
                self.start_play()
                self.assertEqual(self.page.js('return getComputedStyle(document.documentElement).cursor'), 'none')
                for x, y in ((200, 300), (421, 157)):
                    self.page.move_pointer(x, y)
                    self.wait_for_ring(x, y)

    def test_the_ring_follows_the_pointer_when_the_viewport_changes_and_leaves_over_a_bar(self):
        self.start_play()
        self.page.resize(1400, 1000, 1)
        self.page.move_pointer(300, 300)
        self.wait_for_ring(300, 300)
        # Over a bar the pointer is off the picture: the ring goes to (-1, -1), in the corner.
        self.page.move_pointer_css(40, 300)
        self.page.wait_for_picture(lambda: self.page.screenshot_around(300, 300), lambda s: not ring_at(s, 300, 300),
                                   'the ring gone from (300, 300)')
        self.page.wait_for_picture(lambda: self.page.screenshot((0, 0, 16, 16)),
                                   lambda s: any(s.pixel(x, y) == GREEN for x in range(16) for y in range(16)),
                                   'the ring at the corner')
        # No context menu over the picture.
        prevented = self.page.js(
            'return !document.getElementById("picture").dispatchEvent('
            'new MouseEvent("contextmenu", {bubbles: true, cancelable: true}))')
        self.assertTrue(prevented)

    def assert_exact(self, shot, what, above=None):
        flaws = shot.flaws(above)
        if flaws:
            self.page.keep_screenshot(shot, what)
        self.assertEqual(flaws, [], f'{what}: (x, y, shown, wanted) of the first rows that differ')

    # At each ratio, CSS viewports whose device sizes are whole: a whole
    # multiple and a size that is none, landscape and portrait.
    RATIOS = (1, 1.25, 1.5, 1.75, 2, 2.5, 3)
    VIEWPORTS = ((800, 600), (1000, 560), (480, 800))

    def test_every_picture_pixel_is_one_colour_over_its_device_square_at_every_ratio(self):
        for ratio in self.RATIOS:
            for width, height in self.VIEWPORTS:
                with self.subTest(viewport=(width, height, ratio)):
                    self.page.set_viewport(width, height, ratio)
                    self.page.open()
                    if self.page.area[2] >= browser.PICTURE_WIDTH:
                        shot = self.wait_for_line(PROMPT, 'the prompt')
                    else:  # shrunk: the text's glyphs are not whole
                        shot = self.page.wait_for_picture(self.page.screenshot, lambda s: s.pixel(1, 0) == WHITE,
                                                          'the prompt shrunk')
                    self.assertEqual(self.page.js('const c = document.getElementById("picture");'
                                                  'return [c.width, c.height];'), list(self.page.device_size))
                    self.assert_exact(shot, f'the prompt at {width} x {height}, ratio {ratio}')

    def test_the_ring_is_under_the_pointer_at_every_ratio_and_mapped_again_when_the_layout_changes(self):
        for ratio in self.RATIOS:
            with self.subTest(ratio=ratio):
                self.page.set_viewport(800, 600, ratio)
                self.page.open()
                self.start_play()
                for x, y in ((200, 300), (421, 157)):
                    self.page.move_pointer(x, y)
                    self.wait_for_ring(x, y)
                # The viewport grows under a still pointer: the ring goes to the
                # picture pixel now under it.
                css_x, css_y = self.page.css_point(421, 157)
                self.page.resize(1000, 700, ratio)
                left, top, width, height = self.page.area
                # The device pixel the pointer is in, then the picture pixel over it.
                x = (math.floor(css_x * ratio) - left) * browser.PICTURE_WIDTH // width
                y = (math.floor(css_y * ratio) - top) * browser.PICTURE_HEIGHT // height
                self.assertNotEqual((x, y), (421, 157))
                self.wait_for_ring(x, y)
                self.assert_exact(self.page.screenshot(), f'play at ratio {ratio}')

    def test_a_phone_shows_the_whole_picture_in_portrait_and_landscape_without_growing_the_page(self):
        for width, height in ((390, 844), (844, 390)):
            with self.subTest(viewport=(width, height)):
                self.page.set_viewport(width, height, 3, mobile=True)
                self.page.open()
                shot = self.wait_for_line(PROMPT, 'the prompt')
                self.assertEqual(self.page.js('return [innerWidth, innerHeight, document.documentElement.scrollWidth,'
                                              'document.documentElement.scrollHeight]'), [width, height, width, height])
                self.assert_exact(shot, f'the prompt on a {width} x {height} phone')
                # The picture takes the screen's whole width in portrait, and a
                # whole multiple of at least two thirds of its height in landscape.
                self.assertEqual(shot.area, (0, 827, 1170, 877) if width < height else (626, 105, 1280, 960))

    def test_escape_held_in_play_ends_the_game_and_the_page_says_so(self):
        self.start_play()
        self.page.key('Escape', up=False)
        self.page.wait_for(lambda: self.page.js('return !document.getElementById("ending").hidden'), 'the ending line')
        line = self.page.js('return document.getElementById("ending").textContent')
        self.assertEqual(line, 'The game has ended. Tap or click the page to play again.')
        self.assertEqual(self.page.js('return getComputedStyle(document.documentElement).cursor'), 'auto')
        # The last frame stays on the page, and is laid out anew when the viewport changes.
        self.assertTrue(self.prompt_line(self.page.screenshot_of_row(1)).startswith('MegaChow:'))
        self.page.key('Escape', down=False)
        self.page.resize(1000, 560, 1.5)
        shot = self.wait_for_line('MegaChow:', 'the last frame at the new size')
        ending_top = round(self.page.js('return document.getElementById("ending").getBoundingClientRect().top') * 1.5)
        self.assert_exact(shot, 'the last frame at the new size', above=ending_top)


# Every worker the page starts runs this script of the test's first, then its
# own (megachow.worker.js before emscripten 3.1.58, megachow.js from then on):
# two seconds on, performance.now() throws in them, as the game's clock and
# start read it: an error in a worker, as a bug of the game's threads would throw.
WORKER_ERROR_SCRIPT = """
var testRealNow = performance.now.bind(performance);
var testStart = testRealNow();
performance.now = function () {
  var now = testRealNow();
  if (now - testStart > 2000) throw new Error('thrown in a worker by the test');
  return now;
};
importScripts(new URLSearchParams(location.search).get('script'));
"""
# Before the page's own script: its workers start from the test's script, which is of the folder.
WORKER_SCRIPT_CHOICE = """
(function () {
  var PageWorker = window.Worker;
  window.Worker = function (script, options) {
    var own = new URL(script, location.href).href;
    return new PageWorker('worker_error.js?script=' + encodeURIComponent(own), options);
  };
  window.Worker.prototype = PageWorker.prototype;
})();
"""


class WorkerError(unittest.TestCase):
    def test_an_error_thrown_in_a_worker_is_said_on_the_page(self):
        folder = tempfile.mkdtemp(prefix='megachow-site-')
        try:
            shutil.copytree(browser.SITE, folder, dirs_exist_ok=True)
            with open(os.path.join(folder, 'worker_error.js'), 'w') as script:
                script.write(WORKER_ERROR_SCRIPT)
            with browser.BrowserSession(extra_script=WORKER_SCRIPT_CHOICE, site=folder) as page:
                page.set_viewport(800, 600, 1)
                page.open()
                page.wait_for(lambda: page.js('return !document.getElementById("ending").hidden'), 'the line')
                self.assertEqual(page.js('return document.getElementById("ending").textContent'),
                                 'The game has stopped with an error (Uncaught Error: thrown in a worker by the test). '
                                 'Reload the page to try again.')
                self.assertEqual(page.policy_violations(), '')
        finally:
            shutil.rmtree(folder, ignore_errors=True)


THREADED = 'megachow, the threaded build: the game on a worker of its own.'
SINGLE = 'megachow, the single-threaded build: this page cannot share memory with a worker.'
# What the page keeps in its session once it has tried the service worker's
# isolation; set beforehand, the page runs as it does where isolation cannot
# be had (WebKit as Debian builds it, a frame of another site).
ISOLATION_TRIED = "sessionStorage.setItem('megachow-isolation', 'tried')"


def wait_for_prompt(page):
    page.wait_for_picture(page.screenshot, lambda shot: shot.text(1, 1, 80, page.glyphs).startswith(PROMPT), 'the prompt')


def play_whole_game(test, page):
    """The prompt, a typed and corrected answer, the start screen, the ring under the pointer, Escape: the end."""
    def line(shot):
        return shot.text(1, 1, 80, page.glyphs)

    def wait_for_line(text, what):
        return page.wait_for_picture(page.screenshot, lambda shot: line(shot).startswith(text), what)

    shot = wait_for_line(PROMPT, 'the prompt')
    test.assertEqual(shot.flaws(), [])
    page.type('7')
    wait_for_line(PROMPT + '7' + BLOCK_CURSOR, 'the 7 echoed')
    page.key('Backspace')
    page.type(LASTING)
    page.key('Enter')
    wait_for_line(START_SCREEN, 'the start screen')
    page.click(320, 240)
    wait_for_line('MegaChow:', 'play')
    for x, y in ((200, 300), (421, 157)):
        page.move_pointer(x, y)
        page.wait_for_picture(page.screenshot, lambda shot: ring_at(shot, x, y), f'the ring at ({x}, {y})')
    page.key('Escape', up=False)
    page.wait_for(lambda: page.js('return !document.getElementById("ending").hidden'), 'the ending line')
    test.assertEqual(page.js('return document.getElementById("ending").textContent'),
                     'The game has ended. Tap or click the page to play again.')
    page.key('Escape', down=False)


def write_build_lists(folder):
    """The build's own step that writes a folder's page and service worker for its files."""
    web = os.path.join(browser.ROOT, 'platform', 'web')
    subprocess.run(['cmake', '-DSITE=' + folder, '-DPAGE=' + os.path.join(web, 'index.html'),
                    '-DSERVICE_WORKER=' + os.path.join(web, 'service_worker.js.in'),
                    '-P', os.path.join(web, 'write_build_lists.cmake')], check=True)


def visit_again_and_start_offline(test, page):
    """A new visit under the service worker, then one with the server gone: both reach the prompt."""
    browser.kept_build(page)
    page.driver.get(page.url)
    page.wait_for(lambda: page.js(browser.GAME_STARTED), 'the game started on a new visit')
    test.assertTrue(page.js('return navigator.serviceWorker.controller !== null'))
    wait_for_prompt(page)
    page.server.kill()
    page.server.wait()
    page.driver.get(page.url)
    page.wait_for(lambda: page.js(browser.GAME_STARTED), 'the game started without a network')
    wait_for_prompt(page)


class HostsAndBuilds(unittest.TestCase):
    def test_a_host_without_the_headers_runs_the_threaded_build_through_the_service_worker_and_starts_offline(self):
        with browser.BrowserSession(isolation_headers=False) as page:
            page.set_viewport(800, 600, 1)
            page.driver.get(page.url)
            page.wait_for(lambda: page.js('return window.crossOriginIsolated') and page.js(browser.GAME_STARTED),
                          'the page isolated and the game started')
            self.assertEqual(page.js('return megachowBuild'), THREADED)
            self.assertEqual(page.js('return document.getElementById("picture").title'), THREADED)
            wait_for_prompt(page)
            files = page.js('return navigator.serviceWorker.controller.scriptURL')
            self.assertTrue(files.endswith('/service_worker.js'))
            browser.kept_build(page)
            # No network: the server gone, the game starts from what the worker kept.
            page.server.kill()
            page.server.wait()
            page.driver.get(page.url)
            page.wait_for(lambda: page.js('return window.crossOriginIsolated') and page.js(browser.GAME_STARTED),
                          'the game started without a network')
            wait_for_prompt(page)

    def test_a_new_build_whose_wasm_cannot_be_fetched_never_runs_with_the_old_builds(self):
        folder = tempfile.mkdtemp(prefix='megachow-site-')
        try:
            shutil.copytree(browser.SITE, folder, dirs_exist_ok=True)
            with browser.BrowserSession(site=folder) as page:
                page.set_viewport(800, 600, 1)
                page.open()
                wait_for_prompt(page)
                old = browser.kept_build(page, folder)
                # A new build deployed: its script and its wasm new (the wasm with a custom
                # section of its own), the page and the service worker written for them by
                # the build's own step; its wasm's request fails.
                with open(os.path.join(folder, 'megachow.js'), 'a') as script:
                    script.write('\n// the new build\n')
                wasm = os.path.join(folder, 'megachow.wasm')
                with open(wasm, 'ab') as new_wasm:
                    new_wasm.write(b'\x00\x04\x03new')
                write_build_lists(folder)
                os.rename(wasm, wasm + '.deployed-later')
                page.driver.get(page.url)
                page.wait_for(lambda: page.js('return !document.getElementById("ending").hidden'),
                              'the page saying it cannot start')
                self.assertTrue(page.js('return document.getElementById("ending").textContent')
                                .startswith('The game has stopped with an error ('))
                self.assertFalse(page.js(browser.GAME_STARTED))
                # The old build still kept whole, as the only one.
                self.assertEqual(browser.kept_build(page, folder), old)
                # The new build's wasm deployed: the next visit runs the new build, and its
                # service worker keeps it whole in a cache of its own, the old one gone.
                os.rename(wasm + '.deployed-later', wasm)
                page.driver.get(page.url)
                wait_for_prompt(page)
                page.wait_for(lambda: browser.kept_build(page, folder) != old, 'the new build kept instead')
        finally:
            shutil.rmtree(folder, ignore_errors=True)

    def test_a_page_that_cannot_share_memory_runs_the_single_threaded_build_whole(self):
        with browser.BrowserSession(isolation_headers=False, extra_script=ISOLATION_TRIED) as page:
            page.set_viewport(800, 600, 1)
            page.open()
            self.assertEqual(page.js('return [crossOriginIsolated, megachowBuild]'), [False, SINGLE])
            play_whole_game(self, page)

    def test_in_a_frame_of_another_site_the_page_runs_the_single_threaded_build_without_reloading(self):
        with browser.BrowserSession(isolation_headers=False) as page:
            game = page.url  # on 127.0.0.1
            # A portal of another site (localhost against 127.0.0.1), with a server of its own,
            # showing the game in a frame.
            portal = ('<!doctype html><iframe width="700" height="520" src="' + game + '"></iframe>').encode()

            class Portal(http.server.BaseHTTPRequestHandler):
                def do_GET(self):
                    self.send_response(200)
                    self.send_header('Content-Type', 'text/html')
                    self.send_header('Content-Length', str(len(portal)))
                    self.end_headers()
                    self.wfile.write(portal)

                def log_message(self, *args):
                    pass

            server = http.server.ThreadingHTTPServer(('localhost', 0), Portal)
            serving = threading.Thread(target=server.serve_forever, daemon=True)
            serving.start()
            try:
                page.driver.get(f'http://localhost:{server.server_address[1]}/')
                page.wait_for(lambda: page.js('return document.querySelector("iframe").contentDocument === null'),
                              'the frame of another site')
                page.driver.switch_to.frame(0)
                page.wait_for(lambda: page.js(browser.GAME_STARTED), 'the game to start')
                self.assertEqual(page.js('return megachowBuild'), SINGLE)
                # Still the first load of the frame a while later: no reload for isolation.
                page.js('window.firstLoad = true')
                time.sleep(5)
                self.assertEqual(page.js('return [window.firstLoad, performance.getEntriesByType("navigation")[0].type]'),
                                 [True, 'navigate'])
            finally:
                server.shutdown()
                server.server_close()
                serving.join()

    def test_the_page_names_its_manifest_and_icons_and_the_server_has_them(self):
        with browser.BrowserSession() as page:
            page.open()
            found = page.driver.execute_async_script('''
                const done = arguments[arguments.length - 1];
                const icon = document.querySelector('link[rel=icon]').href;
                const manifestAt = document.querySelector('link[rel=manifest]').href;
                (async () => {
                  const answer = await fetch(manifestAt);
                  const manifest = await answer.json();
                  const icons = [];
                  let outsideSafeCircle = null;
                  for (const entry of [{src: icon, sizes: '32x32'}, ...manifest.icons]) {
                    const image = new Image();
                    image.src = new URL(entry.src, manifestAt).href;
                    await image.decode();
                    icons.push([entry.sizes, image.naturalWidth + 'x' + image.naturalHeight, entry.purpose || 'any']);
                    if (entry.purpose !== 'maskable') continue;
                    // What a mask of any shape may cut: every pixel outside the circle of
                    // radius 40 % of the side, which must be the background alone.
                    const side = image.naturalWidth, canvas = document.createElement('canvas');
                    canvas.width = canvas.height = side;
                    const context = canvas.getContext('2d');
                    context.drawImage(image, 0, 0);
                    const pixels = context.getImageData(0, 0, side, side).data;
                    outsideSafeCircle = new Set();
                    for (let y = 0; y < side; ++y)
                      for (let x = 0; x < side; ++x)
                        if (Math.hypot(x + 0.5 - side / 2, y + 0.5 - side / 2) > 0.4 * side)
                          outsideSafeCircle.add(pixels.slice(4 * (y * side + x), 4 * (y * side + x) + 3).join());
                    outsideSafeCircle = [...outsideSafeCircle];
                  }
                  done({type: answer.headers.get('Content-Type'), display: manifest.display,
                        fallback: manifest.display_override, orientation: manifest.orientation, icons: icons,
                        outsideSafeCircle: outsideSafeCircle});
                })().catch(e => done(String(e)));
            ''')
            self.assertEqual(found['type'], 'application/manifest+json')
            self.assertEqual((found['display'], found['fallback']), ('fullscreen', ['fullscreen', 'standalone']))
            # An installed app on a phone asks for landscape, where the picture is largest.
            self.assertEqual(found['orientation'], 'landscape')
            self.assertEqual(len(found['icons']), 9)
            for stated, drawn, _ in found['icons']:
                self.assertEqual(stated, drawn)
            # The sizes Android's splash screen and adaptive icon take.
            self.assertIn(['192x192', '192x192', 'any'], found['icons'])
            self.assertIn(['512x512', '512x512', 'any'], found['icons'])
            self.assertIn(['512x512', '512x512', 'maskable'], found['icons'])
            self.assertEqual(found['outsideSafeCircle'], ['0,0,0'], 'a maskable icon drawn beyond its safe circle')



# A phone in portrait and in landscape, both at ratio 3: the picture scaled
# to the screen's width, and a whole multiple of 2.
PHONES = (('portrait', 390, 844), ('landscape', 844, 390))
# The answer 0.8 is difficulty 8: MegaChow starts at 62, over level 1's target
# of 60, so level 1 ends in its first frame. The answer 60 is difficulty 600:
# MegaChow starts at 500 / 600, rounded down to 0, and the game is lost in its
# first frame.
LEVEL_IN_ONE_FRAME, LOST_IN_ONE_FRAME = '0.8', '60'
YELLOW = (255, 255, 0)  # 44: the charge gauge when the Peta-blast is ready


class PhoneByTouch(unittest.TestCase):
    """The page on a phone with touch events only: its keyboard through the
    text field, the ring dragged as on a touchpad, a tap as the button, the
    page's own Enter key."""

    def open_phone(self, page, width, height):
        page.set_viewport(width, height, 3, mobile=True)
        page.use_touch()
        page.open()
        self.line = lambda: page.screenshot().text(1, 1, 80, page.glyphs)
        self.wait = lambda condition, what: page.wait_for_picture(
            page.screenshot, lambda shot: condition(shot.text(1, 1, 80, page.glyphs)), what)
        self.wait(lambda line: line.startswith(PROMPT), 'the prompt')

    def picture_css(self, page):
        left, top, width, height = page.area
        ratio = page.viewport[2]
        return left / ratio, top / ratio, (left + width) / ratio, (top + height) / ratio

    def bar_point(self, page):
        """A CSS point in the bar beside the picture, where a finger drags without covering it."""
        left, top, right, bottom = self.picture_css(page)
        width, height, _ = page.viewport
        return (width / 2, (bottom + height) / 2) if width < height else ((right + width) / 2 - 30, height / 2)

    def type_the_answer(self, page, answer, corrected=False):
        """The keyboard opened by a tap, the answer typed as a phone's keyboard sends it; corrected,
        with a digit typed and taken back by each of the two ways a phone's Backspace comes."""
        page.tap(*page.css_point(320, 240))
        page.wait_for(lambda: page.js('return document.activeElement.id') == 'typing', 'the text field focused')
        if corrected:
            page.phone_types('7')
            self.wait(lambda line: line.startswith(PROMPT + '7' + BLOCK_CURSOR), 'the 7 typed')
            page.phone_key('Backspace')
            self.wait(lambda line: line.startswith(PROMPT + BLOCK_CURSOR), 'Backspace by its name')
            page.phone_types('9')
            self.wait(lambda line: line.startswith(PROMPT + '9' + BLOCK_CURSOR), 'the 9 typed')
            page.phone_key('Backspace', key_code=229, commands=['deleteBackward'])
            self.wait(lambda line: line.startswith(PROMPT + BLOCK_CURSOR), 'Backspace as an edit of the field')
        page.phone_types(answer)
        self.wait(lambda line: line.startswith(PROMPT + answer + BLOCK_CURSOR), 'the answer typed')
        page.phone_key('Enter')
        self.wait(lambda line: line.startswith(START_SCREEN), 'the start screen')

    def next_frame(self, page, shot):
        """A screenshot of a frame drawn after `shot` was taken: in play at difficulty 200 the
        kilotwerps move in every frame, so a later frame is a picture unlike it."""
        return page.wait_for_picture(page.screenshot, lambda later: later.png != shot.png, 'a later frame')

    def test_the_difficulty_typed_and_the_ring_dragged_without_the_finger_over_it(self):
        # The single-threaded build too, where a phone's browser cannot share memory.
        cases = [phone + (False,) for phone in PHONES] + [('landscape, single-threaded', 844, 390, True)]
        for name, width, height, single in cases:
            with self.subTest(name):
                session = browser.BrowserSession(isolation_headers=False, extra_script=ISOLATION_TRIED) \
                    if single else browser.BrowserSession()
                with session as page:
                    self.open_phone(page, width, height)
                    self.assertEqual(page.js('return megachowBuild'), SINGLE if single else THREADED)
                    self.type_the_answer(page, LASTING, corrected=True)
                    page.tap(*self.bar_point(page))
                    self.wait(lambda line: line.startswith('MegaChow:'), 'play')
                    self.assertNotEqual(page.js('return document.activeElement.id'), 'typing', 'the keyboard closed')
                    # The first touch put the ring in the middle; taps leave it there.
                    page.wait_for_picture(page.screenshot, lambda shot: ring_at(shot, 320, 240), 'the ring in the middle')
                    # A drag from the bar moves it by the finger's own way across the screen.
                    x, y = self.bar_point(page)
                    per_css = page.viewport[2] * browser.PICTURE_WIDTH / page.area[2]
                    wanted = (math.floor(320 + 70 * per_css), math.floor(240 - 50 * per_css))
                    page.touch([(x + 7 * i, y - 5 * i) for i in range(11)])
                    # Lifted, the finger leaves it there, not off the window in the corner: in a
                    # frame drawn after the lift.
                    lifted = page.screenshot()
                    self.assertTrue(ring_at(self.next_frame(page, lifted), *wanted),
                                    f'the ring not at {wanted} in a frame after the lift')

    def test_level_screens_a_blast_and_game_over_by_touch(self):
        for name, width, height in PHONES:
            with self.subTest(name), browser.BrowserSession() as page:
                # A tap ends the start screen and a level's screen as a button does.
                self.open_phone(page, width, height)
                self.type_the_answer(page, LEVEL_IN_ONE_FRAME)
                # The page's own Enter key, in a bar, never over the picture.
                key = page.js('const r = document.getElementById("enter-key").getBoundingClientRect();'
                              'return [r.left, r.top, r.right, r.bottom];')
                left, top, right, bottom = self.picture_css(page)
                self.assertTrue(key[0] >= right or key[1] >= bottom, f'the Enter key at {key}')
                # Upright, the bar under the picture invites the player to turn the phone; in
                # landscape nothing does. The line lies in the bar, above the Enter key.
                hint = page.js('const h = document.getElementById("turn-hint"), r = h.getBoundingClientRect();'
                               'return [h.hidden ? "" : h.textContent, r.top, r.bottom];')
                if name == 'portrait':
                    self.assertEqual(hint[0], 'Turn the phone sideways for a larger picture.')
                    self.assertTrue(bottom <= hint[1] and hint[2] <= key[1], f'the line at {hint[1:]}')
                else:
                    self.assertEqual(hint[0], '')
                # A drag lifted is no click: the start screen stays.
                x, y = self.bar_point(page)
                page.touch([(x + 6 * i, y) for i in range(6)])
                time.sleep(0.5)
                self.assertTrue(self.line().startswith(START_SCREEN))
                page.tap(x, y)
                self.wait(lambda line: line.startswith('Level 1 Finished!'), 'the end of level 1')
                page.tap(x, y)
                self.wait(lambda line: line.startswith('MegaChow:'), 'play on level 2')

                # A tap in play fires the Peta-blast: at difficulty 200 it costs nothing and takes 99 s to
                # charge again, so the gauge, full and yellow before, says "CHARGING" after it.
                page.open()
                self.wait(lambda line: line.startswith(PROMPT), 'the prompt')
                self.type_the_answer(page, LASTING)
                page.tap(x, y)
                ready = page.wait_for_picture(page.screenshot, lambda shot: shot.text(1, 1, 9, page.glyphs) ==
                                              'MegaChow:', 'play')
                self.assertEqual(ready.pixel(600, 4), YELLOW, 'the blast ready before the tap')
                page.tap(x, y)
                page.wait_for_picture(page.screenshot, lambda shot: shot.text(2, 52, 8, page.glyphs) == 'CHARGING',
                                      'the blast fired by the tap')

                # Game over, which no tap ends and the page's Enter key does.
                page.open()
                self.wait(lambda line: line.startswith(PROMPT), 'the prompt')
                self.type_the_answer(page, LOST_IN_ONE_FRAME)
                page.tap(x, y)
                self.wait(lambda line: line.startswith(GAME_OVER), 'game over')
                page.tap(x, y)
                page.tap((key[0] + key[2]) / 2, (key[1] + key[3]) / 2)
                page.wait_for(lambda: page.js('return !document.getElementById("ending").hidden'), 'the end')
                self.assertEqual(page.js('return document.getElementById("ending").textContent'),
                                 'The game has ended. Tap or click the page to play again.')
                # A tap on the page after the end starts a new game: the page loaded again, at the prompt.
                page.tap(x, y)
                page.wait_for(lambda: page.js('return performance.getEntriesByType("navigation")[0].type')
                              == 'reload', 'the page loaded again')
                self.wait(lambda line: line.startswith(PROMPT), 'the prompt of a new game')


if __name__ == '__main__':
    unittest.main(verbosity=2)
