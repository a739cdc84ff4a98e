// A small client of Chromium's DevTools protocol: launches headless Chromium, opens a page
// session (and more tabs with openPage), and offers send/evaluate/screenshot. Uses node's own
// WebSocket (--experimental-websocket).
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

export async function launchChromium({ width, height, scale = 1 }) {
  const profile = mkdtempSync(join(tmpdir(), 'carom-chromium-'));
  const args = [
    '--headless=new', '--disable-gpu-sandbox', '--use-gl=angle', '--use-angle=swiftshader',
    '--enable-unsafe-swiftshader', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--disable-quic', '--mute-audio',
    '--autoplay-policy=no-user-gesture-required', '--remote-debugging-port=0',
    `--user-data-dir=${profile}`, `--window-size=${width},${height}`, 'about:blank',
  ];
  // Chromium refuses to start as root without it; the project's users are not root.
  if (process.getuid?.() === 0) args.unshift('--no-sandbox');
  const exe = process.env.CHROMIUM || 'chromium';
  const child = spawn(exe, args, { stdio: ['ignore', 'ignore', 'pipe'] });
  // However the test ends, an uncaught error among the ways, the browser ends with it.
  process.on('exit', () => child.kill('SIGKILL'));
  const wsUrl = await new Promise((resolve, reject) => {
    let text = '';
    const timer = setTimeout(() => reject(new Error('Chromium did not start: ' + text.slice(-500))), 30000);
    child.stderr.on('data', (d) => {
      text += d;
      const m = /DevTools listening on (ws:\/\/\S+)/.exec(text);
      if (m) { clearTimeout(timer); resolve(m[1]); }
    });
    child.on('exit', (code) => reject(new Error(`Chromium exited (${code}): ${text.slice(-500)}`)));
  });
  const ws = new WebSocket(wsUrl);
  await new Promise((resolve, reject) => { ws.onopen = resolve; ws.onerror = () => reject(new Error('DevTools socket failed')); });
  let nextId = 1;
  const pending = new Map();
  const listeners = [];
  ws.onmessage = (event) => {
    const msg = JSON.parse(event.data);
    if (msg.id && pending.has(msg.id)) {
      const { resolve, reject } = pending.get(msg.id);
      pending.delete(msg.id);
      if (msg.error) reject(new Error(`${msg.error.message} (${msg.error.code})`));
      else resolve(msg.result);
    } else if (msg.method) {
      for (const l of listeners) l(msg);
    }
  };
  const send = (method, params = {}, sessionId) => new Promise((resolve, reject) => {
    const id = nextId++;
    pending.set(id, { resolve, reject });
    ws.send(JSON.stringify({ id, method, params, sessionId }));
  });
  // A page of its own (a tab): its session, evaluate, navigate and screenshot.
  const openPage = async () => {
    const { targetId } = await send('Target.createTarget', { url: 'about:blank' });
    const { sessionId } = await send('Target.attachToTarget', { targetId, flatten: true });
    const page = (method, params) => send(method, params, sessionId);
    await page('Page.enable');
    await page('Runtime.enable');
    await page('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: scale, mobile: false });
    const evaluate = async (expression) => {
      const r = await page('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true });
      if (r.exceptionDetails) throw new Error('page: ' + (r.exceptionDetails.exception?.description || r.exceptionDetails.text));
      return r.result.value;
    };
    return {
      page,
      evaluate,
      navigate: (url) => page('Page.navigate', { url }),
      screenshot: async () => Buffer.from((await page('Page.captureScreenshot', { format: 'png' })).data, 'base64'),
      closeTab: () => send('Target.closeTarget', { targetId }),
    };
  };
  const first = await openPage();
  return {
    ...first,
    openPage,
    on: (fn) => listeners.push(fn),
    close: () => {
      try { ws.close(); } catch {}
      child.kill('SIGKILL');
      try { rmSync(profile, { recursive: true, force: true }); } catch {}
    },
  };
}
