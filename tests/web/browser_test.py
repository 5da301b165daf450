#!/usr/bin/python3
"""The browser edition played in a headless chromium, from the serve command,
read back from screenshots of the page: the prompt, the typed line, the start
screen, play with the ring under the pointer at scale 1 and 2, focus loss,
fullscreen, the end, and the service worker for hosts without headers.

Run after make web: tests/web/browser_test.py
"""
import os
import shutil
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser  # noqa: E402
from browser import GREEN, WHITE, BLACK, ring_at  # noqa: E402

PROMPT = 'Difficulty? (1=easy, higher = harder)? '
START_SCREEN = 'Press Any Key To Start Game! (or any mouse button ;) )'
BLOCK_CURSOR = '\u2588'  # glyph 219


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

    def prompt_line(self, shot):
        return shot.text(1, 1, 80, self.page.glyphs)

    def wait_for_line(self, row_text, what):
        return self.page.wait_for_picture(lambda: self.page.screenshot_of_row(1),
                                          lambda shot: self.prompt_line(shot).startswith(row_text), what)

    def wait_for_ring(self, x, y):
        self.page.wait_for_picture(lambda: self.page.screenshot_around(x, y), lambda shot: ring_at(shot, x, y),
                                   f'the ring at ({x}, {y})')

    def start_play(self):
        self.wait_for_line(PROMPT, 'the prompt')
        self.page.type('1')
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

    # Each viewport in a game of its own, started afresh: a game left alone
    # for long ends with the player eaten.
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

    def test_escape_held_in_play_ends_the_game_and_the_page_says_so(self):
        self.start_play()
        self.page.key('Escape', up=False)
        self.page.wait_for(lambda: self.page.js('return !document.getElementById("ending").hidden'), 'the ending line')
        line = self.page.js('return document.getElementById("ending").textContent')
        self.assertEqual(line, 'The game has ended. Reload the page to play again.')
        self.assertEqual(self.page.js('return getComputedStyle(document.documentElement).cursor'), 'auto')
        # The last frame stays on the page.
        self.assertTrue(self.prompt_line(self.page.screenshot_of_row(1)).startswith('MegaChow:'))
        self.page.key('Escape', down=False)


class ServiceWorker(unittest.TestCase):
    def test_a_host_without_the_headers_serves_the_game_through_the_service_worker(self):
        folder = tempfile.mkdtemp(prefix='megachow-site-')
        try:
            shutil.copytree(browser.SITE, folder, dirs_exist_ok=True)
            shutil.copy(os.path.join(browser.ROOT, 'platform', 'web', 'isolation_worker.js'), folder)
            with browser.BrowserSession(site=folder, isolation_headers=False) as page:
                page.set_viewport(800, 600, 1)
                page.driver.get(page.url)
                page.wait_for(lambda: page.js('return window.crossOriginIsolated') and page.js(browser.GAME_STARTED),
                              'the page isolated and the game started', seconds=20)
                page.wait_for_picture(lambda: page.screenshot_of_row(1),
                                      lambda shot: shot.text(1, 1, 80, page.glyphs).startswith(PROMPT), 'the prompt')
        finally:
            shutil.rmtree(folder, ignore_errors=True)

    def test_without_the_headers_or_the_worker_the_page_says_what_it_needs(self):
        with browser.BrowserSession(isolation_headers=False) as page:
            page.driver.get(page.url)
            page.wait_for(lambda: page.js('return !document.getElementById("ending").hidden'), 'the message')
            self.assertIn('Cross-Origin-Embedder-Policy: require-corp',
                          page.js('return document.getElementById("ending").textContent'))


if __name__ == '__main__':
    unittest.main(verbosity=2)
