// The page starts the game, offers what a test needs, and fits the screen.
import { describe, it, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { serve, launch, phone, openGame, assertNoErrors, traced, waitTraced, frames, doorPoint, dist, WAIT_TIMEOUT } from './support.mjs';
import { downloadSizes, DOWNLOAD_LIMIT } from './download.mjs';

const sim = process.env.TORVANE_SIM;
const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');

describe('the page', () => {
  let server, origin, browser;
  before(async () => { ({ server, origin } = await serve()); browser = await launch(); });
  after(async () => { await browser?.close(); server?.close(); });

  it('draws its first frame at the device pixel ratio and says it is ready', async () => {
    const context = await phone(browser, { deviceScaleFactor: 2 });
    const page = await openGame(context, origin);
    const size = await page.evaluate(() => [Module.canvas.width, Module.canvas.height, document.getElementById('status').style.display]);
    assert.deepEqual(size, [1080, 1920, 'none'], 'a 540x960 screen at ratio 2 draws 1080x1920, with no status line');
    assertNoErrors(assert, page);
    await context.close();
  });

  // The game draws over the whole canvas: the pause button stands in its top right corner.
  async function pauseButtonInTheCorner(page) {
    const [p, w, h] = await page.evaluate(() => [window.torvaneControlPoint('Pause Button'), innerWidth, innerHeight]);
    assert.ok(p && p.x > 0.85 * w && p.y < 0.15 * h, `the pause button at ${JSON.stringify(p)} on a ${w}x${h} page`);
  }

  async function resized(page, width, height, drawn) {
    await page.setViewportSize({ width, height });
    await page.waitForFunction(drawn, null, { timeout: WAIT_TIMEOUT });
    await frames(page, 2);
    await pauseButtonInTheCorner(page);
  }

  it('caps the pixel ratio and follows resizes and turns', async () => {
    const context = await phone(browser, { deviceScaleFactor: 3 });
    const page = await openGame(context, origin, '?building=1');
    assert.deepEqual(await page.evaluate(() => [Module.canvas.width, Module.canvas.height]), [1080, 1920], 'ratio 3 is drawn at 2');
    await pauseButtonInTheCorner(page);
    await resized(page, 960, 540, () => Module.canvas.width === 1920 && Module.canvas.height === 1080);
    await resized(page, 1600, 1200, () => Module.canvas.width * Module.canvas.height <= 1920 * 1080 && Module.canvas.width > 1600);
    assertNoErrors(assert, page);
    await context.close();
  });

  it('fills a page as large as the screen, as a desktop browser in full screen or an installed app has', async () => {
    const screen = { width: 1280, height: 720 };
    const context = await phone(browser, { viewport: screen, screen });
    const page = await openGame(context, origin, '?building=1');
    assert.deepEqual(await page.evaluate(() => [Module.canvas.width, Module.canvas.height]), [1280, 720]);
    await pauseButtonInTheCorner(page);
    await resized(page, 720, 1280, () => Module.canvas.width === 720 && Module.canvas.height === 1280);
    assertNoErrors(assert, page);
    await context.close();
  });

  it('plays the building and seed of the address and traces it as torvane-sim does', async () => {
    const context = await phone(browser);
    // ?speed=8: the third passenger comes after 17 s of play.
    const page = await openGame(context, origin, '?building=3&seed=7&speed=8&trace=1');
    await waitTraced(page, () => window.torvaneTrace.filter((r) => r.event === 'spawn').length >= 3);
    const [start] = await traced(page, 'level_start');
    assert.equal(start.buildIndex, 3);
    assert.equal(start.seed, 7);
    if (sim && existsSync(sim)) {
      // The page steps on the headless step, so the headless runner prints the same records
      // for the same building and seed, to the frame: the passengers, where they wait, when
      // they lose patience and give up.
      const lines = execFileSync(sim, ['--building', path.join(repo, 'assets/buildings/03_zidivur.json'), '--seed', '7', '--seconds', '20'],
        { encoding: 'utf8', cwd: repo }).trim().split('\n').map((l) => JSON.parse(l));
      const played = await page.evaluate(() => window.torvaneTrace);
      const until = played.filter((r) => r.event === 'spawn')[2].frame;
      const upTo = (records) => records.filter((r) => r.frame <= until);
      assert.deepEqual(upTo(played), upTo(lines));
    }
    assertNoErrors(assert, page);
    await context.close();
  });

  // Playwright's clock stands in for the page's: every frame shown lasts 16 ms, one step of
  // the game at speed 1, on any machine. A tap on a door sends its car in the first step of
  // the next frame, so two taps some frames apart tell the steps per frame between them.
  it('plays ?speed=N as N steps of the game in every frame shown', async () => {
    for (const speed of [1, 3, 8]) {
      const context = await phone(browser);  // the clock is the context's
      const page = await openGame(context, origin, `?building=1&speed=${speed}&trace=1`);
      await page.evaluate(() => {
        window.shownFrames = 0;  // runs of the page's main loop
        Module.preMainLoop = () => { ++window.shownFrames; };
        const push = window.torvaneTrace.push.bind(window.torvaneTrace);
        window.torvaneTrace.push = (r) => push({ ...r, shown: window.shownFrames });
      });
      await page.clock.install();
      await page.clock.pauseAt(Date.now() + 1000);
      // The frame the page had asked for before runs on the real clock; the ones after it on
      // Playwright's, 16 ms apart.
      const settled = (await page.evaluate(() => window.shownFrames)) + 3;
      for (let k = 0; k < 100 && (await page.evaluate(() => window.shownFrames)) < settled; ++k)
        await page.clock.runFor(16);
      const sent = [];
      for (const shaft of [0, 1]) {
        const door = await doorPoint(page, shaft, 6, () => page.clock.runFor(100));  // its frames run on that clock
        await page.touchscreen.tap(door.x, door.y);
        for (let k = 0; k < 60 && !(await traced(page, 'car_sent')).some((r) => r.shaft === shaft); ++k)
          await page.clock.runFor(16);
        sent.push((await traced(page, 'car_sent')).find((r) => r.shaft === shaft));
        await page.clock.runFor(300);
      }
      const [a, b] = sent;
      assert.ok(a && b && b.shown > a.shown, `speed ${speed}: both taps sent their cars, frames apart`);
      assert.equal((b.frame - a.frame) / (b.shown - a.shown), speed, `speed ${speed}: steps per frame shown`);
      assertNoErrors(assert, page);
      await context.close();
    }
  });

  it('draws a new seed at every load that names none', async () => {
    const context = await phone(browser);
    const seeds = [];
    for (let load = 0; load < 2; ++load) {
      const page = await openGame(context, origin, '?building=1&trace=1');
      seeds.push((await traced(page, 'level_start'))[0].seed);
      assertNoErrors(assert, page);
      await page.close();
    }
    assert.notEqual(seeds[0], seeds[1]);
    await context.close();
  });

  it('pauses the level and writes the saves when the page is hidden, as a phone does switching apps', async () => {
    const context = await phone(browser);
    const page = await openGame(context, origin, '?building=2&trace=1');
    await waitTraced(page, () => window.torvaneTrace.some((r) => r.event === 'spawn'));
    await page.waitForFunction(() => window.torvaneSaves.loaded && !window.torvaneSaves.pending, null, { timeout: WAIT_TIMEOUT });
    const written = await page.evaluate(() => window.torvaneSaves.written);
    // Headless Chromium never hides a page by itself: the page is told so as a browser tells it.
    await page.evaluate(() => {
      Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    });
    await waitTraced(page, () => window.torvaneTrace.some((r) => r.event === 'pause' && r.paused && r.onAppClose));
    await page.waitForFunction((w) => window.torvaneSaves.written > w && !window.torvaneSaves.pending, written, { timeout: WAIT_TIMEOUT });
    assertNoErrors(assert, page);
    await context.close();
  });

  it('is at most 1 MiB to download with Brotli, all files together', async () => {
    const { files, total } = await downloadSizes(dist);
    assert.ok(files.some((f) => f.name === 'game.wasm'), 'the build is there');
    assert.ok(total.brotli <= DOWNLOAD_LIMIT,
      `${total.brotli} bytes: ${files.map((f) => `${f.name} ${f.brotli}`).join(', ')}`);
  });

  for (const [what, query, args, reason] of [
    ['an address naming no building', '?building=42', [], /'42'/],
    ['a browser that draws no WebGL 2', '', ['--disable-webgl'], /WebGL 2/],
  ]) {
    it(`says why it cannot start: ${what}`, async () => {
      const own = args.length ? await launch(args) : null;
      const context = await phone(own || browser);
      const page = await context.newPage();
      const errors = [];
      page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
      page.on('pageerror', (e) => errors.push(`uncaught: ${e.message}`));
      await page.goto(`${origin}/index.html${query}`);
      await page.waitForFunction(() => /could not start/.test(document.getElementById('status').textContent), null, { timeout: WAIT_TIMEOUT });
      assert.match(await page.textContent('#status'), new RegExp('could not start: .*' + reason.source));
      assert.deepEqual(errors.length, 1, errors.join('\n'));
      assert.match(errors[0], new RegExp('^torvane: .*' + reason.source));
      assert.equal(await page.evaluate(() => window.torvaneReady), false);
      await context.close();
      await own?.close();
    });
  }
});
