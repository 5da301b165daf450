#!/usr/bin/python3
"""The browser edition played in WebKitGTK (Debian's MiniBrowser through
WebKitWebDriver) in the X display of DISPLAY, read back from screenshots of
the page: with SharedArrayBuffer switched on (JSC_useSharedArrayBuffer=1) the
page runs the threaded build, without it (Debian's default) the
single-threaded one; each is played from the prompt to the end.

Run after make web, under an X server: scripts/with_xvfb.sh tests/web/webkit_test.py
"""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser  # noqa: E402
from browser import ring_at  # noqa: E402
from browser_test import PROMPT, START_SCREEN, BLOCK_CURSOR, THREADED, SINGLE  # noqa: E402


class WebKit(unittest.TestCase):
    def play_whole_game(self, page):
        def line(shot):
            return shot.text(1, 1, 80, page.glyphs)

        def wait_for_line(text, what):
            return page.wait_for_picture(page.screenshot, lambda shot: line(shot).startswith(text), what)

        shot = wait_for_line(PROMPT, 'the prompt')
        self.assertEqual(shot.flaws(), [])
        page.type('7')
        wait_for_line(PROMPT + '7' + BLOCK_CURSOR, 'the 7 echoed')
        page.key('Backspace')
        page.type('1')
        page.key('Enter')
        wait_for_line(START_SCREEN, 'the start screen')
        page.click(320, 240)
        wait_for_line('MegaChow:', 'play')
        for x, y in ((200, 300), (421, 157)):
            page.move_pointer(x, y)
            page.wait_for_picture(page.screenshot, lambda shot: ring_at(shot, x, y), f'the ring at ({x}, {y})')
        page.key('Escape', up=False)
        page.wait_for(lambda: page.js('return !document.getElementById("ending").hidden'), 'the ending line')
        self.assertEqual(page.js('return document.getElementById("ending").textContent'),
                         'The game has ended. Reload the page to play again.')
        page.key('Escape', down=False)

    def test_each_build_is_played_whole(self):
        for shared_memory, build in ((True, THREADED), (False, SINGLE)):
            with self.subTest(shared_memory=shared_memory):
                with browser.WebKitSession(shared_memory) as page:
                    page.open()
                    self.assertEqual(page.js('return [typeof SharedArrayBuffer, megachowBuild]'),
                                     ['function' if shared_memory else 'undefined', build])
                    self.play_whole_game(page)


if __name__ == '__main__':
    unittest.main(verbosity=2)
