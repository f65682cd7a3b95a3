// Times the game in the browser: the time from navigation to the first frame
// (median of five fresh loads) and the main loop's time per frame while a scene
// plays (median and 99th percentile), and how many game steps a frame shown plays, in
// the same headless Chromium the tests use.
//   node web/bench/frame-time.mjs [SCENE] [SECONDS]
// SCENE is what ?scene= takes (default 1, played by the expert bot when a building).
import { serve, launch, phone, waitReady } from '../test/support.mjs';

const scene = process.argv[2] || '1';
const seconds = Number(process.argv[3] || 20);
const query = `?scene=${encodeURIComponent(scene)}` + (/^\d+$/.test(scene) ? '&bot=expert' : '');

function quantile(sorted, q) {
  return sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
}

const { server, origin } = await serve();
const browser = await launch();
try {
  const firstFrames = [];
  for (let load = 0; load < 5; ++load) {
    const context = await phone(browser);  // fresh: nothing cached, no saves
    const page = await context.newPage();
    await page.addInitScript(() => window.addEventListener('torvaneready', () => { window.torvaneReadyAt = performance.now(); }));
    await page.goto(`${origin}/index.html${query}`);
    await waitReady(page);
    firstFrames.push(await page.evaluate(() => window.torvaneReadyAt));
    await context.close();
  }

  const context = await phone(browser);
  const page = await context.newPage();
  await page.goto(`${origin}/index.html${query}`);
  await waitReady(page);
  // Emscripten's main loop calls these around every run of the game's frame function.
  const frames = await page.evaluate((ms) => new Promise((resolve) => {
    const times = [];
    let began = 0;
    Module.preMainLoop = () => { began = performance.now(); };
    Module.postMainLoop = () => { times.push(performance.now() - began); };
    setTimeout(() => { Module.preMainLoop = Module.postMainLoop = undefined; resolve(times); }, ms);
  }), seconds * 1000);
  await context.close();

  // A frame shown plays as many fixed steps as the display's clock owes: the trace's frame
  // numbers against the runs of the main loop tell how many (on a load of its own, so the
  // trace costs the timed frames nothing).
  const traced = await phone(browser);
  const tracing = await traced.newPage();
  await tracing.goto(`${origin}/index.html${query}&trace=1`);
  await waitReady(tracing);
  const steps = await tracing.evaluate((ms) => new Promise((resolve) => {
    let runs = 0;
    const marks = [];
    Module.preMainLoop = () => { ++runs; };
    const push = window.torvaneTrace.push.bind(window.torvaneTrace);
    window.torvaneTrace.push = (r) => { marks.push([runs, r.frame, performance.now()]); return push(r); };
    setTimeout(() => {
      const [a, b] = [marks[0], marks[marks.length - 1]];
      const s = a && b[0] > a[0] ? (b[2] - a[2]) / 1000 : NaN;
      resolve({ perFrame: (b[1] - a[1]) / (b[0] - a[0]), frames: (b[0] - a[0]) / s, steps: (b[1] - a[1]) / s });
    }, ms);
  }), Math.min(seconds, 10) * 1000);
  await traced.close();

  frames.sort((a, b) => a - b);
  firstFrames.sort((a, b) => a - b);
  const ms = (v) => v.toFixed(2);
  console.log(`scene ${scene}${query.includes('bot') ? ' (expert bot)' : ''}, 540x960 at ratio 1, WebGL 2 on SwiftShader`);
  console.log(`first frame after navigation: median ${ms(quantile(firstFrames, 0.5))} ms of [${firstFrames.map(ms).join(', ')}]`);
  console.log(`main loop per frame over ${frames.length} frames (${(frames.length / seconds).toFixed(1)} a second): ` +
    `median ${ms(quantile(frames, 0.5))} ms, p99 ${ms(quantile(frames, 0.99))} ms, max ${ms(frames[frames.length - 1])} ms`);
  console.log(`game steps of 1/60 s per frame shown: ${steps.perFrame.toFixed(2)} ` +
    `(${steps.frames.toFixed(1)} frames and ${steps.steps.toFixed(1)} steps a second, traced)`);
} finally {
  await browser.close();
  server.close();
}
