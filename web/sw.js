// The page's offline copy: this build's files, kept in a cache named after a
// hash of them (the build writes the hash and the list here). A new build is a
// new worker with a new cache; once it is installed, the old caches go.
'use strict';
const kBuild = '@DRIVE_BUILD_HASH@';
const kFiles = [/*@DRIVE_PAGE_FILES@*/];
const kCache = 'drive-' + kBuild;

self.addEventListener('install', (event) => {
  // Checked with the server, so that the copy is this build's; what the page
  // has just loaded comes from the browser's HTTP cache (a 304 each).
  event.waitUntil(caches.open(kCache)
    .then((cache) => cache.addAll(kFiles.map((file) => new Request(file, { cache: 'no-cache' }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('drive-') && n !== kCache).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

// The build's files from the cache, anything else (and a file missing from it)
// from the network.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.open(kCache)
    .then((cache) => cache.match(event.request, { ignoreSearch: true }))
    .then((hit) => hit || fetch(event.request)));
});
