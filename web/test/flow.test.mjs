// The game as players meet it: a first run goes from the start screen straight
// into the tutorial, whose first statement a tap on a lift door answers; the
// tutorial played to its end card (by the page's bot, whose wins are not the
// player's) leads to the menu; a returning player's visit opens on the start
// screen, and the player goes by finger to the menu, into a building, pauses,
// plays it to its end card and goes back to the menu. ?speed=8 runs the long
// stretches eight times as fast.
// TORVANE_WEB_SHOTS=DIR keeps a screenshot of every scene on the way.
import { describe, it, before, after } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { serve, launch, phone, openGame, assertNoErrors, traced, tapControl, waitScene, waitTraced, doorPoint, frames, READY_TIMEOUT, WAIT_TIMEOUT } from './support.mjs';
import { storedSave, placeSave } from './savefile.mjs';

const shots = process.env.TORVANE_WEB_SHOTS;
async function shot(page, name) {
  await frames(page, 30);  // the scene's fades are under way
  if (shots) await page.screenshot({ path: path.join(shots, `web-${name}.png`) });
}

const scenes = (page) => page.evaluate(() => window.torvaneTrace.filter((r) => r.event === 'scene').map((r) => r.name));

async function savesWritten(page) {
  await page.waitForFunction(() => window.torvaneSaves.written > 0 && !window.torvaneSaves.pending, null, { timeout: WAIT_TIMEOUT });
  return storedSave(page);
}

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
    assert.ok((await traced(page, 'car_sent')).some((r) => r.shaft === 0 && r.floor === 2), 'the tap called the car');
    assertNoErrors(assert, page);
    await context.close();
  });

  it('plays the tutorial to its end, then a returning player from the start screen through a building and back', async () => {
    const context = await phone(browser);
    // The page's bot plays the tutorial and presses its end card's Continue. It plays
    // for show: the player's save is left as it was (none), so the tutorial's end
    // leads to the menu and not to a first-time player's start screen.
    const page = await openGame(context, origin, '?bot=expert&speed=8&trace=1');
    await waitTraced(page, () => window.torvaneTrace.some((r) => r.event === 'game_end'));
    await shot(page, 'tutorial-end');
    await waitScene(page, 'Main_Menu');
    assert.deepEqual((await scenes(page)).slice(0, 3), ['Starting_Scene', 'Tutorial', 'Main_Menu']);
    assert.ok((await traced(page, 'game_end'))[0].total > 0, 'the tutorial was won');
    assert.equal(await storedSave(page), null, "the bot's win is not the player's");
    assertNoErrors(assert, page);

    // A player who played the tutorial before comes back, and plays by finger.
    await placeSave(page, { TutorialPlayed: true });  // the bot's page keeps no saves to write over it
    await openGame(context, origin, '?speed=8&trace=1', page);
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
    await tapControl(page, 'Resume');
    // Nobody serves the passengers: the level is lost when the points reach -10.
    await page.waitForFunction(() => window.torvaneTrace.some((r) => r.event === 'game_end'), null,
      { timeout: READY_TIMEOUT, polling: 200 });
    assert.equal((await traced(page, 'game_end'))[0].total, -10);
    await shot(page, 'end');
    await tapControl(page, 'Menu');
    await waitScene(page, 'Main_Menu');
    await shot(page, 'menu-again');
    assert.deepEqual(await scenes(page), ['Starting_Scene', 'Main_Menu', 'Building_1', 'Main_Menu']);
    const kept = await savesWritten(page);
    assert.equal(kept.TutorialPlayed, true);
    assert.equal(kept.ActiveScene, 1);
    assertNoErrors(assert, page);
    await context.close();
  });
});
