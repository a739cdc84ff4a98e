// Makes the page an installable game that starts offline: registers the service worker (sw.js)
// once the game has drawn its first frame, so that the worker's downloads never slow the start,
// and lets a worker of a newer build take over once this page has loaded all of its own files.
(function () {
  'use strict';
  if (!('serviceWorker' in navigator)) return;
  function letNewerBuildIn(registration) {
    if (registration.waiting) registration.waiting.postMessage('carom-loaded');
    registration.addEventListener('updatefound', () => {
      const worker = registration.installing;
      worker && worker.addEventListener('statechange', () => {
        if (worker.state === 'installed' && navigator.serviceWorker.controller) worker.postMessage('carom-loaded');
      });
    });
  }
  function register() {
    navigator.serviceWorker.register('sw.js', { updateViaCache: 'none' })
      .then(letNewerBuildIn)
      .catch((e) => console.warn('carom: no offline start:', e));
  }
  if (window.caromFirstFrame) register();
  else window.addEventListener('carom-first-frame', register, { once: true });
})();
