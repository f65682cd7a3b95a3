// Fingers, the pen and the mouse play through the page's pointer events.
import { describe, it, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { serve, launch, phone, openGame, assertNoErrors, traced, waitTraced, doorPoint, touchTogether, frames } from './support.mjs';

describe('input', () => {
  let server, origin, browser, context;
  before(async () => {
    ({ server, origin } = await serve());
    browser = await launch();
    context = await phone(browser);
  });
  after(async () => { await browser?.close(); server?.close(); });

  it('sends both cars when two fingers tap two doors in one frame', async () => {
    const page = await openGame(context, origin, '?building=1&trace=1');
    // The top floor: both cars start below it.
    const left = await doorPoint(page, 0, 6);
    const right = await doorPoint(page, 1, 6);
    await touchTogether(page, [left, right]);
    await waitTraced(page, () => window.torvaneTrace.filter((r) => r.event === 'car_sent').length >= 2);
    const sent = await traced(page, 'car_sent');
    assert.deepEqual(sent.map((r) => [r.shaft, r.floor]).sort(), [[0, 6], [1, 6]]);
    assert.equal(sent[0].frame, sent[1].frame, 'both in the frame that took the touches');
    assert.deepEqual(await page.evaluate(() => [scrollX, scrollY, visualViewport.scale]), [0, 0, 1], 'the page never moved');
    assertNoErrors(assert, page);
    await page.close();
  });

  it('sends nothing for a tap that misses every door, and a dragged finger moves nothing', async () => {
    const page = await openGame(context, origin, '?building=1&trace=1');
    await doorPoint(page, 0, 6);  // the camera has settled
    await page.touchscreen.tap(520, 950);  // the street corner, far from any door
    const cdp = await page.context().newCDPSession(page);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: 20, y: 500 }] });
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [{ x: 20, y: 100 }] });
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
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
});
