// Keeps the game in the browser's cache so it starts offline after the first visit. Each visit
// answers from the cache at once and refreshes the cache from the network behind it, so a new
// build shows on the visit after it was served.
const CACHE = 'tirvo-@TIRVO_VERSION@';
const FILES = ['./', 'index.html', 'index.js', 'index.wasm', 'index.data', 'manifest.webmanifest',
               'icon-256.png', 'icon-512.png'];

self.addEventListener('install', (e) => {
  e.waitUntil(caches.open(CACHE).then((c) => c.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (e) => {
  e.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (e) => {
  const url = new URL(e.request.url);
  if (e.request.method !== 'GET' || url.origin !== location.origin) return;
  e.respondWith(caches.open(CACHE).then((cache) =>
    cache.match(e.request, {ignoreSearch: true}).then((cached) => {
      const fresh = fetch(e.request).then((r) => {
        if (r.ok) cache.put(e.request, r.clone());
        return r;
      });
      if (cached) {
        fresh.catch(() => {});
        return cached;
      }
      return fresh;
    })));
});
