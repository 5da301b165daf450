#!/usr/bin/python3
"""The browser edition's cost on the page, measured with the page's own
timestamps in a headless chromium at scale 2 (a 1400 x 1000 viewport):

- the main thread's time in each animation frame's callback, which puts the
  shown page through the palette onto the canvas;
- a dispatched pointer move's way to the canvas: from the move's event
  timestamp to the animation frame whose put first holds the ring at the new
  place, in milliseconds and in animation frames;
- the same for a phone in landscape at ratio 3 (an 844 x 390 viewport, the
  picture at scale 2) played with touch events only: the main thread's time
  per animation frame and a finger's move's way to the canvas. Chromium
  hands a finger's moves to the page at the start of an animation frame,
  just before its callback (so some 10 ms after the event's timestamp): the
  frames are counted from the page's taking the move in; 1 is the frame it
  came in with, when the game (some microseconds a frame) has flipped in
  between.

A script added before the page's own wraps requestAnimationFrame and
putImageData to take the times; the shipped page has none of it. Prints the
figures beside their goals; exits with 2 when one is missed.

Run after make web: tests/web/browser_cost.py [MOVES]
"""
import os
import statistics
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser  # noqa: E402

# The answer 20 is difficulty 200, whose MegaChow a second is 100 / 200 = 0.5,
# rounded to the even 0: feeding and bites change nothing, so one game lasts
# for every move, however slow the machine.
LASTING = '20'

TIMING_SCRIPT = r'''
(() => {
  const cost = {frames: [], target: null};
  window.megachowCost = cost;
  const request = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = callback => request(time => {
    const start = performance.now();
    callback(time);
    cost.frames.push([start, performance.now() - start]);
  });
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (image, ...rest) {
    put.call(this, image, ...rest);
    const target = cost.target;
    if (!target || target.shownAt !== undefined || target.movedAt === undefined) return;
    const green = x => {
      const at = (target.y * image.width + x) * 4;
      return image.data[at] === 0 && image.data[at + 1] === 255 && image.data[at + 2] === 0;
    };
    if (green(target.x - 10) && green(target.x + 10)) target.shownAt = performance.now();
  };
  window.addEventListener('pointermove', event => {
    const target = cost.target;
    if (target && target.movedAt === undefined) {
      target.movedAt = event.timeStamp;
      target.handledAt = performance.now();
    }
  }, true);
})();
'''


def percentile(values, fraction):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(fraction * len(ordered)))]


def start_play(page, answer):
    """A fresh game: the answer typed at the prompt, play started with a click."""
    page.open()
    page.wait_for_picture(lambda: page.screenshot_of_row(1),
                          lambda s: s.text(1, 1, 80, page.glyphs).startswith('Difficulty'), 'the prompt')
    page.type(answer)
    page.key('Enter')
    page.wait_for_picture(lambda: page.screenshot_of_row(1),
                          lambda s: s.text(1, 1, 80, page.glyphs).startswith('Press'), 'the start screen')
    page.click(320, 240)


def play_and_move(page, moves):
    """Latencies (ms) and frames of `moves` pointer moves in one fresh game."""
    start_play(page, LASTING)
    page.wait_for_picture(lambda: page.screenshot_of_row(1),
                          lambda s: s.text(1, 1, 80, page.glyphs).startswith('MegaChow'), 'play')
    page.js('megachowCost.frames.length = 0')
    results = []
    for i in range(moves):
        x, y = (150 + 37 * i) % 560 + 40, (90 + 53 * i) % 380 + 50
        page.js('megachowCost.target = {x: arguments[0], y: arguments[1]}', x, y)
        page.move_pointer(x, y)
        target = page.wait_for(lambda: page.js(
            'const t = megachowCost.target; return t.shownAt !== undefined && t.movedAt !== undefined ? t : null'),
            f'the ring at ({x}, {y}) on the canvas')
        starts = page.js('return megachowCost.frames.map(f => f[0])')
        frames = sum(1 for start in starts if target['movedAt'] < start <= target['shownAt'])
        results.append((target['shownAt'] - target['movedAt'], frames))
    durations = page.js('return megachowCost.frames.map(f => f[1])')
    return results, durations


def start_play_by_touch(page, answer):
    """A fresh game on the phone: the answer typed through the text field, play started by a tap."""
    page.open()
    page.wait_for_picture(lambda: page.screenshot_of_row(1),
                          lambda s: s.text(1, 1, 80, page.glyphs).startswith('Difficulty'), 'the prompt')
    page.tap(*page.css_point(320, 240))
    page.wait_for(lambda: page.js('return document.activeElement.id') == 'typing', 'the text field focused')
    page.phone_types(answer)
    page.phone_key('Enter')
    page.wait_for_picture(lambda: page.screenshot_of_row(1),
                          lambda s: s.text(1, 1, 80, page.glyphs).startswith('Press'), 'the start screen')
    page.tap(*page.css_point(320, 240))


# A finger's moves in CSS pixels, round a square, from the middle where the first touch put the ring.
TOUCH_STEPS = ((8, 0), (0, 8), (-8, 0), (0, -8))


def touch_and_move(page, moves):
    """Latencies (ms) and frames of `moves` moves of one finger in one fresh game."""
    start_play_by_touch(page, LASTING)
    page.wait_for_picture(lambda: page.screenshot_of_row(1),
                          lambda s: s.text(1, 1, 80, page.glyphs).startswith('MegaChow'), 'play')
    page.js('megachowCost.frames.length = 0')
    per_css = page.viewport[2] * browser.PICTURE_WIDTH / page.area[2]
    ring_x, ring_y = 320.0, 240.0
    finger_x, finger_y = page.css_point(320, 470)
    page.cdp('Input.dispatchTouchEvent', {'type': 'touchStart', 'touchPoints': [{'x': finger_x, 'y': finger_y}]})
    results = []
    for i in range(moves):
        dx, dy = TOUCH_STEPS[i % len(TOUCH_STEPS)]
        finger_x, finger_y = finger_x + dx, finger_y + dy
        ring_x, ring_y = ring_x + dx * per_css, ring_y + dy * per_css
        page.js('megachowCost.target = {x: arguments[0], y: arguments[1]}', int(ring_x), int(ring_y))
        page.cdp('Input.dispatchTouchEvent', {'type': 'touchMove', 'touchPoints': [{'x': finger_x, 'y': finger_y}]})
        target = page.wait_for(lambda: page.js(
            'const t = megachowCost.target; return t.shownAt !== undefined && t.movedAt !== undefined ? t : null'),
            f'the ring at ({ring_x}, {ring_y}) on the canvas')
        starts = page.js('return megachowCost.frames.map(f => f[0])')
        frames = sum(1 for start in starts if target['handledAt'] < start <= target['shownAt'])
        results.append((target['shownAt'] - target['movedAt'], frames, target['shownAt'] - target['handledAt']))
    page.cdp('Input.dispatchTouchEvent', {'type': 'touchEnd', 'touchPoints': []})
    durations = page.js('return megachowCost.frames.map(f => f[1])')
    return results, durations


def frames_per_second_at_500(page):
    """The game's own FPS line in play at 500 kilotwerps (the answer 50), read
    from the picture once its first one-second window has ended."""
    start_play(page, '50')

    def fps(shot):
        line = shot.text(3, 1, 20, page.glyphs).split()
        return len(line) >= 2 and line[0] == 'FPS:' and line[1].isdigit() and int(line[1]) > 0
    shot = page.wait_for_picture(lambda: page.screenshot_of_row(3), fps, 'an FPS line above 0')
    return int(shot.text(3, 1, 20, page.glyphs).split()[1])


def main():
    moves = int(sys.argv[1]) if len(sys.argv) > 1 else 75
    with browser.BrowserSession(extra_script=TIMING_SCRIPT) as page:
        page.set_viewport(1400, 1000, 1)
        results, durations = play_and_move(page, moves)
        latencies = [r[0] for r in results]
        frame_counts = [r[1] for r in results]
        starts = page.js('return megachowCost.frames.map(f => f[0])')
        fps = frames_per_second_at_500(page)
    frame_interval = statistics.median(b - a for a, b in zip(starts, starts[1:]))
    shown_median = statistics.median(durations)
    latency_median = statistics.median(latencies)
    print(f'Browser edition at scale 2 (1400 x 1000 viewport), {len(durations)} animation frames, {moves} moves:')
    print(f'  main thread per animation frame: median {shown_median:.3f} ms, p95 {percentile(durations, 0.95):.3f} ms, '
          f'max {max(durations):.3f} ms (goal: median at most 2 ms)')
    print(f'  animation frame interval: median {frame_interval:.2f} ms')
    print(f'  pointer move to the canvas: median {latency_median:.2f} ms, p95 {percentile(latencies, 0.95):.2f} ms, '
          f'max {max(latencies):.2f} ms; in frames: median {statistics.median(frame_counts):.0f}, '
          f'max {max(frame_counts)} (goal: median at most one frame interval)')
    print(f'  the game\'s own FPS line at 500 kilotwerps: {fps} frames a second ({1e6 / fps:.1f} us a frame)')
    met = shown_median <= 2.0 and latency_median <= frame_interval

    with browser.BrowserSession(extra_script=TIMING_SCRIPT) as page:
        page.set_viewport(844, 390, 3, mobile=True)
        page.use_touch()
        results, durations = touch_and_move(page, moves)
        latencies = [r[0] for r in results]
        frame_counts = [r[1] for r in results]
        taken_in = [r[2] for r in results]
        starts = page.js('return megachowCost.frames.map(f => f[0])')
    phone_interval = statistics.median(b - a for a, b in zip(starts, starts[1:]))
    phone_median = statistics.median(durations)
    touch_median = statistics.median(latencies)
    print(f'A phone in landscape at ratio 3 (844 x 390 viewport, scale 2), touch only, {len(durations)} animation '
          f'frames, {moves} moves:')
    print(f'  main thread per animation frame: median {phone_median:.3f} ms, p95 {percentile(durations, 0.95):.3f} ms, '
          f'max {max(durations):.3f} ms (goal: median at most 2 ms)')
    print(f'  finger move to the canvas from its event: median {touch_median:.2f} ms, '
          f'p95 {percentile(latencies, 0.95):.2f} ms, max {max(latencies):.2f} ms; from the page\'s taking it in: '
          f'median {statistics.median(taken_in):.2f} ms, in frames: median {statistics.median(frame_counts):.0f}, '
          f'max {max(frame_counts)} (frames {phone_interval:.2f} ms apart; goal: median 1, the next frame '
          'after the game\'s flip)')
    met = met and phone_median <= 2.0 and statistics.median(frame_counts) <= 1
    print('  goals met' if met else '  GOALS NOT MET')
    return 0 if met else 2


if __name__ == '__main__':
    sys.exit(main())
