// Serves build/web on 127.0.0.1 with the right types and gzip, for trying the browser build at
// home and for the browser tests. Every answer is revalidated (no-cache) with an ETag, so a
// reload costs a 304 a file and the service worker's copy of a build the page just downloaded
// costs nothing more. Usage: node web/serve.mjs [DIR] [PORT] (PORT 0 picks a free one; the
// address is printed on the first line).
import { createServer } from 'node:http';
import { createHash } from 'node:crypto';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { pathToFileURL } from 'node:url';
import { gzipSync } from 'node:zlib';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.ico': 'image/x-icon',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
};

// A static server of `dir`; `onSent(path, bytes)` hears of every answer's size on the wire.
export function createStaticServer(dir, { onSent } = {}) {
  const root = resolve(dir);
  const files = new Map();  // path:mtime -> { body, gzip, etag }
  return createServer(async (req, res) => {
    let sent = 0;
    try {
      const path = decodeURIComponent(new URL(req.url, 'http://x').pathname);
      const file = normalize(join(root, path.endsWith('/') ? path + 'index.html' : path));
      if (file !== root && !file.startsWith(root + sep)) throw Object.assign(new Error('outside'), { code: 'ENOENT' });
      const info = await stat(file);
      const key = file + ':' + info.mtimeMs + ':' + info.size;
      if (!files.has(key)) {
        const body = await readFile(file);
        files.set(key, { body, gzip: gzipSync(body, { level: 9 }), etag: '"' + createHash('sha1').update(body).digest('hex') + '"' });
      }
      const entry = files.get(key);
      const headers = {
        'Content-Type': types[extname(file)] || 'application/octet-stream',
        'Cache-Control': 'no-cache',
        ETag: entry.etag,
        Vary: 'Accept-Encoding',
      };
      // The worker controls the whole page from the top of the site; it must never be cached.
      if (path.endsWith('/sw.js')) Object.assign(headers, { 'Cache-Control': 'no-store', 'Service-Worker-Allowed': '/' });
      if (req.headers['if-none-match'] === entry.etag) {
        res.writeHead(304, headers);
        res.end();
        return;
      }
      let body = entry.body;
      if (/\bgzip\b/.test(req.headers['accept-encoding'] || '')) {
        body = entry.gzip;
        headers['Content-Encoding'] = 'gzip';
      }
      headers['Content-Length'] = body.length;
      sent = body.length;
      res.writeHead(200, headers);
      res.end(req.method === 'HEAD' ? undefined : body);
    } catch (e) {
      const missing = e.code === 'ENOENT' || e.code === 'EISDIR';
      res.writeHead(missing ? 404 : 500, { 'Content-Type': 'text/plain' });
      res.end(missing ? 'not found\n' : 'server error\n');
    } finally {
      if (onSent) onSent(req.url, sent);
    }
  });
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const server = createStaticServer(process.argv[2] || 'build/web');
  server.listen(Number(process.argv[3] || 8080), '127.0.0.1', () => {
    console.log(`http://127.0.0.1:${server.address().port}/`);
  });
}
