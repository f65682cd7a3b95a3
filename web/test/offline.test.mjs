// After one visit the game starts with the network gone, and the browser can install it.
import { describe, it, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtemp, readdir, readFile, rm } from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { serve, launch, launchProfile, phone, openGame, waitReady, assertNoErrors, traced, waitTraced, dist, WAIT_TIMEOUT } from './support.mjs';

async function workerInControl(page) {
  await page.waitForFunction(async () => {
    const reg = await navigator.serviceWorker.ready;
    return !!reg.active && !!navigator.serviceWorker.controller;
  }, null, { timeout: WAIT_TIMEOUT });
}

describe('offline', () => {
  let server, origin, browser;
  before(async () => { ({ server, origin } = await serve()); browser = await launch(); });
  after(async () => { await browser?.close(); server?.close(); });

  it('keeps every file of the build, and a new build under a new name', async () => {
    const worker = await readFile(path.join(dist, 'sw.js'), 'utf8');
    const kept = JSON.parse(/var FILES = (\[[^\]]*\]);/.exec(worker)[1].replace(/'/g, '"'));
    const built = (await readdir(dist)).filter((f) => f !== 'sw.js');
    assert.deepEqual(kept.filter((f) => f !== './').sort(), built.sort(), 'a file the worker does not keep is missing offline');
    assert.match(/var VERSION = '([^']*)'/.exec(worker)[1], /^[0-9a-f]{16}$/, 'stamped with the digest of the files');
  });

  it('starts from its service worker with the network gone, any building', async () => {
    const context = await phone(browser);
    const page = await openGame(context, origin);
    // The worker has cached every file and controls the page.
    await workerInControl(page);
    const manifest = await page.evaluate(async () => (await fetch('manifest.webmanifest')).json());
    assert.equal(manifest.name, 'Torvane');
    await context.setOffline(true);
    await page.reload();
    await waitReady(page);
    await page.goto(`${origin}/index.html?building=2&trace=1`);
    await waitReady(page);
    await waitTraced(page, () => window.torvaneTrace.some((r) => r.event === 'level_start'));
    assert.equal((await traced(page, 'level_start'))[0].buildIndex, 2);
    assertNoErrors(assert, page);
    await context.close();
  });

  it('can be installed as an app: Chromium finds nothing missing', async () => {
    const dir = await mkdtemp(path.join(os.tmpdir(), 'torvane-profile-'));
    const profile = await launchProfile(dir);
    try {
      const page = await openGame(profile, origin);
      await workerInControl(page);
      const cdp = await profile.newCDPSession(page);
      assert.deepEqual((await cdp.send('Page.getInstallabilityErrors')).installabilityErrors, []);
      assertNoErrors(assert, page);
    } finally {
      await profile.close();
      await rm(dir, { recursive: true, force: true });
    }
  });
});
