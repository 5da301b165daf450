// The browser edition in Firefox ESR, for its tests and its measurements:
// the serve command started on a free port, Debian's firefox-esr headless,
// driven by puppeteer-core over WebDriver BiDi (nothing downloads a
// browser), and the picture read back from screenshots of the page. Each
// session starts the server and the browser itself and ends both.
import assert from 'node:assert/strict';
import {spawn} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import zlib from 'node:zlib';

import puppeteer from 'puppeteer-core';

export const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..', '..');
export const screenshots = path.join(root, 'build-web', 'browser-screenshots');
export const pictureWidth = 640;
export const pictureHeight = 480;
export const prompt = 'Difficulty? (1=easy, higher = harder)? ';
export const startScreen = 'Press Any Key To Start Game! (or any mouse button ;) )';
export const blockCursor = '\u2588';
// The answer 20 is difficulty 200, whose MegaChow a second is 100 / 200 = 0.5,
// rounded to the even 0: feeding and bites change nothing, so play never ends
// by itself, however slow the screenshots. The ring is drawn over the
// kilotwerps, so none of its 200 hides it.
export const lasting = '20';
// How long a wait for what the page shows may take before it fails, in ms:
// on a machine busy with other work a page's start and each screenshot can
// take many times what they take on a quiet one.
const patience = 60000;
// Whether the service worker has kept its build whole: one cache of the game's,
// holding every file of the folder but the service worker itself.
export const keptFiles = fs.readdirSync(path.join(root, 'build-web', 'site')).length - 1;
export async function keptWhole(files) {
  const names = (await caches.keys()).filter(name => name.startsWith('megachow'));
  return names.length === 1 && (await (await caches.open(names[0])).keys()).length === files;
}
export const threaded = 'megachow, the threaded build: the game on a worker of its own.';
export const ratios = [1, 1.25, 1.5, 1.75, 2, 2.5, 3];
export const black = '0,0,0';
export const green = '0,255,0';

// The 256 glyphs of the 8 x 8 VGA font, as the build finds it.
function fontGlyphs() {
  const image = fs.readFileSync('/usr/share/seabios/vgabios-stdvga.bin');
  const at = image.indexOf(Buffer.from('00000000000000007e81a581bd99817e7effdbffc3e7ff7e', 'hex'));
  assert.ok(at >= 0, 'the VGA BIOS image holds no 8x8 font');
  return Array.from({length: 256}, (_, g) => image.subarray(at + 8 * g, at + 8 * g + 8));
}
const glyphs = fontGlyphs();
// Code page 437's characters that the tests read, by glyph.
const characters = new Map([[219, blockCursor]]);
for (let code = 32; code < 127; ++code) characters.set(code, String.fromCharCode(code));

// An 8-bit RGB or RGBA PNG's width, height and pixels (3 bytes each).
function decodePng(data) {
  let at = 8;
  let width = 0, height = 0, channels = 0;
  const parts = [];
  while (at < data.length) {
    const length = data.readUInt32BE(at);
    const kind = data.toString('latin1', at + 4, at + 8);
    const body = data.subarray(at + 8, at + 8 + length);
    at += 12 + length;
    if (kind === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      assert.ok(body[8] === 8 && (body[9] === 2 || body[9] === 6) && body[12] === 0, 'an 8-bit RGB(A) PNG');
      channels = body[9] === 2 ? 3 : 4;
    } else if (kind === 'IDAT') {
      parts.push(body);
    }
  }
  const raw = zlib.inflateSync(Buffer.concat(parts));
  const stride = width * channels;
  const pixels = Buffer.alloc(width * height * 3);
  let previous = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    const kind = raw[y * (stride + 1)];
    const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; ++i) {
      const left = i >= channels ? line[i - channels] : 0;
      const up = previous[i];
      const upperLeft = i >= channels ? previous[i - channels] : 0;
      let predictor = 0;
      if (kind === 1) predictor = left;
      else if (kind === 2) predictor = up;
      else if (kind === 3) predictor = (left + up) >> 1;
      else if (kind === 4) {
        const p = left + up - upperLeft;
        const pa = Math.abs(p - left), pb = Math.abs(p - up), pc = Math.abs(p - upperLeft);
        predictor = pa <= pb && pa <= pc ? left : pb <= pc ? up : upperLeft;
      }
      line[i] = (line[i] + predictor) & 255;
    }
    for (let x = 0; x < width; ++x) line.copy(pixels, (y * width + x) * 3, x * channels, x * channels + 3);
    previous = line;
  }
  return {width, height, pixels};
}

// The picture's place in a canvas of device pixels, as the page lays it out:
// the largest whole multiple filling two thirds of the limiting side, else
// the largest size that fits.
export function pictureArea(width, height) {
  const scale = Math.min(Math.floor(width / pictureWidth), Math.floor(height / pictureHeight));
  const widthLimits = width * pictureHeight <= height * pictureWidth;
  const side = widthLimits ? width : height;
  const covered = scale * (widthLimits ? pictureWidth : pictureHeight);
  let w = scale * pictureWidth, h = scale * pictureHeight;
  if (scale < 1 || 3 * covered < 2 * side) {
    w = widthLimits ? width : Math.max(Math.floor(height * pictureWidth / pictureHeight), 1);
    h = widthLimits ? Math.max(Math.floor(width * pictureHeight / pictureWidth), 1) : height;
  }
  return {left: Math.floor((width - w) / 2), top: Math.floor((height - h) / 2), width: w, height: h};
}

// The first device pixel, from the picture's edge, that shows picture pixel x.
export const firstDevicePixel = (x, picture, area) => Math.ceil(x * area / picture);

export class Screenshot {
  constructor(png) {
    this.png = png;
    Object.assign(this, decodePng(png));
    this.area = pictureArea(this.width, this.height);
  }

  device(x, y) {
    const at = (y * this.width + x) * 3;
    return `${this.pixels[at]},${this.pixels[at + 1]},${this.pixels[at + 2]}`;
  }

  // The colour of picture pixel (x, y), from the middle of its square.
  pixel(x, y) {
    const {left, top, width, height} = this.area;
    const x0 = firstDevicePixel(x, pictureWidth, width), x1 = firstDevicePixel(x + 1, pictureWidth, width);
    const y0 = firstDevicePixel(y, pictureHeight, height), y1 = firstDevicePixel(y + 1, pictureHeight, height);
    return this.device(left + ((x0 + x1 - 1) >> 1), top + ((y0 + y1 - 1) >> 1));
  }

  // The text of a row (from 1), a cell's glyph at a time; '?' where none fits.
  text(row, column, length) {
    let text = '';
    for (let c = column; c < column + length; ++c) {
      const colours = [];
      for (let j = 0; j < 8; ++j) for (let i = 0; i < 8; ++i) colours.push(this.pixel((c - 1) * 8 + i, (row - 1) * 8 + j));
      const foreground = colours.find(colour => colour !== black);
      if (foreground === undefined) {
        text += ' ';
        continue;
      }
      const shape = Buffer.from(Array.from({length: 8}, (_, j) =>
        colours.slice(8 * j, 8 * j + 8).reduce((bits, colour, i) => bits | (colour === foreground ? 128 >> i : 0), 0)));
      const code = colours.some(colour => colour !== black && colour !== foreground) ? -1
        : glyphs.findIndex(glyph => glyph.equals(shape));
      text += characters.get(code) ?? '?';
    }
    return text;
  }

  line() { return this.text(1, 1, 80); }

  // The first device pixels that are not the picture drawn exactly at its
  // place: a bar not black, or a device pixel unlike its picture pixel.
  flaws() {
    const {left, top, width, height} = this.area;
    const found = [];
    for (let y = 0; y < this.height && found.length < 10; ++y) {
      for (let x = 0; x < this.width && found.length < 10; ++x) {
        const inside = x >= left && x < left + width && y >= top && y < top + height;
        const wanted = inside ? this.pixel(Math.floor((x - left) * pictureWidth / width),
                                           Math.floor((y - top) * pictureHeight / height)) : black;
        if (this.device(x, y) !== wanted) found.push([x, y, this.device(x, y), wanted]);
      }
    }
    return found;
  }
}

// Whether the player's ring (radius 10) is drawn around picture pixel (x, y).
export const ringAt = (shot, x, y) => [[10, 0], [-10, 0], [0, 10], [0, -10]].every(([dx, dy]) => shot.pixel(x + dx, y + dy) === green);

export const singleBuild = 'megachow, the single-threaded build: this page cannot share memory with a worker.';

// What the page keeps in its session once it has tried the service worker's
// isolation; set beforehand, the page runs as it does where isolation cannot
// be had.
const isolationTried = "sessionStorage.setItem('megachow-isolation', 'tried')";

// The serve command and a headless Firefox with one page; with single, the
// server sends no isolation headers and the page has tried the service
// worker already: it runs the single-threaded build.
export class FirefoxSession {
  static async start({single = false} = {}) {
    const isolationHeaders = !single;
    const session = new FirefoxSession();
    const command = [path.join(root, 'scripts', 'serve_web.py'), '--port', '0', '--folder', path.join(root, 'build-web', 'site')];
    if (!isolationHeaders) command.push('--without-isolation-headers');
    session.server = spawn('/usr/bin/python3', command, {stdio: ['ignore', 'pipe', 'inherit']});
    session.url = await new Promise((resolve, reject) => {
      session.server.stdout.once('data', data => {
        const found = /http:\/\/\S+/.exec(String(data));
        found ? resolve(found[0]) : reject(new Error('the serve command printed no address: ' + data));
      });
      session.server.once('exit', () => reject(new Error('the serve command ended')));
    });
    session.profile = fs.mkdtempSync(path.join(os.tmpdir(), 'megachow-firefox-'));
    try {
      session.browser = await puppeteer.launch({browser: 'firefox', executablePath: '/usr/bin/firefox-esr',
                                                headless: true, userDataDir: session.profile});
      session.page = await session.browser.newPage();
      session.page.setDefaultTimeout(patience);
      if (single) await session.page.evaluateOnNewDocument(isolationTried);
    } catch (error) {
      await session.close();
      throw error;
    }
    return session;
  }

  async close() {
    if (this.browser) await this.browser.close();
    this.server.kill();
    fs.rmSync(this.profile, {recursive: true, force: true});
  }

  async screenshot() {
    return new Screenshot(Buffer.from(await this.page.screenshot({type: 'png'})));
  }

  // The first screenshot for which condition holds, within patience; the last
  // one looked at is kept in build-web/browser-screenshots/ when none does.
  async waitForPicture(condition, what) {
    const deadline = Date.now() + patience;
    let shot;
    for (;;) {
      shot = await this.screenshot();
      if (condition(shot)) return shot;
      if (Date.now() > deadline) break;
      await new Promise(resolve => setTimeout(resolve, 50));
    }
    fs.mkdirSync(screenshots, {recursive: true});
    const kept = path.join(screenshots, 'firefox_' + what.replace(/[^A-Za-z0-9]/g, '_') + '.png');
    fs.writeFileSync(kept, shot.png);
    assert.fail(`timed out waiting for ${what} (last screenshot: ${kept})`);
  }

  waitForLine(text, what) { return this.waitForPicture(shot => shot.line().startsWith(text), what); }

  async open(width, height, ratio) {
    await this.page.setViewport({width, height, deviceScaleFactor: ratio});
    await this.page.goto(this.url);
    // Emscripten before 4 marks the start in Module.calledRun, later ones in runtimeInitialized.
    await this.page.waitForFunction('window.Module && (Module.calledRun || ' +
                                    '(typeof runtimeInitialized !== "undefined" && runtimeInitialized))');
  }

  // WebDriver moves the pointer to whole CSS pixels: the first whose device
  // pixel is picture pixel (x, y)'s or after it; the picture pixel that device
  // pixel shows (x, y, or a neighbour where a CSS pixel spans more than it).
  async pointAt(x, y, ratio) {
    const {left, top, width, height} = (await this.screenshot()).area;
    const cssX = Math.ceil((left + firstDevicePixel(x, pictureWidth, width)) / ratio);
    const cssY = Math.ceil((top + firstDevicePixel(y, pictureHeight, height)) / ratio);
    await this.page.mouse.move(cssX, cssY);
    const deviceX = Math.floor(cssX * ratio), deviceY = Math.floor(cssY * ratio);
    return [Math.floor((deviceX - left) * pictureWidth / width), Math.floor((deviceY - top) * pictureHeight / height)];
  }

  // The answer typed at the prompt and play started with a click.
  async startPlay(answer, ratio) {
    await this.waitForLine(prompt, 'the prompt');
    for (const key of answer) await this.page.keyboard.press(key);
    await this.page.keyboard.press('Enter');
    await this.waitForLine(startScreen, 'the start screen');
    await this.pointAt(320, 240, ratio);
    await this.page.mouse.down();
    await this.page.mouse.up();
    await this.waitForLine('MegaChow:', 'play');
  }
}

// The game's own FPS line at 500 kilotwerps (the answer 50), averaged over
// four seconds of play after the first two.
export async function framesPerSecondAt500(session) {
  await session.open(800, 600, 1);
  await session.startPlay('50', 1);
  await new Promise(resolve => setTimeout(resolve, 2000));
  const counts = [];
  for (const end = Date.now() + 4000; Date.now() < end;) {
    const line = (await session.screenshot()).text(3, 1, 20).split(/ +/);
    if (line[0] === 'FPS:' && /^[0-9]+$/.test(line[1])) counts.push(Number(line[1]));
    await new Promise(resolve => setTimeout(resolve, 250));
  }
  assert.ok(counts.length > 0, 'no FPS line read');
  return counts.reduce((a, b) => a + b) / counts.length;
}
