// Keeps every file of the site, so that a second visit plays with no network. scripts/build-web
// writes the version (a hash of the files) and the list; a new version replaces the old cache.
// A new version waits until no page of the old one is open: a page loading while its files
// change could get the new game's code with the old one's page, or the other way round.
const CACHE = 'dotlink-@VERSION@';
const FILES = @FILES@;

self.addEventListener('install', (event) => {
  // Past the browser's own cache, so that a new version never stores an old file.
  event.waitUntil(caches.open(CACHE).then((cache) =>
    cache.addAll(FILES.map((file) => new Request(file, { cache: 'reload' })))));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((keys) => Promise.all(
    keys.filter((k) => k.startsWith('dotlink-') && k !== CACHE).map((k) => caches.delete(k)))));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // The page asks for its files by build (page.js?v=…); the cache holds them by plain name.
  event.respondWith(caches.match(request.mode === 'navigate' ? './' : request,
                                 { cacheName: CACHE, ignoreSearch: true })
    .then((cached) => cached || fetch(request)));
});
