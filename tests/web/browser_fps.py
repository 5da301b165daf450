#!/usr/bin/python3
"""The game's frame rate at 500 kilotwerps (the answer 50) side by side in one
run: the native program's real window (bench's fps_compare, in an Xvfb of its
own), then the browser edition's threaded and single-threaded builds in a
headless chromium, in Firefox ESR and in WebKitGTK (its threaded build with
SharedArrayBuffer switched on), each read from the game's own FPS line,
averaged over four seconds of play. Repeated RUNS times (3 unless given).
Prints each run and the ratios beside their goals (the threaded build at least
0.8 of the native window's in chromium and Firefox and half of it in WebKit,
the single-threaded one at least half the threaded one's in each); exits with
2 when one is missed.

Run after make web and with the native bench build (bench_web.sh does both),
under an X server for WebKit's window:
scripts/with_xvfb.sh tests/web/browser_fps.py BUILD-BENCH-FOLDER [RUNS]
"""
import os
import re
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser  # noqa: E402
from browser_test import ISOLATION_TRIED  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))


def native_window(bench):
    output = subprocess.run([os.path.join(browser.ROOT, 'scripts', 'with_xvfb.sh'),
                             os.path.join(bench, 'bench', 'fps_compare'), os.path.join(bench, 'megachow')],
                            check=True, capture_output=True, text=True).stdout
    return float(re.search(r'real window \(Xvfb\): +([0-9.]+)', output).group(1))


def chromium(single):
    extra, headers = (ISOLATION_TRIED, False) if single else (None, True)
    with browser.BrowserSession(extra_script=extra, isolation_headers=headers) as page:
        page.set_viewport(800, 600, 1)
        return frames_per_second_at_500(page)


def webkit(shared_memory):
    with browser.WebKitSession(shared_memory) as page:
        return frames_per_second_at_500(page)


def frames_per_second_at_500(page):
    """The page opened and played at the answer 50: the mean of its FPS line over four seconds."""
    page.open()

    def line(shot):
        return shot.text(1, 1, 80, page.glyphs)
    page.wait_for_picture(page.screenshot, lambda s: line(s).startswith('Difficulty'), 'the prompt')
    page.type('50')
    page.key('Enter')
    page.wait_for_picture(page.screenshot, lambda s: line(s).startswith('Press'), 'the start screen')
    page.click(320, 240)
    time.sleep(2)
    counts = []
    end = time.monotonic() + 4
    while time.monotonic() < end:
        words = page.screenshot().text(3, 1, 20, page.glyphs).split()
        if len(words) >= 2 and words[0] == 'FPS:' and words[1].isdigit():
            counts.append(int(words[1]))
        time.sleep(0.25)
    return sum(counts) / len(counts)


def firefox():
    output = subprocess.run(['node', os.path.join(HERE, 'firefox_fps.mjs')], check=True, capture_output=True,
                            text=True).stdout.split()
    return float(output[0]), float(output[1])


def main():
    bench = sys.argv[1]
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 3
    rows = []
    print('Frames per second at 500 kilotwerps, side by side in each run (load: the 1-minute average before it):')
    print('  run  load  native window  chromium threaded  single  Firefox threaded  single  WebKit threaded  single')
    for run in range(1, runs + 1):
        load = os.getloadavg()[0]
        row = (native_window(bench), chromium(False), chromium(True), *firefox(), webkit(True), webkit(False))
        rows.append(row)
        print(f'  {run:3}  {load:4.1f}  {row[0]:13.0f}  {row[1]:17.0f}  {row[2]:6.0f}  {row[3]:16.0f}  {row[4]:6.0f}'
              f'  {row[5]:15.0f}  {row[6]:6.0f}', flush=True)
    met = True
    for name, threaded, single, goal in (('chromium', 1, 2, 0.8), ('Firefox', 3, 4, 0.8), ('WebKit', 5, 6, 0.5)):
        to_native = [r[threaded] / r[0] for r in rows]
        to_threaded = [r[single] / r[threaded] for r in rows]
        met = met and min(to_native) >= goal and min(to_threaded) >= 0.5
        print(f'  {name}: threaded {min(to_native):.2f}-{max(to_native):.2f} x the native window (goal at least '
              f'{goal}); single-threaded {min(to_threaded):.2f}-{max(to_threaded):.2f} x threaded (goal at least 0.5)')
    print('  goals met' if met else '  GOALS NOT MET')
    return 0 if met else 2


if __name__ == '__main__':
    sys.exit(main())
