"""The browser edition in a real headless chromium, for its tests and its
measurements: the serve command started on a free port, chromium driven
through chromium-driver, input dispatched through the DevTools protocol and
the picture read back from screenshots of the page.

Each session starts the server and the browser itself and ends both by their
process ids.
"""
import base64
import inspect
import io
import math
import os
import shutil
import subprocess
import sys
import tempfile
import time

from PIL import Image
from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.keys import Keys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SITE = os.path.join(ROOT, 'build-web', 'site')
SCREENSHOTS = os.path.join(ROOT, 'build-web', 'browser-screenshots')
VGA_BIOS_IMAGE = '/usr/share/seabios/vgabios-stdvga.bin'

# Whether the page has started the game: emscripten before 4 marks it in
# Module.calledRun; later ones (Debian unstable's 6.0) no longer do, and the
# runtime's own runtimeInitialized, set just before main is called, says it.
GAME_STARTED = ('return !!(window.Module && (Module.calledRun ||'
                ' (typeof runtimeInitialized !== "undefined" && runtimeInitialized)))')

# Whether the service worker has kept its build whole (WebDriver's asynchronous
# script, given the number of files): one cache of the game's, holding every
# file of the folder but the service worker itself.
KEPT_WHOLE = '''
const [files, done] = arguments;
caches.keys().then(names => names.filter(name => name.startsWith('megachow'))).then(names =>
  names.length === 1 ? caches.open(names[0]).then(c => c.keys()).then(k => done(k.length === files ? names[0] : ''))
                     : done('')).catch(() => done(''));
'''


def kept_build(page, site=SITE):
    """The name of the service worker's cache once it holds the folder's build whole."""
    files = len(os.listdir(site)) - 1
    return page.wait_for(lambda: page.driver.execute_async_script(KEPT_WHOLE, files), 'the build kept whole')


PICTURE_WIDTH = 640
PICTURE_HEIGHT = 480

# The palette colours the tests look for.
BLACK = (0, 0, 0)
WHITE = (255, 255, 255)   # 15: the text's colour at start
GREEN = (0, 255, 0)       # 48: the player's ring
# How long a wait for what the page shows may take before it fails, in
# seconds: on a machine busy with other work a page's start and each
# screenshot can take many times what they take on a quiet one.
PATIENCE = 60


def font_glyphs():
    """The 256 glyphs of the 8 x 8 VGA font, as the build finds it: 8 row bytes each."""
    with open(VGA_BIOS_IMAGE, 'rb') as image:
        data = image.read()
    at = data.find(bytes.fromhex('00000000000000007e81a581bd99817e7effdbffc3e7ff7e'))
    if at < 0:
        raise RuntimeError(f'{VGA_BIOS_IMAGE} holds no 8x8 VGA font')
    return [data[at + 8 * g: at + 8 * g + 8] for g in range(256)]


def first_device_pixel(x, picture_size, area_size):
    """The first device pixel, from the picture's edge, that shows picture pixel x
    of a picture of picture_size pixels laid over area_size device pixels (each
    device pixel shows the picture pixel it falls on: floor(d * picture / area))."""
    return -(-x * area_size // picture_size)


class Screenshot:
    """A screenshot of the whole viewport in device pixels, read in picture
    pixels through the picture's place in it."""

    def __init__(self, png, area):
        self.png = png
        image = Image.open(io.BytesIO(png)).convert('RGB')
        self.width, self.height = image.width, image.height
        self.pixels = image.load()
        self.bytes = image.tobytes()
        self.area = area  # left, top, width, height in device pixels

    def device_pixel(self, x, y):
        return self.pixels[x, y]

    def span(self, x, y):
        """The device pixels that show picture pixel (x, y): x0, y0, x1, y1."""
        left, top, width, height = self.area
        return (left + first_device_pixel(x, PICTURE_WIDTH, width), top + first_device_pixel(y, PICTURE_HEIGHT, height),
                left + first_device_pixel(x + 1, PICTURE_WIDTH, width),
                top + first_device_pixel(y + 1, PICTURE_HEIGHT, height))

    def pixel(self, x, y):
        """The colour of picture pixel (x, y), from the middle of its square."""
        if not (0 <= x < PICTURE_WIDTH and 0 <= y < PICTURE_HEIGHT):
            left, top, width, height = self.area
            if x < 0:  # left of the picture, in the bar, at a picture pixel's width
                return self.device_pixel(left + x * width // PICTURE_WIDTH, top + y * height // PICTURE_HEIGHT)
            raise IndexError(f'picture pixel ({x}, {y}) lies outside the picture')
        x0, y0, x1, y1 = self.span(x, y)
        return self.device_pixel((x0 + x1 - 1) // 2, (y0 + y1 - 1) // 2)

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

    def flaws(self, above=None):
        """Where the screenshot is not the picture drawn exactly at its place:
        the rows of device pixels in which a bar is not black, or a device pixel
        differs from the colour of the picture pixel whose square it lies in
        (read at the square's middle), in the rows above device row `above`
        (all when None). Empty when exact."""
        left, top, width, height = self.area
        stride = self.width * 3
        columns = [x * PICTURE_WIDTH // width for x in range(width)]
        black = bytes(3)
        found = []
        wanted_rows = {}
        for y in range(self.height if above is None else above):
            row = self.bytes[y * stride:(y + 1) * stride]
            picture_row = (y - top) * PICTURE_HEIGHT // height if top <= y < top + height else -1
            if picture_row not in wanted_rows:
                if picture_row < 0:
                    wanted_rows[picture_row] = black * self.width
                else:
                    colours = [bytes(self.pixel(x, picture_row)) for x in range(PICTURE_WIDTH)]
                    wanted_rows[picture_row] = (black * left + b''.join(colours[c] for c in columns)
                                                + black * (self.width - left - width))
            wanted = wanted_rows[picture_row]
            if row != wanted:
                x = next(i for i in range(0, stride, 3) if row[i:i + 3] != wanted[i:i + 3]) // 3
                found.append((x, y, self.pixels[x, y], tuple(wanted[3 * x:3 * x + 3])))
                if len(found) >= 10:
                    break
        return found


def picture_area(width, height):
    """The picture's place in a canvas of device pixels, as the page lays it
    out: left, top, width, height. The largest whole multiple that fills at
    least two thirds of the limiting side, else the largest size that fits."""
    scale = min(width // PICTURE_WIDTH, height // PICTURE_HEIGHT)
    width_limits = width * PICTURE_HEIGHT <= height * PICTURE_WIDTH
    side = width if width_limits else height
    covered = scale * (PICTURE_WIDTH if width_limits else PICTURE_HEIGHT)
    w, h = scale * PICTURE_WIDTH, scale * PICTURE_HEIGHT
    if scale < 1 or 3 * covered < 2 * side:
        w = width if width_limits else max(height * PICTURE_WIDTH // PICTURE_HEIGHT, 1)
        h = max(width * PICTURE_HEIGHT // PICTURE_WIDTH, 1) if width_limits else height
    return (width - w) // 2, (height - h) // 2, w, h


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
        self.start_server(site, isolation_headers)
        self.profile = tempfile.mkdtemp(prefix='megachow-chromium-')
        self.start_chromium(extra_script)

    def start_server(self, site, isolation_headers):
        """The serve command on a free port, of this folder, with or without the isolation headers."""
        command = [sys.executable, os.path.join(ROOT, 'scripts', 'serve_web.py'), '--port', '0', '--folder', site]
        if not isolation_headers:
            command.append('--without-isolation-headers')
        # The server's standard error: the policy violations the browser reports.
        self.server_errors = tempfile.TemporaryFile()
        self.server = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=self.server_errors, text=True)
        line = self.server.stdout.readline()
        if 'http://' not in line:
            self.server.kill()
            raise RuntimeError('the serve command printed no address: ' + line)
        self.url = line[line.index('http://'):].split()[0]

    def chromium(self):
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
        return options

    def start_chromium(self, extra_script):
        options = self.chromium()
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
            self.server.stdout.close()
            self.server_errors.close()
            if self.profile:
                shutil.rmtree(self.profile, ignore_errors=True)

    def policy_violations(self):
        """What the server has written on standard error: one line for each
        Content-Security-Policy violation reported by the page or its workers."""
        self.server_errors.seek(0)
        return self.server_errors.read().decode()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def cdp(self, command, parameters=None):
        return self.driver.execute_cdp_cmd(command, parameters or {})

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def set_viewport(self, width, height, ratio, mobile=False):
        """A viewport of width x height CSS pixels at this devicePixelRatio (a
        phone's, with its layout viewport and touch, when mobile)."""
        self.cdp('Emulation.setDeviceMetricsOverride',
                 {'width': width, 'height': height, 'deviceScaleFactor': ratio, 'mobile': mobile})
        self.viewport = (width, height, ratio)

    def resize(self, width, height, ratio):
        """The viewport changed under a running game: back once the page's canvas has its new size."""
        self.set_viewport(width, height, ratio)
        wanted = [round(width * ratio), round(height * ratio)]
        self.wait_for(lambda: self.js('const c = document.getElementById("picture"); return [c.width, c.height];')
                      == wanted, 'the canvas sized anew')

    def open(self):
        self.driver.get(self.url)
        self.wait_for(lambda: self.js(GAME_STARTED), 'the game to start')

    @property
    def device_size(self):
        width, height, ratio = self.viewport
        return round(width * ratio), round(height * ratio)

    @property
    def area(self):
        return picture_area(*self.device_size)

    def screenshot(self, region=None):
        """A screenshot of the whole viewport, in device pixels (region: the
        picture pixels the caller looks at, for the reader's sake only)."""
        shot = self.cdp('Page.captureScreenshot', {'format': 'png'})
        taken = Screenshot(base64.b64decode(shot['data']), self.area)
        if (taken.width, taken.height) != self.device_size:
            raise ValueError(f'a screenshot of {taken.width} x {taken.height} for a viewport of {self.device_size}')
        return taken

    def screenshot_of_row(self, row):
        """A screenshot that shows text row `row` (from 1)."""
        return self.screenshot()

    def screenshot_around(self, x, y, reach=12):
        """A screenshot that shows the picture pixels within reach of (x, y)."""
        return self.screenshot()

    def wait_for(self, condition, what, seconds=PATIENCE):
        deadline = time.monotonic() + seconds
        while True:
            value = condition()
            if value:
                return value
            if time.monotonic() > deadline:
                raise AssertionError('timed out waiting for ' + what)
            time.sleep(0.05)

    def wait_for_picture(self, take, condition, what, seconds=PATIENCE):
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
            path = self.keep_screenshot(last[0], what) if last else '(none taken)'
            raise AssertionError(f'timed out waiting for {what} (last screenshot: {path})')

    def keep_screenshot(self, shot, what):
        """Keeps a screenshot in build-web/browser-screenshots/, named after what was looked for."""
        os.makedirs(SCREENSHOTS, exist_ok=True)
        path = os.path.join(SCREENSHOTS, ''.join(c if c.isalnum() else '_' for c in what) + '.png')
        with open(path, 'wb') as file:
            file.write(shot.png)
        return path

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
        """The CSS position of the middle of the middle device pixel of picture pixel (x, y):
        half a device pixel from the nearest edge, where rounding cannot move it."""
        left, top, width, height = self.area
        ratio = self.viewport[2]
        x0 = left + first_device_pixel(x, PICTURE_WIDTH, width)
        x1 = left + first_device_pixel(x + 1, PICTURE_WIDTH, width)
        y0 = top + first_device_pixel(y, PICTURE_HEIGHT, height)
        y1 = top + first_device_pixel(y + 1, PICTURE_HEIGHT, height)
        return ((x0 + x1 - 1) // 2 + 0.5) / ratio, ((y0 + y1 - 1) // 2 + 0.5) / ratio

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

    def use_touch(self):
        """A phone's touch screen: touch events only, from the next page loaded on."""
        self.cdp('Emulation.setTouchEmulationEnabled', {'enabled': True, 'maxTouchPoints': 5})

    def touch(self, path):
        """One finger down at the first CSS point of path, moved through the others, and lifted."""
        x, y = path[0]
        self.cdp('Input.dispatchTouchEvent', {'type': 'touchStart', 'touchPoints': [{'x': x, 'y': y}]})
        for x, y in path[1:]:
            self.cdp('Input.dispatchTouchEvent', {'type': 'touchMove', 'touchPoints': [{'x': x, 'y': y}]})
        self.cdp('Input.dispatchTouchEvent', {'type': 'touchEnd', 'touchPoints': []})

    def tap(self, css_x, css_y):
        self.touch([(css_x, css_y)])

    def phone_types(self, text):
        """Text committed into the focused field as a phone's keyboard does, with no key events."""
        self.cdp('Input.insertText', {'text': text})

    def phone_key(self, name, key_code=None, commands=None):
        """A phone keyboard's key, with no KeyboardEvent.code: by its name, or (key_code 229) as
        a key of the keyboard's own whose effect on the field comes as editing commands."""
        key, _, windows_code, text = KEYS[name]
        event = {'key': 'Unidentified' if key_code == 229 else key, 'code': '',
                 'windowsVirtualKeyCode': key_code or windows_code, 'commands': commands or []}
        self.cdp('Input.dispatchKeyEvent', {**event, 'type': 'keyDown' if text else 'rawKeyDown', 'text': text})
        self.cdp('Input.dispatchKeyEvent', {**event, 'type': 'keyUp'})


def ring_at(shot, x, y):
    """Whether the player's ring (radius 10) is drawn around picture pixel (x, y)."""
    return all(shot.pixel(x + dx, y + dy) == GREEN for dx, dy in ((10, 0), (-10, 0), (0, 10), (0, -10)))


# The WebDriver keys of the names the tests press.
WEBDRIVER_KEYS = {'Enter': Keys.ENTER, 'Backspace': Keys.BACKSPACE, 'Escape': Keys.ESCAPE, 'Alt': Keys.ALT}

# WebKitGTK's own browser, from the WebKit API of Debian 12 and 13 or the
# newer one of later releases.
MINIBROWSER = next((path for path in ('/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser',
                                      '/usr/lib/x86_64-linux-gnu/webkitgtk-6.0/MiniBrowser')
                    if os.path.exists(path)), '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser')


class WebKitSession(BrowserSession):
    """The serve command and WebKitGTK's MiniBrowser showing its page, driven
    through WebKitWebDriver, in the X display of DISPLAY; input from WebDriver
    actions, the picture from its screenshots of the viewport. With
    shared_memory, the browser is started with JSC_useSharedArrayBuffer=1,
    which Debian's WebKitGTK needs for SharedArrayBuffer. Without
    isolation_headers the server sends none: the service worker adds them."""

    def __init__(self, shared_memory, window=(900, 700), isolation_headers=True):
        self.start_server(SITE, isolation_headers)
        options = webdriver.WebKitGTKOptions()
        options.binary_location = MINIBROWSER
        options.add_argument('--automation')
        environment = dict(os.environ)
        os.environ.pop('JSC_useSharedArrayBuffer', None)
        if shared_memory:
            os.environ['JSC_useSharedArrayBuffer'] = '1'
        try:
            # The driver and the browser it starts take this process's environment.
            # Selenium 4.8 (Debian 12) takes the driver's path itself; later ones only through a service.
            if 'service' in inspect.signature(webdriver.WebKitGTK.__init__).parameters:
                from selenium.webdriver.webkitgtk.service import Service as WebKitService
                self.driver = webdriver.WebKitGTK(options=options,
                                                  service=WebKitService(executable_path='/usr/bin/WebKitWebDriver'))
            else:
                self.driver = webdriver.WebKitGTK(options=options, executable_path='/usr/bin/WebKitWebDriver')
            self.driver.set_window_size(*window)
        except Exception:
            self.server.kill()
            raise
        finally:
            os.environ.clear()
            os.environ.update(environment)
        self.profile = None
        self.glyphs = font_glyphs()
        self.viewport = None

    def open(self):
        super().open()
        width, height, ratio = self.js('return [innerWidth, innerHeight, devicePixelRatio]')
        self.viewport = (width, height, ratio)

    def screenshot(self, region=None):
        taken = Screenshot(self.driver.get_screenshot_as_png(), self.area)
        if (taken.width, taken.height) != self.device_size:
            raise ValueError(f'a screenshot of {taken.width} x {taken.height} for a viewport of {self.device_size}')
        return taken

    def key(self, name, down=True, up=True, modifiers=0):
        value = WEBDRIVER_KEYS.get(name, name)
        actions = ActionChains(self.driver)
        if down:
            actions.key_down(value)
        if up:
            actions.key_up(value)
        actions.perform()

    def move_pointer_css(self, css_x, css_y, buttons=0):
        # WebDriver moves the pointer to whole CSS pixels.
        actions = ActionBuilder(self.driver)
        actions.pointer_action.move_to_location(math.floor(css_x), math.floor(css_y))
        actions.perform()

    def click(self, x, y):
        self.move_pointer(x, y)
        actions = ActionBuilder(self.driver)
        actions.pointer_action.pointer_down().pointer_up()
        actions.perform()
