// Names a browser build after its files: writes DIR/sw.js from web/sw.js with the build's name,
// "carom-keep-" and the first 16 hex digits of a SHA-256 over every file the worker caches.
// Usage: node web/stamp.mjs DIR
import { createHash } from 'node:crypto';
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

const dir = process.argv[2];
if (!dir) {
  console.error('usage: stamp.mjs DIR');
  process.exit(2);
}
const template = readFileSync(new URL('./sw.js', import.meta.url), 'utf8');
const files = JSON.parse(/const FILES = (\[[^\]]*\])/s.exec(template)[1].replace(/'/g, '"'));
const hash = createHash('sha256');
for (const file of files.filter((f) => f !== './')) {
  hash.update(file + '\0');
  hash.update(readFileSync(join(dir, file)));
}
const name = 'carom-keep-' + hash.digest('hex').slice(0, 16);
writeFileSync(join(dir, 'sw.js'), template.replace('@CAROM_BUILD@', name));
console.log(name);
