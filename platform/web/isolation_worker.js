// For a static host that cannot set headers: a service worker that adds the
// two cross-origin isolation headers to every response of the game's folder,
// so that the page may share memory with the game's worker. Copy it into the
// folder beside index.html; the page registers it when it finds itself not
// isolated and reloads once it is in control.
self.addEventListener('install', function () { self.skipWaiting(); });
self.addEventListener('activate', function (event) { event.waitUntil(self.clients.claim()); });
self.addEventListener('fetch', function (event) {
  // A request the browser may answer only from its cache cannot go to the network.
  if (event.request.cache === 'only-if-cached' && event.request.mode !== 'same-origin') return;
  event.respondWith(fetch(event.request).then(function (response) {
    if (response.status === 0) return response;
    var headers = new Headers(response.headers);
    headers.set('Cross-Origin-Opener-Policy', 'same-origin');
    headers.set('Cross-Origin-Embedder-Policy', 'require-corp');
    return new Response(response.body, {status: response.status, statusText: response.statusText, headers: headers});
  }));
});
