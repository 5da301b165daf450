#!/usr/bin/python3
"""The browser edition played in WebKitGTK (Debian's MiniBrowser through
WebKitWebDriver) in the X display of DISPLAY, read back from screenshots of
the page: with SharedArrayBuffer switched on (JSC_useSharedArrayBuffer=1) the
page runs the threaded build, without it (Debian's default) the
single-threaded one; each is played from the prompt to the end, then
started again on a new visit and without a network, through the service worker;
and the threaded build from a host without the isolation headers, on each visit.

Run after make web, under an X server: scripts/with_xvfb.sh tests/web/webkit_test.py
"""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser  # noqa: E402
from browser_test import THREADED, SINGLE, play_whole_game, visit_again_and_start_offline, wait_for_prompt  # noqa: E402


class WebKit(unittest.TestCase):
    def test_each_build_is_played_whole(self):
        for shared_memory, build in ((True, THREADED), (False, SINGLE)):
            with self.subTest(shared_memory=shared_memory):
                with browser.WebKitSession(shared_memory) as page:
                    page.open()
                    self.assertEqual(page.js('return [typeof SharedArrayBuffer, megachowBuild]'),
                                     ['function' if shared_memory else 'undefined', build])
                    play_whole_game(self, page)
                    visit_again_and_start_offline(self, page)

    def test_a_host_without_the_headers_runs_the_threaded_build_through_the_service_worker_on_every_visit(self):
        # Safari's case on a static host: isolated by the service worker alone.
        with browser.WebKitSession(True, isolation_headers=False) as page:
            page.open()
            page.wait_for(lambda: page.js('return window.crossOriginIsolated'), 'the page isolated')
            self.assertEqual(page.js('return megachowBuild'), THREADED)
            wait_for_prompt(page)
            visit_again_and_start_offline(self, page)


if __name__ == '__main__':
    unittest.main(verbosity=2)
