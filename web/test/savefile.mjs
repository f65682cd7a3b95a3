// The game's save file as the browser keeps it: emscripten's IDBFS stores each
// file of the save folder in the IndexedDB database named after the folder, in
// the store FILE_DATA under its full path. The file is "torvane-save 1", one
// "<i|l|b> <value> <key>" line per key, and "checksum <FNV-1a 64 of all above>".
import assert from 'node:assert/strict';

const FOLDER = '/home/web_user/torvane';
const FILE = `${FOLDER}/progress.dat`;

function checksum(body) {
  let h = 0xcbf29ce484222325n;
  for (const byte of new TextEncoder().encode(body)) h = BigInt.asUintN(64, (h ^ BigInt(byte)) * 0x100000001b3n);
  return 'checksum ' + h.toString(16).padStart(16, '0');
}

// The keys of the save in IndexedDB, or null when there is none; fails the test
// when the file is not whole.
export async function storedSave(page) {
  const text = await page.evaluate(([folder, file]) => new Promise((resolve, reject) => {
    const open = indexedDB.open(folder);
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const db = open.result;
      if (!db.objectStoreNames.contains('FILE_DATA')) { db.close(); resolve(null); return; }
      const get = db.transaction('FILE_DATA').objectStore('FILE_DATA').get(file);
      get.onsuccess = () => { db.close(); resolve(get.result ? new TextDecoder().decode(get.result.contents) : null); };
      get.onerror = () => reject(get.error);
    };
  }), [FOLDER, FILE]);
  if (text === null) return null;
  const lines = text.split('\n');
  assert.equal(lines.pop(), '', 'the file ends with a newline');
  const sum = lines.pop();
  assert.equal(sum, checksum(lines.map((l) => l + '\n').join('')), `a whole file:\n${text}`);
  assert.equal(lines[0], 'torvane-save 1');
  const keys = {};
  for (const l of lines.slice(1)) {
    const [, type, value, key] = /^([ilb]) (-?\d+) (.*)$/.exec(l);
    keys[key] = type === 'b' ? value === '1' : Number(value);
  }
  return keys;
}

// Puts a save with these keys in IndexedDB, as a player who played before has
// it. `page` must be on the game's origin, with no game there that keeps saves.
export async function placeSave(page, keys) {
  let body = 'torvane-save 1\n';
  for (const [key, value] of Object.entries(keys).sort(([a], [b]) => (a < b ? -1 : a > b ? 1 : 0)))
    body += (typeof value === 'boolean' ? `b ${value ? 1 : 0}` : `i ${value}`) + ` ${key}\n`;
  const text = body + checksum(body) + '\n';
  await page.evaluate(([folder, file, text]) => new Promise((resolve, reject) => {
    const open = indexedDB.open(folder, 21);  // IDBFS's own schema version
    open.onupgradeneeded = () => {
      if (!open.result.objectStoreNames.contains('FILE_DATA'))
        open.result.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp', { unique: false });
    };
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const db = open.result;
      const tx = db.transaction('FILE_DATA', 'readwrite');
      tx.objectStore('FILE_DATA').put({ timestamp: new Date(), mode: 0o100644, contents: new TextEncoder().encode(text) }, file);
      tx.oncomplete = () => { db.close(); resolve(); };
      tx.onerror = () => reject(tx.error);
    };
  }), [FOLDER, FILE, text]);
}
