// Progress lives in the browser's IndexedDB and survives reloads, even a reload
// in the middle of a save.
import { describe, it, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { serve, launch, phone, openGame, waitReady, assertNoErrors, tapControl, WAIT_TIMEOUT } from './support.mjs';
import { storedSave } from './savefile.mjs';

// Leaving a level for the menu saves the building left as the one to show.
async function leaveForMenu(page) {
  await tapControl(page, 'Pause Button');
  await tapControl(page, 'Menu');
}

describe('saves', () => {
  let server, origin, browser;
  before(async () => { ({ server, origin } = await serve()); browser = await launch(); });
  after(async () => { await browser?.close(); server?.close(); });

  it('keeps a saved key across a reload', async () => {
    const context = await phone(browser);
    const page = await openGame(context, origin, '?building=4');
    await leaveForMenu(page);
    await page.waitForFunction(() => window.torvaneSaves.written > 0 && !window.torvaneSaves.pending, null, { timeout: WAIT_TIMEOUT });
    await page.reload();
    await waitReady(page);
    assert.equal((await storedSave(page)).ActiveScene, 4);
    assert.equal(await page.evaluate(() => window.torvaneSaves.error), '');
    assertNoErrors(assert, page);
    await context.close();
  });

  it('never finds a half-written or lost save after twenty reloads at random moments', async () => {
    const context = await phone(browser);
    const page = await openGame(context, origin, '?building=1');
    let kept = null;  // the building the save in IndexedDB names
    for (let round = 0; round < 20; ++round) {
      const building = 2 + (round % 9);
      // ?speed=8: the level's opening goes by quickly, the saves are written as ever.
      await page.goto(`${origin}/index.html?building=${building}&speed=8`);
      await waitReady(page);
      const found = await storedSave(page);
      assert.equal(found ? found.ActiveScene : null, kept, `round ${round}: opening the page changed nothing`);
      const before = await page.evaluate(() => window.torvaneSaves.written);
      let written = before;
      if (round % 4 === 3) {
        // The very moment the write to IndexedDB starts: the page reloads itself.
        await page.evaluate(() => {
          const saves = window.torvaneSaves;
          let pending = saves.pending;
          Object.defineProperty(saves, 'pending', { get: () => pending, set: (v) => { pending = v; if (v) location.reload(); } });
        });
        const reloaded = page.waitForEvent('framenavigated');
        await leaveForMenu(page);
        await reloaded;
      } else {
        await leaveForMenu(page);
        // Somewhere between the tap and well after the write reached IndexedDB.
        await page.evaluate((ms) => new Promise((r) => setTimeout(r, ms)), Math.floor(Math.random() * 150));
        written = await page.evaluate(() => window.torvaneSaves.written);
        await page.reload();
      }
      await waitReady(page);
      const after = await storedSave(page);
      if (written > before) {
        assert.equal(after.ActiveScene, building, `round ${round}: a save that reached IndexedDB was lost`);
      } else {
        // Reloaded before the write was through: the old save or the new one, whole.
        assert.ok([kept, building].includes(after ? after.ActiveScene : null), `round ${round}: found ${after?.ActiveScene}`);
      }
      kept = after ? after.ActiveScene : null;
    }
    assertNoErrors(assert, page);
    await context.close();
  });
});
