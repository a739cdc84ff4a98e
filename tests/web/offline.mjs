// The browser build as an installed web game, in headless Chromium: after one visit it starts
// with the server gone, at its address with and without options; a new build replaces the old
// cache on the next visit with the server back; the page has its manifest and icons; on two
// phone shapes the whole screen is the game, as in the native build; the sound stops while the
// page is hidden; vibration waits for the first tap.
// Usage: node --experimental-websocket tests/web/offline.mjs WEB_DIR NATIVE_BINARY OUT_DIR
import { spawnSync } from 'node:child_process';
import { appendFileSync, cpSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { launchChromium } from './cdp.mjs';
import { createStaticServer } from '../../web/serve.mjs';

const [webDir, nativeBinary, outDir] = process.argv.slice(2).map((p) => resolve(p));
if (!outDir) {
  console.error('usage: offline.mjs WEB_DIR NATIVE_BINARY OUT_DIR');
  process.exit(2);
}
const started = Date.now();
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
rmSync(outDir, { recursive: true, force: true });
const site = join(outDir, 'site');
mkdirSync(site, { recursive: true });
cpSync(webDir, site, { recursive: true });

let server = null;
let port = 0;
async function serve() {
  server = createStaticServer(site);
  await new Promise((r) => server.listen(port, '127.0.0.1', r));
  port = server.address().port;
}
function unplug() {
  server.closeAllConnections();
  server.close();
}
await serve();
const base = `http://127.0.0.1:${port}/`;
const browser = await launchChromium({ width: 540, height: 960 });
const pageErrors = [];
browser.on((m) => {
  if (m.method === 'Runtime.exceptionThrown') pageErrors.push(m.params.exceptionDetails.exception?.description || m.params.exceptionDetails.text);
});
function fail(message) {
  console.error('web offline test FAILED: ' + message);
  if (pageErrors.length) console.error('page errors:\n' + pageErrors.slice(-5).join('\n'));
  browser.close();
  if (server.listening) unplug();
  process.exit(1);
}
const evaluate = (js) => browser.evaluate(js).catch((e) => fail(`${js.slice(0, 80)}: ${e.message}`));
async function until(js, seconds, what) {
  for (let waited = 0; waited < seconds * 5; ++waited) {
    const value = await browser.evaluate(js).catch(() => null);
    if (value) return value;
    await sleep(200);
  }
  fail(`${what}: not after ${seconds} s; the log ends:\n${(await evaluate('(window.caromLog || []).slice(-8).join("\\n")')) || ''}`);
}
async function visit(url, what) {
  await browser.navigate(url);
  await sleep(300);
  await until('document.readyState === "complete" && !!window.caromFirstFrame', 40, `${what}: first frame`);
  if (!(await evaluate('document.getElementById("error")?.hidden ?? true'))) fail(`${what}: ${await evaluate('document.getElementById("error-text").textContent')}`);
}
const cacheNames = () => evaluate('caches.keys().then((k) => k.filter((n) => n.startsWith("carom-keep-")).sort().join(" "))');
const buildName = (dir) => /const BUILD = '([^']+)'/.exec(readFileSync(join(dir, 'sw.js'), 'utf8'))[1];

// 1. The first visit installs the worker, which caches the build and takes the page over.
await visit(base, 'first visit');
const firstBuild = buildName(site);
await until(`navigator.serviceWorker.controller && caches.open(${JSON.stringify(firstBuild)}).then((c) => c.keys()).then((k) => k.length >= 13)`,
  30, 'the worker caching the build');
const manifest = await evaluate(`fetch(document.querySelector('link[rel=manifest]').href).then((r) => r.json())`);
if (manifest.display !== 'fullscreen' || manifest.orientation !== 'portrait' || manifest.start_url !== './') fail('manifest: ' + JSON.stringify(manifest));
for (const size of ['192x192', '512x512']) {
  const icon = manifest.icons.find((i) => i.sizes === size);
  const dims = icon && (await evaluate(`fetch(${JSON.stringify(icon.src)}).then((r) => r.blob()).then(createImageBitmap).then((b) => b.width + 'x' + b.height)`));
  if (dims !== size) fail(`the manifest's ${size} icon is ${dims}`);
}
if (!(await evaluate('fetch("favicon.ico").then((r) => r.ok && r.headers.get("content-type") === "image/x-icon")'))) fail('no favicon');

// 2. The server gone: the game still starts, at its address and with options after it.
unplug();
await visit(base, 'offline visit');
if ((await evaluate('fetch("not-in-the-build").then(() => "answered", () => "offline")')) !== 'offline') fail('the server still answers');
await visit(base + '?level=3&seed=5', 'offline visit with options');
await until('(window.caromLog || []).some((l) => l === "Test launch from level 3")', 10, 'the options in the address reaching the game');

// 3. Phones held upright (still offline): the whole screen is the game, as natively.
const phones = [[390, 844], [412, 915]];
const png = (buffer) => 'data:image/png;base64,' + buffer.toString('base64');
for (const [w, h] of phones) {
  await browser.page('Emulation.setDeviceMetricsOverride', { width: w, height: h, deviceScaleFactor: 1, mobile: true });
  await visit(base + '?level=1', `${w} x ${h}`);
  await sleep(2500);
  const shot = await browser.screenshot();
  writeFileSync(join(outDir, `web-${w}x${h}.png`), shot);
  const nativeShot = join(outDir, `native-${w}x${h}.png`);
  const data = mkdtempSync(join(tmpdir(), 'carom-web-phone-'));
  const run = spawnSync(nativeBinary, ['--data-dir', data, '--level', '1', '--width', String(w), '--height', String(h), '--frames', '160',
    '--screenshot', nativeShot], { env: { ...process.env, SDL_VIDEODRIVER: 'offscreen' }, encoding: 'utf8', timeout: 60000 });
  rmSync(data, { recursive: true, force: true });
  if (run.status !== 0) fail(`native ${w} x ${h} screenshot: ${run.stderr}`);
  const r = await evaluate(`(async () => {
    const load = async (src) => { const i = new Image(); i.src = src; await i.decode(); return i; };
    const pixels = (img) => { const c = new OffscreenCanvas(${w}, ${h}); const g = c.getContext('2d'); g.drawImage(img, 0, 0); return g.getImageData(0, 0, ${w}, ${h}).data; };
    const a = pixels(await load(${JSON.stringify(png(shot))})), b = pixels(await load(${JSON.stringify(png(readFileSync(nativeShot)))}));
    let far = 0, brightTop = 0, brightBottom = 0;
    for (let i = 0; i < a.length; i += 4) {
      if (Math.max(Math.abs(a[i] - b[i]), Math.abs(a[i + 1] - b[i + 1]), Math.abs(a[i + 2] - b[i + 2])) > 48) ++far;
      const row = Math.floor(i / 4 / ${w}), bright = a[i] + a[i + 1] + a[i + 2] > 330;
      if (row < 12 && bright) ++brightTop;
      if (row >= ${h - 12} && bright) ++brightBottom;
    }
    return { farShare: far / (a.length / 4), brightTop: brightTop / (12 * ${w}), brightBottom: brightBottom / (12 * ${w}) };
  })()`);
  console.log(`web offline: ${w} x ${h} against native: ${(100 * r.farShare).toFixed(2)}% of pixels far apart`);
  if (r.brightTop < 0.5 || r.brightBottom < 0.5) fail(`${w} x ${h}: dimmed strips at the top or bottom (${JSON.stringify(r)})`);
  if (r.farShare > 0.05) fail(`${w} x ${h}: the page does not match the native game (see ${outDir})`);
}
// The cut-outs reach the game: the top panel moves down under a 47-pixel notch.
const insets = await browser.page('Emulation.setSafeAreaInsetsOverride', { insets: { top: 47, bottom: 34 } }).then(() => true, () => false);
if (insets) {
  await browser.page('Emulation.setDeviceMetricsOverride', { width: 390, height: 844, deviceScaleFactor: 1, mobile: true });
  await visit(base + '?level=1', 'a notched phone');
  await sleep(1500);
  const shot = await browser.screenshot();
  const row = await evaluate(`(async () => {
    const i = new Image(); i.src = ${JSON.stringify(png(shot))}; await i.decode();
    const c = new OffscreenCanvas(390, 844); const g = c.getContext('2d'); g.drawImage(i, 0, 0);
    const d = g.getImageData(0, 0, 130, 200).data;
    for (let y = 0; y < 200; ++y) { let n = 0;
      for (let x = 0; x < 130; ++x) { const k = (y * 130 + x) * 4; if (Math.abs(d[k] - 36) < 40 && Math.abs(d[k + 1] - 37) < 40 && Math.abs(d[k + 2] - 62) < 40) ++n; }
      if (n > 3) return y; }
    return -1; })()`);
  if (Math.abs(row - (47 + 30 * 390 / 1080)) > 3) fail(`under a 47-pixel notch the top panel starts at row ${row}`);
  await browser.page('Emulation.setSafeAreaInsetsOverride', { insets: {} }).catch(() => {});
} else {
  console.log('web offline: this Chromium cannot emulate safe-area insets; the notch check is skipped');
}
await browser.page('Emulation.setDeviceMetricsOverride', { width: 540, height: 960, deviceScaleFactor: 1, mobile: false });

// 4. Sound stops while hidden and comes back; vibration only after the first tap.
await visit(base + '?level=1', 'sound and vibration');
await evaluate('window.vibrated = 0; navigator.vibrate = () => { ++window.vibrated; return true; }; Module.caromVibrate(20); true');
if ((await evaluate('window.vibrated')) !== 0) fail('a vibration went through before the first tap');
for (const type of ['mousePressed', 'mouseReleased']) await browser.page('Input.dispatchMouseEvent', { type, x: 270, y: 600, button: 'left', clickCount: 1 });
await evaluate('Module.caromVibrate(20); true');
if ((await evaluate('window.vibrated')) !== 1) fail('no vibration after the first tap');
await until('Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state === "running"', 10, 'the sound running');
const setVisibility = (state) => evaluate(`Object.defineProperty(document, 'visibilityState', { value: '${state}', configurable: true });
  document.dispatchEvent(new Event('visibilitychange')); true`);
await setVisibility('hidden');
await until('Module.SDL2.audioContext.state === "suspended"', 5, 'the sound suspended while hidden');
await setVisibility('visible');
await until('Module.SDL2.audioContext.state === "running"', 5, 'the sound resumed on return');

// 5. A new build on the server: the next visit still plays (the old build, from its cache),
// the new worker caches the new build and drops the old one; offline again, the new one starts.
appendFileSync(join(site, 'carom.js'), '\nwindow.caromBuildMark = 2;\n');
const stamp = spawnSync(process.execPath, [join(new URL('.', import.meta.url).pathname, '../../web/stamp.mjs'), site], { encoding: 'utf8' });
const secondBuild = stamp.stdout.trim();
if (stamp.status !== 0 || secondBuild === firstBuild) fail(`restamping the changed build gave "${secondBuild}" ${stamp.stderr}`);
await serve();
await visit(base, 'the visit after the new build');
await until(`caches.keys().then((k) => k.filter((n) => n.startsWith("carom-keep-")).join(" ") === ${JSON.stringify(secondBuild)})`, 30,
  `the new build's cache replacing the old one (caches: ${await cacheNames()})`);
unplug();
await visit(base, 'offline after the new build');
if ((await evaluate('window.caromBuildMark')) !== 2) fail('offline, the old build still starts');

if (pageErrors.length) fail('the page threw');
browser.close();
console.log(`web offline test passed in ${((Date.now() - started) / 1000).toFixed(0)} s`);
