// The browser edition played in Firefox ESR (firefox_page.mjs), read back
// from screenshots of the page: the threaded build played from the prompt to
// the end, the single-threaded one played, every picture pixel one colour over its device square at each
// pixel ratio, and the ring under the pointer at each.
//
// Run after make web: node --test tests/web/firefox_test.mjs
// (puppeteer-core from tests/web/package.json: scripts/setup.sh test installs it).
import assert from 'node:assert/strict';
import {after, before, test} from 'node:test';

import {FirefoxSession, blockCursor, keptFiles, keptWhole, lasting, prompt, ratios, ringAt, singleBuild, threaded} from './firefox_page.mjs';

let session;
before(async () => { session = await FirefoxSession.start(); });
after(async () => { if (session) await session.close(); });

test('the threaded build is played from the prompt to the end', async () => {
  const page = session.page;
  await session.open(800, 600, 1);
  assert.deepEqual(await page.evaluate('[crossOriginIsolated, megachowBuild]'), [true, threaded]);
  const shot = await session.waitForLine(prompt, 'the prompt');
  assert.equal(shot.text(1, 1, prompt.length + 1), prompt + blockCursor);
  await page.keyboard.press('7');
  await session.waitForLine(prompt + '7' + blockCursor, 'the 7 echoed');
  await page.keyboard.press('Backspace');
  await session.startPlay(lasting, 1);
  for (const [x, y] of [[200, 300], [421, 157]]) {
    assert.deepEqual(await session.pointAt(x, y, 1), [x, y]);
    await session.waitForPicture(s => ringAt(s, x, y), `the ring at (${x}, ${y})`);
  }
  await page.keyboard.down('Escape');
  await page.waitForFunction('!document.getElementById("ending").hidden');
  assert.equal(await page.evaluate('document.getElementById("ending").textContent'),
               'The game has ended. Tap or click the page to play again.');
  await page.keyboard.up('Escape');
});

for (const ratio of ratios) {
  test(`every picture pixel is one colour over its device square at ratio ${ratio}`, async () => {
    for (const [width, height] of [[800, 600], [1000, 560]]) {
      await session.open(width, height, ratio);
      const shot = await session.waitForLine(prompt, 'the prompt');
      assert.deepEqual([shot.width, shot.height], [Math.round(width * ratio), Math.round(height * ratio)]);
      assert.deepEqual(await session.page.evaluate('(c => [c.width, c.height])(document.getElementById("picture"))'),
                       [shot.width, shot.height]);
      assert.deepEqual(shot.flaws(), [], `${width} x ${height}`);
    }
  });

  test(`the ring is under the pointer at ratio ${ratio}`, async () => {
    await session.open(800, 600, ratio);
    await session.startPlay(lasting, ratio);
    for (const [wantedX, wantedY] of [[200, 300], [421, 157]]) {
      const [x, y] = await session.pointAt(wantedX, wantedY, ratio);
      await session.waitForPicture(s => ringAt(s, x, y), `the ring at (${x}, ${y}) at ratio ${ratio}`);
    }
  });
}

test('a page that cannot share memory runs the single-threaded build, which is played', async () => {
  const single = await FirefoxSession.start({single: true});
  try {
    await single.open(800, 600, 1);
    assert.deepEqual(await single.page.evaluate('[crossOriginIsolated, megachowBuild]'), [false, singleBuild]);
    await single.startPlay(lasting, 1);
    for (const [x, y] of [[200, 300], [421, 157]]) {
      assert.deepEqual(await single.pointAt(x, y, 1), [x, y]);
      await single.waitForPicture(s => ringAt(s, x, y), `the ring at (${x}, ${y}) in the single-threaded build`);
    }
  } finally {
    await single.close();
  }
});

// Last, as it ends the session's server: the service worker, in control from
// the tests before, starts a new visit and then a start without a network.
test('a new visit and a start without a network reach the prompt', async () => {
  const page = session.page;
  await session.open(800, 600, 1);
  assert.equal(await page.evaluate('navigator.serviceWorker.controller !== null'), true);
  assert.equal(await page.evaluate('megachowBuild'), threaded);
  await session.waitForLine(prompt, 'the prompt on a new visit');
  for (const until = Date.now() + 60000; !(await page.evaluate(keptWhole, keptFiles));) {
    if (Date.now() > until) assert.fail('timed out waiting for the build kept whole');
    await new Promise(resolve => setTimeout(resolve, 100));
  }
  session.server.kill();
  await new Promise(resolve => session.server.exitCode !== null ? resolve() : session.server.once('exit', resolve));
  await session.open(800, 600, 1);
  await session.waitForLine(prompt, 'the prompt without a network');
});
