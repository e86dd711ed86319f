// The page's service worker: keeps the program's own files of one version in
// a cache named by it, so that a second visit starts from them and the page
// plays with the network off. A new version installs into a cache of its own
// and takes over only once no page of the old one is open, then deletes the
// old cache: a page never mixes the files of two versions. It keeps nothing else.
'use strict';
const Version = 'tyrdysh2-@FILES_HASH@';  // tools/build-web: a hash of the files below
// The program this browser runs, as the page chooses it (index.html's probe: a
// module using v128 validates where the browser has WebAssembly SIMD), what the
// page shows, and the manifest with the icon the browser takes with it (the
// larger one the system keeps itself once the app is installed).
const simdProbe = new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0, 1, 5, 1, 96, 0, 1, 123, 3, 2, 1, 0,
  10, 22, 1, 20, 0, 253, 12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 11]);
const program = typeof WebAssembly === 'object' && WebAssembly.validate(simdProbe) ? '' : 'plain/';
const Files = ['./', `${program}tyrdysh2.js`, `${program}tyrdysh2.wasm`, 'icon.png', 'manifest.webmanifest',
               'icon-192.png'];
const own = new Set(Files.map((name) => new URL(name, self.location).href));

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(Version).then((cache) => cache.addAll(Files)));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) =>
    Promise.all(names.filter((name) => name.startsWith('tyrdysh2-') && name !== Version)
      .map((name) => caches.delete(name)))));
});

self.addEventListener('fetch', (event) => {
  const url = new URL(event.request.url);
  url.search = '';
  if (event.request.method !== 'GET' || !own.has(url.href)) return;  // the browser's own way
  event.respondWith(caches.open(Version).then((cache) =>
    cache.match(url.href).then((kept) => kept || fetch(event.request))));
});
