// What every browser test needs: the built page served over HTTP, Debian's
// Chromium driven by playwright-core with WebGL 2 on the CPU and touch, and a
// page that fails the test on any uncaught error or console error.
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { existsSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const here = path.dirname(fileURLToPath(import.meta.url));
export const dist = process.env.TORVANE_WEB_DIST || path.resolve(here, '../../build/web/dist');

// Generous: a loaded CI machine runs WebGL in software.
export const READY_TIMEOUT = 120_000;
export const WAIT_TIMEOUT = 90_000;

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.webmanifest': 'application/manifest+json', '.svg': 'image/svg+xml',
};

// Serves `dist` on a free local port; answers 404 outside it.
export async function serve() {
  if (!existsSync(path.join(dist, 'index.html'))) throw new Error(`no web build in ${dist}: run scripts/web first`);
  const server = createServer(async (req, res) => {
    const url = new URL(req.url, 'http://localhost');
    const file = path.normalize(path.join(dist, decodeURIComponent(url.pathname === '/' ? '/index.html' : url.pathname)));
    if (!file.startsWith(dist + path.sep)) { res.writeHead(404).end(); return; }
    try {
      const body = await readFile(file);
      res.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-cache' });
      res.end(body);
    } catch {
      res.writeHead(404).end();
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return { server, origin: `http://127.0.0.1:${server.address().port}` };
}

const BROWSER = {
  executablePath: process.env.TORVANE_CHROMIUM || '/usr/bin/chromium',
  args: ['--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run'],
};

// `args`: more of Chromium's switches.
export async function launch(args = []) {
  return chromium.launch({ ...BROWSER, args: [...BROWSER.args, ...args] });
}

// A browser with a profile in `dir`, as a player's is (contexts of launch() are
// incognito: no app can be installed from them).
export async function launchProfile(dir) {
  return chromium.launchPersistentContext(dir, { ...BROWSER, viewport: { width: 540, height: 960 }, hasTouch: true });
}

// A phone-shaped context with touch; every page opened in it records its errors.
export async function phone(browser, options = {}) {
  return browser.newContext({ viewport: { width: 540, height: 960 }, deviceScaleFactor: 1, hasTouch: true, ...options });
}

// Opens the game and waits for its first frame. `errors` collects what must fail the test.
export async function openGame(context, origin, query = '', page = null) {
  page = page || await context.newPage();
  if (!page.torvaneErrors) {
    page.torvaneErrors = [];
    page.on('pageerror', (e) => page.torvaneErrors.push(`uncaught: ${e.message}`));
    page.on('console', (m) => { if (m.type() === 'error') page.torvaneErrors.push(`console: ${m.text()}`); });
  }
  await page.goto(`${origin}/index.html${query}`);
  await waitReady(page);
  return page;
}

export async function waitReady(page) {
  await page.waitForFunction(() => window.torvaneReady === true, null, { timeout: READY_TIMEOUT, polling: 100 });
}

export function assertNoErrors(assert, page) {
  assert.deepEqual(page.torvaneErrors, [], 'the page reported errors');
}

// Trace records of `event` so far (needs ?trace=1).
export async function traced(page, event) {
  return page.evaluate((e) => window.torvaneTrace.filter((r) => r.event === e), event);
}

export async function waitTraced(page, predicate, arg) {
  await page.waitForFunction(predicate, arg, { timeout: WAIT_TIMEOUT, polling: 50 });
}

// Where a finger touches a door, once the camera has settled on the building: the
// same point three times, a few frames apart (twice is not enough: a frame shown may
// play no step of the game, and the camera then stands still for it). `wait` lets
// those frames go by.
export async function doorPoint(page, shaft, floor,
  wait = () => page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))))) {
  let last = null, same = 0;
  for (let tries = 0; tries < 300; ++tries) {
    const p = await page.evaluate(([s, f]) => window.torvaneDoorPoint(s, f), [shaft, floor]);
    same = p && last && Math.abs(p.x - last.x) < 0.5 && Math.abs(p.y - last.y) < 0.5 ? same + 1 : 0;
    if (same === 2) return p;
    last = p;
    await wait();
  }
  throw new Error(`door of shaft ${shaft} on floor ${floor} never settled on the screen`);
}

// A finger's tap on the UI control of that object name, once it can be pressed.
export async function tapControl(page, name) {
  const handle = await page.waitForFunction((n) => window.torvaneControlPoint(n), name, { timeout: WAIT_TIMEOUT, polling: 50 });
  const p = await handle.jsonValue();
  await page.touchscreen.tap(p.x, p.y);
}

// Waits until the trace (?trace=1) shows scene `name` loaded for the `nth` time (from 1).
export async function waitScene(page, name, nth = 1) {
  await page.waitForFunction(([n, k]) => window.torvaneTrace.filter((r) => r.event === 'scene' && r.name === n).length >= k,
    [name, nth], { timeout: READY_TIMEOUT, polling: 100 });
}

// Fingers landing together: one touch start with every point, then one end. The
// browser hands the page each finger as an event of its own, and a frame may come
// between two of them: the game's frames wait until all have come, as when a phone
// reports them in one frame.
export async function touchTogether(page, points) {
  const cdp = await page.context().newCDPSession(page);
  const touchPoints = points.map((p, i) => ({ x: p.x, y: p.y, id: i }));
  await page.evaluate(() => Module.pauseMainLoop());
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints });
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await page.evaluate(() => Module.resumeMainLoop());
  await cdp.detach();
}

// Frames drawn by the page, so a test waits on the game and never on the clock.
export async function frames(page, n) {
  await page.evaluate((count) => new Promise((resolve) => {
    let left = count;
    const step = () => (--left <= 0 ? resolve() : requestAnimationFrame(step));
    requestAnimationFrame(step);
  }), n);
}
