// What the browser build costs a player to load, in headless Chromium: the bytes a first visit
// downloads (compressed, as they cross the wire) and the time to the first frame drawn, on a
// plain connection and on DevTools' "Fast 3G" profile; then a repeat visit, served by the
// service worker's cache. Each case starts from a fresh browser profile; medians of RUNS.
// A measurement, not a test: nothing is asserted.
//   node --experimental-websocket bench/web/load.mjs [WEB_DIR] [RUNS]
import { launchChromium } from '../../tests/web/cdp.mjs';
import { createStaticServer } from '../../web/serve.mjs';

const webDir = process.argv[2] || 'build/web';
const runs = Number(process.argv[3] || 3);
// DevTools' Fast 3G: 1.6 Mbit/s down and 750 kbit/s up at 90 %, 150 ms round trips times 3.75.
const FAST_3G = { offline: false, latency: 562.5, downloadThroughput: (1.6 * 1024 * 1024 / 8) * 0.9, uploadThroughput: (750 * 1024 / 8) * 0.9 };
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

let sent = 0;
const server = createStaticServer(webDir, { onSent: (path, bytes) => { sent += bytes; } });
await new Promise((r) => server.listen(0, '127.0.0.1', r));
const base = `http://127.0.0.1:${server.address().port}/`;

async function until(browser, js, seconds) {
  for (let i = 0; i < seconds * 10; ++i) {
    if (await browser.evaluate(js).catch(() => false)) return true;
    await sleep(100);
  }
  throw new Error(`not after ${seconds} s: ${js}`);
}
async function visit(browser) {
  const before = sent;
  await browser.navigate(base);
  await sleep(200);
  await until(browser, 'document.readyState !== "loading" && !!window.caromFirstFrame', 120);
  return { ms: await browser.evaluate('window.caromFirstFrame'), bytes: sent - before };
}

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const results = {};
for (const [name, conditions] of [['plain', null], ['Fast 3G', FAST_3G]]) {
  const first = [], cached = [], repeat = [];
  for (let run = 0; run < runs; ++run) {
    const browser = await launchChromium({ width: 540, height: 960 });
    await browser.page('Network.enable');
    if (conditions) await browser.page('Network.emulateNetworkConditions', conditions);
    first.push(await visit(browser));
    // The worker copies the build once the first frame is drawn (revalidations: 304s).
    const before = sent;
    await until(browser, 'navigator.serviceWorker.controller !== null', 120);
    cached.push(sent - before);
    repeat.push(await visit(browser));
    browser.close();
  }
  results[name] = {
    firstMs: median(first.map((r) => r.ms)), firstKB: median(first.map((r) => r.bytes)) / 1024,
    workerKB: median(cached) / 1024,
    repeatMs: median(repeat.map((r) => r.ms)), repeatKB: median(repeat.map((r) => r.bytes)) / 1024,
  };
}
server.close();
console.log(`median of ${runs} runs each, a fresh profile each run:`);
console.log('connection | first visit: downloaded, first frame | then the worker\'s copy | repeat visit: downloaded, first frame');
for (const [name, r] of Object.entries(results))
  console.log(`${name} | ${r.firstKB.toFixed(0)} KB, ${r.firstMs.toFixed(0)} ms | ${r.workerKB.toFixed(1)} KB | ${r.repeatKB.toFixed(1)} KB, ${r.repeatMs.toFixed(0)} ms`);
