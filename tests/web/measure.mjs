// Frame rate and game time per frame of the browser build in headless Chromium, for levels and
// device pixel ratios: node --experimental-websocket tests/web/measure.mjs WEB_DIR [SECONDS]
// Prints one line per case. A measurement, not a test: nothing is asserted.
import { spawn } from 'node:child_process';
import { join, resolve } from 'node:path';
import { launchChromium } from './cdp.mjs';

const webDir = resolve(process.argv[2] || 'build/web');
const seconds = Number(process.argv[3] || 12);
const here = new URL('.', import.meta.url).pathname;
const server = spawn(process.execPath, [join(here, '../../web/serve.mjs'), webDir, '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
process.on('exit', () => server.kill());
const base = await new Promise((r) => server.stdout.once('data', (d) => r(String(d).trim())));
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

for (const level of [1, 12]) {
  for (const scale of [1, 2]) {
    const browser = await launchChromium({ width: 540, height: 960, scale });
    await browser.navigate(`${base}?autoplay&seed=5&level=${level}`);
    await sleep(seconds * 1000);
    const lines = await browser.evaluate('(window.caromLog || []).filter((l) => l.startsWith("Browser frames:"))');
    const first = await browser.evaluate('window.caromFirstFrame');
    console.log(`level ${level}, device pixel ratio ${scale}: first frame ${Math.round(first)} ms; ${lines.pop() || '(no frame line)'}`);
    browser.close();
  }
}
server.kill();
