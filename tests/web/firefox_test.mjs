// The browser edition played in Firefox ESR (Debian's firefox-esr, headless,
// driven by puppeteer-core over WebDriver BiDi; nothing downloads a browser),
// from the serve command, read back from screenshots of the page: the
// threaded build played from the prompt to the end, every picture pixel one
// colour over its device square at each pixel ratio, and the ring under the
// pointer at each.
//
// Run after make web: node --test tests/web/firefox_test.mjs
// (puppeteer-core from tests/web/package.json: scripts/setup.sh test installs it).
import assert from 'node:assert/strict';
import {spawn} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {after, before, test} from 'node:test';
import {fileURLToPath} from 'node:url';
import zlib from 'node:zlib';

import puppeteer from 'puppeteer-core';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..', '..');
const screenshots = path.join(root, 'build-web', 'browser-screenshots');
const pictureWidth = 640;
const pictureHeight = 480;
const prompt = 'Difficulty? (1=easy, higher = harder)? ';
const startScreen = 'Press Any Key To Start Game! (or any mouse button ;) )';
const blockCursor = '\u2588';
const threaded = 'megachow, the threaded build: the game on a worker of its own.';
const ratios = [1, 1.25, 1.5, 1.75, 2, 2.5, 3];
const black = '0,0,0';
const green = '0,255,0';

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
function pictureArea(width, height) {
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
const firstDevicePixel = (x, picture, area) => Math.ceil(x * area / picture);

class Screenshot {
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
const ringAt = (shot, x, y) => [[10, 0], [-10, 0], [0, 10], [0, -10]].every(([dx, dy]) => shot.pixel(x + dx, y + dy) === green);

let server, browser, page, url, profile;

before(async () => {
  server = spawn('/usr/bin/python3', [path.join(root, 'scripts', 'serve_web.py'), '--port', '0', '--folder',
                                      path.join(root, 'build-web', 'site')], {stdio: ['ignore', 'pipe', 'inherit']});
  url = await new Promise((resolve, reject) => {
    server.stdout.once('data', data => {
      const found = /http:\/\/\S+/.exec(String(data));
      found ? resolve(found[0]) : reject(new Error('the serve command printed no address: ' + data));
    });
    server.once('exit', () => reject(new Error('the serve command ended')));
  });
  profile = fs.mkdtempSync(path.join(os.tmpdir(), 'megachow-firefox-'));
  browser = await puppeteer.launch({browser: 'firefox', executablePath: '/usr/bin/firefox-esr', headless: true,
                                    userDataDir: profile});
  page = await browser.newPage();
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.kill();
  if (profile) fs.rmSync(profile, {recursive: true, force: true});
});

async function screenshot() {
  return new Screenshot(Buffer.from(await page.screenshot({type: 'png'})));
}

// The first screenshot for which condition holds, within 10 s; the last one
// looked at is kept in build-web/browser-screenshots/ when none does.
async function waitForPicture(condition, what) {
  const deadline = Date.now() + 10000;
  let shot;
  for (;;) {
    shot = await screenshot();
    if (condition(shot)) return shot;
    if (Date.now() > deadline) break;
    await new Promise(resolve => setTimeout(resolve, 50));
  }
  fs.mkdirSync(screenshots, {recursive: true});
  const kept = path.join(screenshots, 'firefox_' + what.replace(/[^A-Za-z0-9]/g, '_') + '.png');
  fs.writeFileSync(kept, shot.png);
  assert.fail(`timed out waiting for ${what} (last screenshot: ${kept})`);
}

const waitForLine = (text, what) => waitForPicture(shot => shot.line().startsWith(text), what);

async function open(width, height, ratio) {
  await page.setViewport({width, height, deviceScaleFactor: ratio});
  await page.goto(url);
  await page.waitForFunction('window.Module && Module.calledRun');
}

// WebDriver moves the pointer to whole CSS pixels: the first whose device
// pixel is picture pixel (x, y)'s or after it; the picture pixel that device
// pixel shows (x, y, or a neighbour where a CSS pixel spans more than it).
async function pointAt(x, y, ratio) {
  const shot = await screenshot();
  const {left, top, width, height} = shot.area;
  const cssX = Math.ceil((left + firstDevicePixel(x, pictureWidth, width)) / ratio);
  const cssY = Math.ceil((top + firstDevicePixel(y, pictureHeight, height)) / ratio);
  await page.mouse.move(cssX, cssY);
  const deviceX = Math.floor(cssX * ratio), deviceY = Math.floor(cssY * ratio);
  return [Math.floor((deviceX - left) * pictureWidth / width), Math.floor((deviceY - top) * pictureHeight / height)];
}

async function startPlay(ratio) {
  await waitForLine(prompt, 'the prompt');
  await page.keyboard.press('1');
  await page.keyboard.press('Enter');
  await waitForLine(startScreen, 'the start screen');
  const [x, y] = await pointAt(320, 240, ratio);
  await page.mouse.down();
  await page.mouse.up();
  await waitForLine('MegaChow:', 'play');
  return [x, y];
}

test('the threaded build is played from the prompt to the end', async () => {
  await open(800, 600, 1);
  assert.deepEqual(await page.evaluate('[crossOriginIsolated, megachowBuild]'), [true, threaded]);
  const shot = await waitForLine(prompt, 'the prompt');
  assert.equal(shot.text(1, 1, prompt.length + 1), prompt + blockCursor);
  await page.keyboard.press('7');
  await waitForLine(prompt + '7' + blockCursor, 'the 7 echoed');
  await page.keyboard.press('Backspace');
  await startPlay(1);
  for (const [x, y] of [[200, 300], [421, 157]]) {
    assert.deepEqual(await pointAt(x, y, 1), [x, y]);
    await waitForPicture(s => ringAt(s, x, y), `the ring at (${x}, ${y})`);
  }
  await page.keyboard.down('Escape');
  await page.waitForFunction('!document.getElementById("ending").hidden');
  assert.equal(await page.evaluate('document.getElementById("ending").textContent'),
               'The game has ended. Reload the page to play again.');
  await page.keyboard.up('Escape');
});

for (const ratio of ratios) {
  test(`every picture pixel is one colour over its device square at ratio ${ratio}`, async () => {
    for (const [width, height] of [[800, 600], [1000, 560]]) {
      await open(width, height, ratio);
      const shot = await waitForLine(prompt, 'the prompt');
      assert.deepEqual([shot.width, shot.height], [Math.round(width * ratio), Math.round(height * ratio)]);
      assert.deepEqual(await page.evaluate('(c => [c.width, c.height])(document.getElementById("picture"))'),
                       [shot.width, shot.height]);
      assert.deepEqual(shot.flaws(), [], `${width} x ${height}`);
    }
  });

  test(`the ring is under the pointer at ratio ${ratio}`, async () => {
    await open(800, 600, ratio);
    await startPlay(ratio);
    for (const [wantedX, wantedY] of [[200, 300], [421, 157]]) {
      const [x, y] = await pointAt(wantedX, wantedY, ratio);
      await waitForPicture(s => ringAt(s, x, y), `the ring at (${x}, ${y}) at ratio ${ratio}`);
    }
  });
}
