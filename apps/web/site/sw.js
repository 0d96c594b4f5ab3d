// Keeps every file of one build, so that a second visit plays with no network. scripts/stamp-web
// writes the build's version and each file's hash. A file that arrives with another hash (the
// site was deployed again while this copy was being made) fails the install: a copy is kept
// only when it is whole and of one build, and the page then asks for the new build's worker.
// A new build's worker waits until the player takes the page's offer to reload (or no page of
// the old build is open), then replaces the old copy.
'use strict';
const BUILD = '@VERSION@';
const CACHE = `dotlink-${BUILD}`;
const FILES = @FILES@;

async function hashOf(bytes) {
  const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
  return `sha256-${btoa(String.fromCharCode(...digest))}`;
}

// Past the browser's own cache, every file checked before any is stored.
async function fetchBuild() {
  return Promise.all(Object.entries(FILES).map(async ([file, hash]) => {
    const response = await fetch(new Request(`${file}?v=${BUILD}`, { cache: 'no-store' }));
    if (!response.ok) throw new Error(`${file}: ${response.status} ${response.statusText}`);
    const bytes = await response.arrayBuffer();
    if (await hashOf(bytes) !== hash) throw new Error(`${file} is not of build ${BUILD}`);
    const type = response.headers.get('Content-Type');
    return [file, new Response(bytes, { headers: type ? { 'Content-Type': type } : {} })];
  }));
}

self.addEventListener('install', (event) => {
  event.waitUntil(fetchBuild().then(async (files) => {
    // An install cut short earlier may have left part of a copy under this name.
    await caches.delete(CACHE);
    const cache = await caches.open(CACHE);
    await Promise.all(files.map(([file, response]) => cache.put(file, response)));
  }));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((keys) => Promise.all(
    keys.filter((k) => k.startsWith('dotlink-') && k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener('message', (event) => {
  if (event.data === 'activate') self.skipWaiting();
  // The page compares builds: one whose page is older than its worker offers a reload.
  else if (event.data === 'build' && event.ports[0]) event.ports[0].postMessage(BUILD);
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // The page asks for its files by build (page.js?v=…); the copy holds them by plain name.
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(request.mode === 'navigate' ? 'index.html' : request,
                                 { ignoreSearch: true }))
    .then((kept) => kept || fetch(request)));
});
