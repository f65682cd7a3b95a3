// Browsers let a page sound only after the player's first touch or click.
import { describe, it, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { serve, launch, phone, openGame, assertNoErrors, frames, WAIT_TIMEOUT } from './support.mjs';

describe('sound', () => {
  let server, origin, browser;
  before(async () => { ({ server, origin } = await serve()); browser = await launch(); });
  after(async () => { await browser?.close(); server?.close(); });

  for (const [how, gesture] of [
    ['a touch', (page) => page.touchscreen.tap(270, 900)],
    ['a click', (page) => page.mouse.click(270, 900)],
  ]) {
    it(`plays silently until ${how}, then sounds`, async () => {
      const context = await phone(browser);
      const page = await openGame(context, origin, '?building=1');
      await frames(page, 30);
      // Emscripten's OpenAL keeps the page's audio contexts in AL.contexts.
      assert.deepEqual(await page.evaluate(() => Object.keys(AL.contexts)), [], 'no sound device before the gesture');
      // No frame runs until the sound is on: the gesture itself opened the device, as Safari needs.
      await page.evaluate(() => Module.pauseMainLoop());
      await gesture(page);
      await page.waitForFunction(() => Object.values(AL.contexts).some((c) => c.audioCtx.state === 'running'),
        null, { timeout: WAIT_TIMEOUT });
      await page.evaluate(() => Module.resumeMainLoop());
      await frames(page, 10);
      assertNoErrors(assert, page);
      await context.close();
    });
  }
});
