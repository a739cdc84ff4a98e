// The page's service worker: keeps every file of one build in a cache named after that build, so
// the game starts with the network gone, at its address with or without options after it.
// scripts/build-web.sh (web/stamp.mjs) writes the build's name in place of the marker below; a
// new build is a new worker, which caches its files beside the old ones, takes over once the
// running page has loaded all of its own (or no page of the old build is open), and then drops
// the old build's cache.
'use strict';
const BUILD = '@CAROM_BUILD@';
const PREFIX = 'carom-keep-';
const FILES = ['./', 'index.html', 'carom.js', 'offline.js', 'carom.css', 'carom-keep.js', 'carom-keep.wasm', 'carom-keep.data',
  'manifest.webmanifest', 'favicon.ico', 'icon-192.png', 'icon-512.png', 'icon-maskable-512.png'];

self.addEventListener('install', (event) => {
  // Revalidated against the server: the files the page itself just downloaded cost a 304 each.
  event.waitUntil(caches.open(BUILD).then((cache) => cache.addAll(FILES.map((f) => new Request(f, { cache: 'no-cache' })))));
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) if (name.startsWith(PREFIX) && name !== BUILD) await caches.delete(name);
    await self.clients.claim();
  })());
});

// The page says when it has everything it needs of its own build (its first frame is drawn).
self.addEventListener('message', (event) => {
  if (event.data === 'carom-loaded') self.skipWaiting();
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(BUILD);
    // The page at any address in scope, whatever its options (?autoplay&seed=3), is the cached page.
    const cached = request.mode === 'navigate' ? await cache.match('./', { ignoreSearch: true }) : await cache.match(request);
    return cached || fetch(request);
  })());
});
