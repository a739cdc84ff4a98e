// One playing tab at a time, in headless Chromium: a second tab of the page says the game is open
// elsewhere and starts nothing; its "Play here" takes the game over, the first tab stops (saving
// nothing more) and the second one plays from the saves the first one left.
// Usage: node --experimental-websocket tests/web/tabs.mjs WEB_DIR
import { spawn } from 'node:child_process';
import { join, resolve } from 'node:path';
import { launchChromium } from './cdp.mjs';

const [webDir] = process.argv.slice(2).map((p) => resolve(p));
if (!webDir) {
  console.error('usage: tabs.mjs WEB_DIR');
  process.exit(2);
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const here = new URL('.', import.meta.url).pathname;
const server = spawn(process.execPath, [join(here, '../../web/serve.mjs'), webDir, '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
process.on('exit', () => server.kill());
const base = await new Promise((r) => server.stdout.once('data', (d) => r(String(d).trim())));
const browser = await launchChromium({ width: 540, height: 960 });

function fail(message) {
  console.error('web tabs test FAILED: ' + message);
  browser.close();
  server.kill();
  process.exit(1);
}
async function waitFor(tab, expression, seconds, what) {
  for (let i = 0; i < seconds * 4; ++i) {
    if (await tab.evaluate(expression)) return;
    await sleep(250);
  }
  fail(`${what}: not so after ${seconds} s; its log ends:\n` +
       (await tab.evaluate('(window.caromLog || []).slice(-8).join("\\n")')));
}
const playing = '(window.caromLog || []).some((l) => l.startsWith("First frame drawn"))';

const first = browser;
await first.navigate(base + '?seed=3');
await waitFor(first, playing, 30, 'the first tab plays');

const second = await browser.openPage();
await second.navigate(base + '?seed=3');
await waitFor(second, 'window.caromElsewhere === true && !document.getElementById("elsewhere").hidden', 30,
              'the second tab says the game is open elsewhere');
await sleep(1500);
if (await second.evaluate(playing)) fail('the second tab started the game although the first one holds it');

await second.evaluate('document.getElementById("play-here").click()');
await waitFor(second, playing, 30, 'the second tab plays after "Play here"');
await waitFor(first, 'window.caromStopped === true && !document.getElementById("elsewhere").hidden', 10,
              'the first tab stops once the second one took over');
if (!(await first.evaluate('typeof Module.pauseMainLoop === "function"'))) fail('the page cannot pause its frame loop');

browser.close();
server.kill();
console.log('web tabs test passed');
