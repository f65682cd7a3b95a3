// Prints the size of every file the browser downloads, raw, gzip and Brotli,
// and the totals; fails when the Brotli total is over the limit.
//   node web/bench/sizes.mjs [DIST]
import { dist as built } from '../test/support.mjs';
import { downloadSizes, DOWNLOAD_LIMIT } from '../test/download.mjs';

const { files, total } = await downloadSizes(process.argv[2] || built);
const kb = (n) => (n / 1024).toFixed(1).padStart(9);
console.log(`${'file'.padEnd(22)}${'raw KiB'.padStart(9)}${'gzip'.padStart(9)}${'brotli'.padStart(9)}`);
for (const r of [...files, total]) console.log(`${r.name.padEnd(22)}${kb(r.raw)}${kb(r.gzip)}${kb(r.brotli)}`);
if (total.brotli > DOWNLOAD_LIMIT) {
  console.error(`the download is ${(total.brotli / 1048576).toFixed(2)} MiB with Brotli, more than 1 MiB`);
  process.exit(1);
}
