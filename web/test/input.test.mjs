// Fingers, the pen and the mouse play through the page's pointer events; a
// keyboard plays the menu as on the desktop.
import { describe, it, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { serve, launch, phone, openGame, assertNoErrors, traced, waitTraced, waitScene, doorPoint, touchTogether, frames, WAIT_TIMEOUT } from './support.mjs';

describe('input', () => {
  let server, origin, browser, context;
  before(async () => {
    ({ server, origin } = await serve());
    browser = await launch();
    context = await phone(browser);
  });
  after(async () => { await browser?.close(); server?.close(); });

  for (const [what, building, doors, sent] of [
    // The top floor: both cars start below it.
    ['two fingers tap two doors in one frame: both cars go', 1, [[0, 6], [1, 6]], [[0, 6], [1, 6]]],
    ['four fingers land at once: three cars go, the fourth finger plays no part', 4,
      [[0, 4], [1, 6], [2, 3], [3, 6]], [[0, 4], [1, 6], [2, 3]]],
  ]) {
    it(what, async () => {
      const page = await openGame(context, origin, `?building=${building}&trace=1`);
      const points = [];
      for (const [shaft, floor] of doors) points.push(await doorPoint(page, shaft, floor));
      await touchTogether(page, points);
      await waitTraced(page, (n) => window.torvaneTrace.filter((r) => r.event === 'car_sent').length >= n, sent.length);
      await frames(page, 10);
      const cars = await traced(page, 'car_sent');
      assert.deepEqual(cars.map((r) => [r.shaft, r.floor]).sort(), sent);
      assert.equal(new Set(cars.map((r) => r.frame)).size, 1, 'all in the frame that took the touches');
      assert.deepEqual(await page.evaluate(() => [scrollX, scrollY, visualViewport.scale]), [0, 0, 1], 'the page never moved');
      assertNoErrors(assert, page);
      await page.close();
    });
  }

  it('sends nothing for a tap that misses every door; a drag, a pinch and a double tap move nothing', async () => {
    const page = await openGame(context, origin, '?building=1&trace=1');
    await doorPoint(page, 0, 6);  // the camera has settled
    await page.touchscreen.tap(520, 950);  // the street corner, far from any door
    const cdp = await page.context().newCDPSession(page);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: 20, y: 500 }] });
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [{ x: 20, y: 100 }] });
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    // A pinch and a double tap, by the building's left edge, where no door is.
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: 12, y: 450, id: 0 }, { x: 12, y: 550, id: 1 }] });
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [{ x: 12, y: 250, id: 0 }, { x: 12, y: 750, id: 1 }] });
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await page.touchscreen.tap(12, 500);
    await page.touchscreen.tap(12, 500);
    await frames(page, 30);
    assert.deepEqual(await traced(page, 'car_sent'), []);
    assert.deepEqual(await page.evaluate(() => [scrollX, scrollY, visualViewport.scale, getSelection().toString()]), [0, 0, 1, '']);
    assertNoErrors(assert, page);
    await page.close();
  });

  it('plays with the mouse and with the pen', async () => {
    const page = await openGame(context, origin, '?building=1&trace=1');
    const door = await doorPoint(page, 0, 5);
    await page.mouse.click(door.x, door.y);
    await waitTraced(page, () => window.torvaneTrace.some((r) => r.event === 'car_sent' && r.shaft === 0));
    const pen = await doorPoint(page, 1, 4);
    const cdp = await page.context().newCDPSession(page);
    for (const type of ['mouseMoved', 'mousePressed', 'mouseReleased'])
      await cdp.send('Input.dispatchMouseEvent', { type, x: pen.x, y: pen.y, button: 'left', clickCount: 1, pointerType: 'pen' });
    await waitTraced(page, () => window.torvaneTrace.some((r) => r.event === 'car_sent' && r.shaft === 1));
    assert.deepEqual((await traced(page, 'car_sent')).map((r) => [r.shaft, r.floor]), [[0, 5], [1, 4]]);
    assertNoErrors(assert, page);
    await page.close();
  });

  it('plays the menu with the keyboard as on the desktop: Escape for the options, Enter to play', async () => {
    const page = await openGame(context, origin, '?scene=Main_Menu&trace=1');
    const options = () => page.evaluate(() => window.torvaneTrace.filter((r) => r.event === 'menu' && r.name === 'OptionsSelect')
      .map((r) => r.OptionsOpen));
    await page.waitForFunction(() => window.torvaneControlPoint('Play'), null, { timeout: WAIT_TIMEOUT });
    await page.keyboard.press('Escape');
    await page.waitForFunction(() => window.torvaneControlPoint('Close Options'), null, { timeout: WAIT_TIMEOUT });
    await page.keyboard.press('Escape');
    await page.waitForFunction(() => window.torvaneControlPoint('Play'), null, { timeout: WAIT_TIMEOUT });
    assert.deepEqual(await options(), [true, false]);
    await page.keyboard.press('Enter');
    await waitScene(page, 'Building_1');
    assertNoErrors(assert, page);
    await page.close();
  });
});
