// Le service du jeu hors ligne : à l'installation, tout le site est mis dans un cache propre à
// la version ; chaque demande y est servie, le réseau seulement pour ce qui n'y est pas. Une
// version nouvelle (scripts/construire-web écrit sa version et sa liste ici) s'installe à
// côté, prend la relève aussitôt, et efface les caches des versions passées.
"use strict";

const version = "@VERSION@";
const fichiers = ["./", "@FICHIERS@"];
const prefixe = "veltor95-";
const cache = `${prefixe}${version}`;

self.addEventListener("install", (e) => {
  e.waitUntil(
    caches
      .open(cache)
      // Demandées au serveur, pas au cache du navigateur : une version ne garde rien d'une autre.
      .then((c) => c.addAll(fichiers.map((f) => new Request(f, { cache: "reload" }))))
      .then(() => self.skipWaiting()),
  );
});

self.addEventListener("activate", (e) => {
  e.waitUntil(
    caches
      .keys()
      .then((noms) =>
        Promise.all(
          noms.filter((n) => n.startsWith(prefixe) && n !== cache).map((n) => caches.delete(n)),
        ),
      )
      .then(() => self.clients.claim()),
  );
});

self.addEventListener("fetch", (e) => {
  const demande = e.request;
  if (demande.method !== "GET" || new URL(demande.url).origin !== self.location.origin) return;
  e.respondWith(
    caches
      .open(cache)
      .then((c) => c.match(demande, { ignoreSearch: true }))
      .then((r) => r ?? fetch(demande)),
  );
});
