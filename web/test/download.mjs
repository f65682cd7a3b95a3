// What a browser downloads to play: every file of the build, raw and compressed
// as a server would precompress it (gzip -9, Brotli quality 11).
import { readdir, readFile } from 'node:fs/promises';
import path from 'node:path';
import zlib from 'node:zlib';

// Brotli, all files together: a phone on a slow network starts in seconds.
export const DOWNLOAD_LIMIT = 1024 * 1024;

export async function downloadSizes(dist) {
  const files = [];
  for (const name of (await readdir(dist)).sort()) {
    const body = await readFile(path.join(dist, name));
    files.push({
      name,
      raw: body.length,
      gzip: zlib.gzipSync(body, { level: 9 }).length,
      brotli: zlib.brotliCompressSync(body, {
        params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11, [zlib.constants.BROTLI_PARAM_SIZE_HINT]: body.length },
      }).length,
    });
  }
  const total = { name: 'total', raw: 0, gzip: 0, brotli: 0 };
  for (const f of files) for (const k of ['raw', 'gzip', 'brotli']) total[k] += f[k];
  return { files, total };
}
