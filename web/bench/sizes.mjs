// Prints the size of every file the browser downloads: raw, gzip and Brotli at
// the strongest settings a server would precompress with, and the totals.
//   node web/bench/sizes.mjs [DIST]
import { readdir, readFile } from 'node:fs/promises';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import zlib from 'node:zlib';

const here = path.dirname(fileURLToPath(import.meta.url));
const dist = process.argv[2] || process.env.TORVANE_WEB_DIST || path.resolve(here, '../../build/web/dist');
const LIMIT = 1024 * 1024;  // Brotli, all files together

const rows = [];
for (const name of (await readdir(dist)).sort()) {
  const body = await readFile(path.join(dist, name));
  rows.push({
    name,
    raw: body.length,
    gzip: zlib.gzipSync(body, { level: 9 }).length,
    brotli: zlib.brotliCompressSync(body, {
      params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11, [zlib.constants.BROTLI_PARAM_SIZE_HINT]: body.length },
    }).length,
  });
}
const total = rows.reduce((t, r) => ({ name: 'total', raw: t.raw + r.raw, gzip: t.gzip + r.gzip, brotli: t.brotli + r.brotli }),
  { raw: 0, gzip: 0, brotli: 0 });
const kb = (n) => (n / 1024).toFixed(1).padStart(9);
console.log(`${'file'.padEnd(22)}${'raw KiB'.padStart(9)}${'gzip'.padStart(9)}${'brotli'.padStart(9)}`);
for (const r of [...rows, total]) console.log(`${r.name.padEnd(22)}${kb(r.raw)}${kb(r.gzip)}${kb(r.brotli)}`);
if (total.brotli > LIMIT) {
  console.error(`the download is ${(total.brotli / 1048576).toFixed(2)} MiB with Brotli, more than 1 MiB`);
  process.exit(1);
}
