// Browser smoke test of the web build: headless Chromium at 540 x 960 loads the page, the autoplay
// wins level 1 and claims, the page is reloaded and level 2 starts from the progress kept in
// IndexedDB, and a screenshot of level 2 matches the native offscreen one of the same saves.
// Usage: node --experimental-websocket tests/web/smoke.mjs WEB_DIR NATIVE_BINARY OUT_DIR
import { spawn, spawnSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { launchChromium } from './cdp.mjs';

const [webDir, nativeBinary, outDir] = process.argv.slice(2).map((p) => resolve(p));
if (!outDir) {
  console.error('usage: smoke.mjs WEB_DIR NATIVE_BINARY OUT_DIR');
  process.exit(2);
}
mkdirSync(outDir, { recursive: true });
const WIDTH = 540, HEIGHT = 960;
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const here = new URL('.', import.meta.url).pathname;

const server = spawn(process.execPath, [join(here, '../../web/serve.mjs'), webDir, '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
process.on('exit', () => server.kill());
const base = await new Promise((r) => server.stdout.once('data', (d) => r(String(d).trim())));
const browser = await launchChromium({ width: WIDTH, height: HEIGHT });
const pageErrors = [];
browser.on((m) => {
  if (m.method === 'Runtime.exceptionThrown') pageErrors.push(m.params.exceptionDetails.exception?.description || m.params.exceptionDetails.text);
});

function fail(message) {
  console.error('web smoke test FAILED: ' + message);
  if (pageErrors.length) console.error('page errors:\n' + pageErrors.slice(-5).join('\n'));
  browser.close();
  server.kill();
  process.exit(1);
}

const logText = () => browser.evaluate('(window.caromLog || []).join("\\n")');
async function waitForLog(pattern, seconds, what) {
  for (let waited = 0; waited < seconds * 4; ++waited) {
    const text = await logText();
    if (pattern.test(text)) return text;
    if (/^carom-keep: /m.test(text) || !(await browser.evaluate('document.getElementById("error")?.hidden ?? true')))
      fail(`${what}: the page shows an error:\n${await browser.evaluate('document.getElementById("error-text").textContent')}\n${text.slice(-800)}`);
    await sleep(250);
  }
  fail(`${what}: "${pattern.source}" not in the log after ${seconds} s; its end:\n${(await logText()).split('\n').slice(-15).join('\n')}`);
}

// 1. A fresh player: the autoplay wins level 1 and presses the claim button.
const started = Date.now();
await browser.navigate(base + '?autoplay&seed=3');
await waitForLog(/^First frame drawn/m, 30, 'first frame');
const firstFrameMs = await browser.evaluate('window.caromFirstFrame');
await waitForLog(/^Autoplay: pressed the result screen's button/m, 240, 'level 1 won and claimed');
await waitForLog(/^<color=yellow>Level started: 2<\/color>/m, 60, 'level 2 started after the claim');
const frames = await browser.evaluate('new Promise((r) => { let n = 0; const t0 = performance.now(); (function f() { if (++n === 181) r(180000 / (performance.now() - t0)); else requestAnimationFrame(f); })(); })');
await browser.evaluate('new Promise((r) => Module.FS.syncfs(false, r))');
const saves = await browser.evaluate(`Object.fromEntries(Module.FS.readdir('/saves').filter((n) => n.endsWith('.json'))
  .map((n) => [n, Module.FS.readFile('/saves/' + n, { encoding: 'utf8' })]))`);
if (!/"LevelNumber"\s*:\s*2/.test(saves['LevelData.json'] || '')) fail('LevelData.json after the win: ' + JSON.stringify(saves));

// 2. A reload reads the progress back from IndexedDB: level 2, the wallet as it was.
await browser.navigate(base);
await waitForLog(/^First frame drawn/m, 30, 'first frame after the reload');
await waitForLog(/^Load Data at 2$/m, 10, 'saved level read back after the reload');
await sleep(3000);
const webShot = await browser.screenshot();
writeFileSync(join(outDir, 'web-level2.png'), webShot);

// 3. The native game with the same saves, offscreen, at the same size.
const dataDir = mkdtempSync(join(tmpdir(), 'carom-web-native-'));
for (const [name, text] of Object.entries(saves)) writeFileSync(join(dataDir, name), text);
const nativeShot = join(outDir, 'native-level2.png');
const run = spawnSync(nativeBinary, ['--data-dir', dataDir, '--width', String(WIDTH), '--height', String(HEIGHT),
  '--frames', '180', '--screenshot', nativeShot], { env: { ...process.env, SDL_VIDEODRIVER: 'offscreen' }, encoding: 'utf8', timeout: 120000 });
rmSync(dataDir, { recursive: true, force: true });
if (run.status !== 0) fail(`native screenshot run failed (${run.status}): ${run.stderr}`);
const png = (buffer) => 'data:image/png;base64,' + buffer.toString('base64');
const diff = await browser.evaluate(`(async () => {
  const load = async (src) => { const i = new Image(); i.src = src; await i.decode(); return i; };
  const pixels = (img) => { const c = new OffscreenCanvas(${WIDTH}, ${HEIGHT}); const g = c.getContext('2d');
    g.drawImage(img, 0, 0, ${WIDTH}, ${HEIGHT}); return g.getImageData(0, 0, ${WIDTH}, ${HEIGHT}).data; };
  const a = pixels(await load(${JSON.stringify(png(webShot))})), b = pixels(await load(${JSON.stringify(png(readFileSync(nativeShot)))}));
  let sum = 0, far = 0;
  for (let i = 0; i < a.length; i += 4) {
    const d = Math.max(Math.abs(a[i] - b[i]), Math.abs(a[i + 1] - b[i + 1]), Math.abs(a[i + 2] - b[i + 2]));
    sum += d; if (d > 48) ++far;
  }
  return { mean: sum / (a.length / 4), farShare: far / (a.length / 4) };
})()`);

// 4. And the autoplay goes on from level 2 after a reload.
await browser.navigate(base + '?autoplay&seed=4');
await waitForLog(/^<color=yellow>Level started: 2<\/color>/m, 60, 'level 2 started from the saved progress');
const frameLine = (await logText()).split('\n').filter((l) => l.startsWith('Browser frames:')).pop() || '(no frame-time line yet)';

console.log(`web smoke: first frame ${Math.round(firstFrameMs)} ms after page start; ${frames.toFixed(1)} frames per second; ${frameLine}`);
console.log(`web smoke: level 2 screenshot against native: mean difference ${diff.mean.toFixed(2)} of 255, ${(100 * diff.farShare).toFixed(2)}% of pixels far apart`);
console.log(`web smoke: whole run ${((Date.now() - started) / 1000).toFixed(0)} s`);
if (diff.mean > 8 || diff.farShare > 0.05) fail(`the browser's level 2 does not match the native one (see ${outDir})`);
if (pageErrors.length) fail('the page threw');
browser.close();
server.kill();
console.log('web smoke test passed');
