// The game as players meet it, by finger: a first run goes from the start screen
// straight into the tutorial; a player who has done the tutorial goes from the
// start screen to the menu, into a building and back to the menu.
// TORVANE_WEB_SHOTS=DIR keeps a screenshot of every scene on the way.
import { describe, it, before, after } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { serve, launch, phone, openGame, waitReady, assertNoErrors, tapControl, waitScene, waitTraced, doorPoint, frames } from './support.mjs';
import { placeSave } from './savefile.mjs';

const shots = process.env.TORVANE_WEB_SHOTS;
async function shot(page, name) {
  await frames(page, 30);  // the scene's fades are under way
  if (shots) await page.screenshot({ path: path.join(shots, `web-${name}.png`) });
}

const scenes = (page) => page.evaluate(() => window.torvaneTrace.filter((r) => r.event === 'scene').map((r) => r.name));

describe('the flow of the game', () => {
  let server, origin, browser;
  before(async () => { ({ server, origin } = await serve()); browser = await launch(); });
  after(async () => { await browser?.close(); server?.close(); });

  it('takes a first run into the tutorial, where a tap on a lift door answers its first statement', async () => {
    const context = await phone(browser);
    const page = await openGame(context, origin, '?trace=1');
    await waitScene(page, 'Tutorial');
    assert.deepEqual(await scenes(page), ['Starting_Scene', 'Tutorial']);
    await waitTraced(page, () => window.torvaneTrace.some((r) => r.event === 'tutorial_text' && r.step === 0 && r.shown));
    await shot(page, 'tutorial');
    const door = await doorPoint(page, 0, 2);
    await page.touchscreen.tap(door.x, door.y);
    await waitTraced(page, () => window.torvaneTrace.some((r) => r.event === 'tutorial' && r.step === 1));
    assert.ok((await page.evaluate(() => window.torvaneTrace.filter((r) => r.event === 'car_sent')))
      .some((r) => r.shaft === 0 && r.floor === 2), 'the tap called the car');
    assertNoErrors(assert, page);
    await context.close();
  });

  it('takes a player who has done the tutorial from the start screen to the menu, a building and back', async () => {
    const context = await phone(browser);
    const page = await context.newPage();
    await page.goto(`${origin}/manifest.webmanifest`);  // the game's origin, the game not yet running
    await placeSave(page, { TutorialPlayed: true });
    await openGame(context, origin, '?trace=1', page);
    await shot(page, 'start');
    assert.deepEqual(await scenes(page), ['Starting_Scene'], 'the start screen waits for Play');
    await tapControl(page, 'Play');
    await waitScene(page, 'Main_Menu');
    await shot(page, 'menu');
    await tapControl(page, 'Play');
    await waitScene(page, 'Building_1');
    await shot(page, 'building');
    await tapControl(page, 'Pause Button');
    await shot(page, 'pause');
    await tapControl(page, 'Menu');
    await waitScene(page, 'Main_Menu', 2);
    await shot(page, 'menu-again');
    assert.deepEqual(await scenes(page), ['Starting_Scene', 'Main_Menu', 'Building_1', 'Main_Menu']);
    assertNoErrors(assert, page);
    await context.close();
  });
});
