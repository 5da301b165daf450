"""The browser edition in a real headless chromium, for its tests and its
measurements: the serve command started on a free port, chromium driven
through chromium-driver, input dispatched through the DevTools protocol and
the picture read back from screenshots of the page.

Each session starts the server and the browser itself and ends both by their
process ids.
"""
import base64
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import zlib

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SITE = os.path.join(ROOT, 'build-web', 'site')
SCREENSHOTS = os.path.join(ROOT, 'build-web', 'browser-screenshots')
VGA_BIOS_IMAGE = '/usr/share/seabios/vgabios-stdvga.bin'

# Whether the page has started the game: emscripten before 4 marks it in
# Module.calledRun; later ones (Debian unstable's 6.0) no longer do, and the
# runtime's own runtimeInitialized, set just before main is called, says it.
GAME_STARTED = ('return !!(window.Module && (Module.calledRun ||'
                ' (typeof runtimeInitialized !== "undefined" && runtimeInitialized)))')

PICTURE_WIDTH = 640
PICTURE_HEIGHT = 480

# The palette colours the tests look for.
BLACK = (0, 0, 0)
WHITE = (255, 255, 255)   # 15: the text's colour at start
GREEN = (0, 255, 0)       # 48: the player's ring


def font_glyphs():
    """The 256 glyphs of the 8 x 8 VGA font, as the build finds it: 8 row bytes each."""
    with open(VGA_BIOS_IMAGE, 'rb') as image:
        data = image.read()
    at = data.find(bytes.fromhex('00000000000000007e81a581bd99817e7effdbffc3e7ff7e'))
    if at < 0:
        raise RuntimeError(f'{VGA_BIOS_IMAGE} holds no 8x8 VGA font')
    return [data[at + 8 * g: at + 8 * g + 8] for g in range(256)]


def decode_png(data):
    """Width, height and rows of (r, g, b) of an 8-bit RGB or RGBA PNG, as chromium writes them."""
    if data[:8] != b'\x89PNG\r\n\x1a\n':
        raise ValueError('not a PNG')
    at = 8
    idat = b''
    width = height = channels = 0
    while at < len(data):
        length, kind = struct.unpack('>I4s', data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        at += 12 + length
        if kind == b'IHDR':
            width, height, depth, colour_type, _, _, interlace = struct.unpack('>IIBBBBB', body)
            if depth != 8 or colour_type not in (2, 6) or interlace:
                raise ValueError(f'a PNG of depth {depth}, colour type {colour_type}, interlace {interlace}')
            channels = 3 if colour_type == 2 else 4
        elif kind == b'IDAT':
            idat += body
        elif kind == b'IEND':
            break
    raw = zlib.decompress(idat)
    stride = width * channels
    rows = []
    previous = bytearray(stride)
    at = 0
    for _ in range(height):
        kind = raw[at]
        line = bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            upper_left = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - upper_left
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - upper_left)
                predictor = left if pa <= pb and pa <= pc else up if pb <= pc else upper_left
                line[i] = (line[i] + predictor) & 255
        rows.append(bytes(line))
        previous = line
    return width, height, channels, rows


class Screenshot:
    """A screenshot of the page, read in picture pixels through the picture's place in it."""

    def __init__(self, png, area, region):
        self.png = png
        self.width, self.height, self.channels, self.rows = decode_png(png)
        self.area = area
        self.region = region  # the picture pixels it shows: x0, y0, x1, y1
        x0, y0, x1, y1 = region
        scale = area[2]
        if (self.width, self.height) != ((x1 - x0) * scale, (y1 - y0) * scale):
            raise ValueError(f'a screenshot of {self.width} x {self.height} pixels for {region} at scale {scale}')

    def device_pixel(self, x, y):
        at = x * self.channels
        row = self.rows[y]
        return (row[at], row[at + 1], row[at + 2])

    def pixel(self, x, y):
        """The colour of picture pixel (x, y), from the middle of its square."""
        scale = self.area[2]
        x0, y0, x1, y1 = self.region
        if not (x0 <= x < x1 and y0 <= y < y1):
            raise IndexError(f'picture pixel ({x}, {y}) lies outside the screenshot of {self.region}')
        return self.device_pixel((x - x0) * scale + scale // 2, (y - y0) * scale + scale // 2)

    def cell(self, row, column, glyphs):
        """The character and colour of a text cell (from 1): its glyph, '?' when none fits."""
        x0, y0 = (column - 1) * 8, (row - 1) * 8
        colours = [[self.pixel(x0 + i, y0 + j) for i in range(8)] for j in range(8)]
        foreground = next((c for line in colours for c in line if c != BLACK), BLACK)
        shape = bytes(sum(128 >> i for i in range(8) if colours[j][i] == foreground) for j in range(8))
        if foreground == BLACK:
            return ' ', BLACK
        if any(c not in (BLACK, foreground) for line in colours for c in line):
            return '?', foreground
        for code, glyph in enumerate(glyphs):
            if glyph == shape:
                return bytes([code]).decode('cp437'), foreground
        return '?', foreground

    def text(self, row, column, length, glyphs):
        return ''.join(self.cell(row, column + i, glyphs)[0] for i in range(length))


def picture_area(width, height):
    """The picture's place in a viewport of device pixels, as the game lays it out: left, top, scale."""
    scale = min(width // PICTURE_WIDTH, height // PICTURE_HEIGHT)
    if scale < 1:
        raise ValueError('the tests use viewports of at least 640 x 480 device pixels')
    return (width - PICTURE_WIDTH * scale) // 2, (height - PICTURE_HEIGHT * scale) // 2, scale


# KeyboardEvent key, code and Windows key code of the keys the tests press.
KEYS = {
    'Enter': ('Enter', 'Enter', 13, '\r'),
    'Backspace': ('Backspace', 'Backspace', 8, ''),
    'Escape': ('Escape', 'Escape', 27, ''),
    'Alt': ('Alt', 'AltLeft', 18, ''),
    'a': ('a', 'KeyA', 65, 'a'),
}
for digit in '0123456789':
    KEYS[digit] = (digit, 'Digit' + digit, ord(digit), digit)
KEYS['.'] = ('.', 'Period', 190, '.')


class BrowserSession:
    """The serve command and a headless chromium showing its page."""

    def __init__(self, extra_script=None, site=SITE, isolation_headers=True):
        command = [sys.executable, os.path.join(ROOT, 'scripts', 'serve_web.py'), '--port', '0', '--folder', site]
        if not isolation_headers:
            command.append('--without-isolation-headers')
        self.server = subprocess.Popen(command, stdout=subprocess.PIPE, text=True)
        line = self.server.stdout.readline()
        if 'http://' not in line:
            self.server.kill()
            raise RuntimeError('the serve command printed no address: ' + line)
        self.url = line[line.index('http://'):].split()[0]
        self.profile = tempfile.mkdtemp(prefix='megachow-chromium-')
        options = webdriver.ChromeOptions()
        options.binary_location = '/usr/bin/chromium'
        for flag in ('--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
                     '--disable-background-networking', '--disable-component-update', '--disable-sync',
                     # Larger than every viewport a test emulates: a screenshot shows only what
                     # lies inside the real window.
                     '--window-size=1600,1200', '--user-data-dir=' + self.profile):
            options.add_argument(flag)
        if os.geteuid() == 0:
            options.add_argument('--no-sandbox')
        try:
            self.driver = webdriver.Chrome(options=options, service=Service('/usr/bin/chromedriver'))
        except Exception:
            self.server.kill()
            raise
        self.glyphs = font_glyphs()
        self.viewport = (800, 600, 1)
        if extra_script:
            self.cdp('Page.addScriptToEvaluateOnNewDocument', {'source': extra_script})

    def close(self):
        try:
            self.driver.quit()
        finally:
            self.server.kill()
            self.server.wait()
            shutil.rmtree(self.profile, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def cdp(self, command, parameters=None):
        return self.driver.execute_cdp_cmd(command, parameters or {})

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def set_viewport(self, width, height, ratio):
        """A viewport of width x height CSS pixels at this devicePixelRatio."""
        self.cdp('Emulation.setDeviceMetricsOverride',
                 {'width': width, 'height': height, 'deviceScaleFactor': ratio, 'mobile': False})
        self.viewport = (width, height, ratio)

    def resize(self, width, height, ratio):
        """The viewport changed under a running game: back once the page has laid the picture out anew."""
        self.set_viewport(width, height, ratio)
        left, top, scale = self.area
        wanted = [left / ratio, top / ratio, PICTURE_WIDTH * scale / ratio]
        self.wait_for(lambda: self.js('const r = document.getElementById("picture").getBoundingClientRect();'
                                      'return [r.left, r.top, r.width];') == wanted, 'the picture laid out anew')

    def open(self):
        self.driver.get(self.url)
        self.wait_for(lambda: self.js(GAME_STARTED), 'the game to start')

    @property
    def area(self):
        width, height, ratio = self.viewport
        return picture_area(int(width * ratio), int(height * ratio))

    def screenshot(self, region=(0, 0, PICTURE_WIDTH, PICTURE_HEIGHT)):
        """A screenshot of the picture pixels x0 <= x < x1, y0 <= y < y1 of region
        (a small one: the PNG is decoded in plain Python)."""
        left, top, scale = self.area
        ratio = self.viewport[2]
        x0, y0, x1, y1 = region
        clip = {'x': (left + x0 * scale) / ratio, 'y': (top + y0 * scale) / ratio,
                'width': (x1 - x0) * scale / ratio, 'height': (y1 - y0) * scale / ratio, 'scale': 1}
        shot = self.cdp('Page.captureScreenshot', {'format': 'png', 'clip': clip, 'captureBeyondViewport': True})
        return Screenshot(base64.b64decode(shot['data']), self.area, region)

    def screenshot_of_row(self, row):
        """A screenshot of one text row (from 1)."""
        return self.screenshot((0, 8 * (row - 1), PICTURE_WIDTH, 8 * row))

    def screenshot_around(self, x, y, reach=12):
        """A screenshot of the picture pixels within reach of (x, y), kept inside the picture."""
        return self.screenshot((max(x - reach, 0), max(y - reach, 0), min(x + reach + 1, PICTURE_WIDTH),
                                min(y + reach + 1, PICTURE_HEIGHT)))

    def wait_for(self, condition, what, seconds=10):
        deadline = time.monotonic() + seconds
        while True:
            value = condition()
            if value:
                return value
            if time.monotonic() > deadline:
                raise AssertionError('timed out waiting for ' + what)
            time.sleep(0.05)

    def wait_for_picture(self, take, condition, what, seconds=10):
        """The first screenshot that take() gives for which condition holds. The
        last one looked at is kept in build-web/browser-screenshots/ when none does."""
        last = []

        def look():
            try:
                shot = take()
            except ValueError:  # taken while the page was still being laid out
                return None
            last[:] = [shot]
            return shot if condition(shot) else None
        try:
            return self.wait_for(look, what, seconds)
        except AssertionError:
            os.makedirs(SCREENSHOTS, exist_ok=True)
            name = ''.join(c if c.isalnum() else '_' for c in what) + '.png'
            if last:
                with open(os.path.join(SCREENSHOTS, name), 'wb') as file:
                    file.write(last[0].png)
            raise AssertionError(f'timed out waiting for {what} (last screenshot: {os.path.join(SCREENSHOTS, name)})')

    def key(self, name, down=True, up=True, modifiers=0):
        key, code, windows_code, text = KEYS[name]
        event = {'key': key, 'code': code, 'windowsVirtualKeyCode': windows_code, 'modifiers': modifiers}
        if down:
            self.cdp('Input.dispatchKeyEvent', {**event, 'type': 'keyDown' if text else 'rawKeyDown', 'text': text})
        if up:
            self.cdp('Input.dispatchKeyEvent', {**event, 'type': 'keyUp'})

    def type(self, text):
        for character in text:
            self.key(character)

    def css_point(self, x, y):
        """The CSS position of the middle of picture pixel (x, y)."""
        left, top, scale = self.area
        ratio = self.viewport[2]
        return (left + x * scale + scale / 2) / ratio, (top + y * scale + scale / 2) / ratio

    def move_pointer(self, x, y, buttons=0):
        css_x, css_y = self.css_point(x, y)
        self.move_pointer_css(css_x, css_y, buttons)

    def move_pointer_css(self, css_x, css_y, buttons=0):
        self.cdp('Input.dispatchMouseEvent', {'type': 'mouseMoved', 'x': css_x, 'y': css_y, 'buttons': buttons})

    def click(self, x, y):
        css_x, css_y = self.css_point(x, y)
        for kind, buttons in (('mousePressed', 1), ('mouseReleased', 0)):
            self.cdp('Input.dispatchMouseEvent', {'type': kind, 'x': css_x, 'y': css_y, 'button': 'left',
                                                  'buttons': buttons, 'clickCount': 1})


def ring_at(shot, x, y):
    """Whether the player's ring (radius 10) is drawn around picture pixel (x, y)."""
    return all(shot.pixel(x + dx, y + dy) == GREEN for dx, dy in ((10, 0), (-10, 0), (0, 10), (0, -10)))
