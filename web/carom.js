// The page around the browser build: arguments from the address, the loading bar, errors in words,
// one playing tab at a time, the data directory on IndexedDB, fullscreen, and sound after the
// first touch.
(function () {
  'use strict';
  const DATA_DIR = '/saves';
  const loading = document.getElementById('loading');
  const fill = document.getElementById('loading-fill');
  const loadingText = document.getElementById('loading-text');
  const errorBox = document.getElementById('error');
  const errorText = document.getElementById('error-text');
  const fullscreen = document.getElementById('fullscreen');
  const canvas = document.getElementById('canvas');

  // The log as lines, for the page's own checks and for the error box.
  const log = [];
  window.caromLog = log;

  function showError(message) {
    loading.hidden = true;
    errorBox.hidden = false;
    const recent = log.filter((l) => /^carom-keep:|error|fail/i.test(l)).slice(-6).join('\n');
    errorText.textContent = recent && !recent.includes(message) ? message + '\n\n' + recent : message;
  }

  // ?autoplay&level=3&seed=7&skill=… become the program's own options (--autoplay --level 3 …).
  function argumentsFromAddress() {
    const args = ['--data-dir', DATA_DIR, '--assets', '/assets'];
    for (const [key, value] of new URLSearchParams(location.search)) {
      if (!/^[a-z][a-z-]*$/.test(key)) continue;
      args.push('--' + key);
      if (value !== '') args.push(value);
    }
    return args;
  }

  // One tab at a time plays: every tab of the page shares one IndexedDB, so a second one would
  // read the saves once and then write over the first one's progress. The playing tab holds a
  // Web Lock for as long as it lives (closing or crashing it lets go); another tab says the game
  // is open elsewhere, and its "Play here" takes the lock over: the first tab then stops, saving
  // nothing more, and this one reads the saves as the first one left them. Browsers without Web
  // Locks play in every tab, as before.
  const TAB_LOCK = 'carom-keep-saves';
  const elsewhere = document.getElementById('elsewhere');
  let stopped = false;  // this tab lost the game to another one: it saves nothing more
  function holdTheGame(steal, start) {
    navigator.locks
      .request(TAB_LOCK, steal ? { steal: true } : { ifAvailable: true }, (lock) => {
        if (!lock) {
          loading.hidden = true;
          elsewhere.hidden = false;
          window.caromElsewhere = true;
          return undefined;
        }
        elsewhere.hidden = true;
        start();
        return new Promise(() => {});  // held until the page goes
      })
      .catch(() => stopForAnotherTab());  // taken over by a tab that chose "Play here"
  }
  function stopForAnotherTab() {
    stopped = true;
    window.caromStopped = true;
    if (window.Module && Module.pauseMainLoop) Module.pauseMainLoop();
    const sdl = window.Module && Module.SDL2;
    if (sdl && sdl.audioContext) sdl.audioContext.suspend();
    document.getElementById('elsewhere-title').textContent = 'Carom Keep went on in another tab';
    document.getElementById('elsewhere-text').textContent =
      'This tab has stopped, so that only one keeps your progress. Reload it to play here again.';
    const button = document.getElementById('play-here');
    button.textContent = 'Reload';
    button.onclick = () => location.reload();
    elsewhere.hidden = false;
  }

  // Saves are copied to IndexedDB after every write (batched per frame) and when the page hides.
  let persisting = false;
  let persistAgain = false;
  function persist() {
    if (!window.Module || !Module.FS || stopped) return;
    if (persisting) {
      persistAgain = true;
      return;
    }
    persisting = true;
    Module.FS.syncfs(false, (err) => {
      persisting = false;
      if (err) console.error('carom: saving to IndexedDB failed', err);
      if (persistAgain) {
        persistAgain = false;
        persist();
      }
    });
  }
  let persistQueued = false;

  window.Module = {
    canvas,
    arguments: argumentsFromAddress(),
    preRun: [
      function mountDataDirectory() {
        const FS = Module.FS;
        FS.mkdir(DATA_DIR);
        FS.mount(Module.IDBFS || IDBFS, {}, DATA_DIR);
        Module.addRunDependency('carom-saves');
        // The saves are read once this tab holds the game, so a take-over reads the latest.
        const readSaves = () =>
          FS.syncfs(true, (err) => {
            if (err) console.error('carom: reading saves from IndexedDB failed', err);
            Module.removeRunDependency('carom-saves');
          });
        if (!(navigator.locks && navigator.locks.request)) {
          readSaves();
          return;
        }
        holdTheGame(false, readSaves);
        document.getElementById('play-here').onclick = () => holdTheGame(true, readSaves);
      },
    ],
    caromShowError(message) {
      showError(message);
    },
    caromPersist() {
      if (persistQueued) return;
      persistQueued = true;
      setTimeout(() => {
        persistQueued = false;
        persist();
      }, 0);
    },
    print(text) {
      log.push(text);
      if (text.startsWith('First frame drawn') && !window.caromFirstFrame) {
        window.caromFirstFrame = performance.now();
        window.dispatchEvent(new Event('carom-first-frame'));
      }
      console.log(text);
    },
    printErr(text) {
      log.push(text);
      console.warn(text);
    },
    setStatus(text) {
      // "Downloading data... (123/456)" while the files arrive.
      const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
      if (m) {
        fill.style.width = Math.round((100 * Number(m[1])) / Number(m[2])) + '%';
        loadingText.textContent = 'Loading… ' + Math.round(Number(m[2]) / 1024) + ' KB';
      } else if (text) {
        loadingText.textContent = text;
      }
    },
    monitorRunDependencies(left) {
      if (left === 0) fill.style.width = '100%';
    },
    onRuntimeInitialized() {
      loading.hidden = true;
      window.caromStarted = performance.now();
    },
    onAbort(what) {
      showError('The game could not go on: ' + what);
    },
    quit(status, reason) {
      if (status !== 0) showError('The game stopped (status ' + status + ')' + (reason && reason.message ? ': ' + reason.message : '.'));
    },
  };

  window.addEventListener('error', (e) => showError(e.message || String(e)));
  window.addEventListener('unhandledrejection', (e) => showError(String(e.reason)));
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') persist();
  });
  window.addEventListener('pagehide', persist);

  // Browsers start sound and vibration only after a touch or a click; the sound also stops while
  // the page is hidden and starts again on return.
  let touched = false;
  function audioContext() {
    const sdl = Module.SDL2;
    return sdl && sdl.audioContext;
  }
  function resumeSound() {
    touched = true;
    const context = audioContext();
    if (context && context.state === 'suspended' && document.visibilityState !== 'hidden') context.resume();
  }
  for (const kind of ['pointerdown', 'touchend', 'keydown']) document.addEventListener(kind, resumeSound, { passive: true });
  document.addEventListener('visibilitychange', () => {
    const context = audioContext();
    if (!context) return;
    if (document.visibilityState === 'hidden') context.suspend();
    else if (touched || (navigator.userActivation && navigator.userActivation.hasBeenActive)) context.resume();
  });
  Module.caromVibrate = function (milliseconds) {
    const allowed = touched || (navigator.userActivation && navigator.userActivation.hasBeenActive);
    if (allowed && navigator.vibrate) navigator.vibrate(milliseconds);
  };

  // The cut-outs of the screen (notch, home indicator) as fractions of the viewport, top, right,
  // bottom, left; read by the game whenever the canvas changes size.
  const insets = document.createElement('div');
  insets.style.cssText = 'position:fixed;visibility:hidden;pointer-events:none;top:0;left:0;' +
    'padding:env(safe-area-inset-top) env(safe-area-inset-right) env(safe-area-inset-bottom) env(safe-area-inset-left)';
  document.documentElement.appendChild(insets);
  Module.caromSafeArea = function () {
    const style = getComputedStyle(insets);
    const w = window.innerWidth || 1, h = window.innerHeight || 1;
    return [parseFloat(style.paddingTop) / h, parseFloat(style.paddingRight) / w, parseFloat(style.paddingBottom) / h,
      parseFloat(style.paddingLeft) / w];
  };

  // No pinch zoom, double-tap zoom or long-press menu on the page.
  for (const kind of ['gesturestart', 'dblclick']) document.addEventListener(kind, (e) => e.preventDefault());
  document.addEventListener('touchmove', (e) => e.preventDefault(), { passive: false });

  const root = document.documentElement;
  if (!(root.requestFullscreen || root.webkitRequestFullscreen)) fullscreen.hidden = true;
  fullscreen.addEventListener('click', () => {
    if (document.fullscreenElement) document.exitFullscreen();
    else (root.requestFullscreen || root.webkitRequestFullscreen).call(root).catch(() => {});
  });
  document.addEventListener('fullscreenchange', () => {
    fullscreen.hidden = !!document.fullscreenElement;
    window.dispatchEvent(new Event('resize'));
  });
  screen.orientation && screen.orientation.addEventListener &&
    screen.orientation.addEventListener('change', () => window.dispatchEvent(new Event('resize')));
})();
