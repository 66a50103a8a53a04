// La page du jeu à côté d'une autre page de jeu construite par le même emscripten (un pair :
// un dossier à servir tel quel), dans le chromium de Debian sans tête, en un seul passage
// entrelacé : N chargements de chacune, chaque fois dans un contexte neuf, sans cache.
// Mesures par chargement : la première peinture qui montre quelque chose (first-contentful-
// paint), la fin du chargement (loadEnd), le tas JavaScript après chargement, le poids compressé
// par gzip de ce qui est arrivé avant la fin du chargement (le premier chargement, travailleurs
// compris) ; puis, une fois, le poids de tout ce que la page a chargé pendant la mesure (ce qui
// vient après la fin du chargement aussi), brut et compressé par gzip. Rend les médianes.
//   node bancs/mesurer_web.mjs [N] [DOSSIER_DU_SITE] [DOSSIER_DU_PAIR PAGE_DU_PAIR]
//   node bancs/mesurer_web.mjs 15 build-web/site ../shared/pairs/samegame-web samegame.html
import { readFileSync } from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { gzipSync } from "node:zlib";
import { chromium } from "playwright-core";
import { servir } from "../tests/web/commun/page.mjs";

const racine = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "..");
const n = Number(process.argv[2] ?? 15);
const pages = [
  { nom: "veltor95", dossier: path.resolve(process.argv[3] ?? path.join(racine, "build-web/site")), page: "index.html" },
];
if (process.argv[4]) {
  pages.push({
    nom: path.basename(process.argv[5] ?? "pair", ".html"),
    dossier: path.resolve(process.argv[4]),
    page: process.argv[5] ?? "index.html",
  });
}

const mediane = (valeurs) => {
  const v = [...valeurs].sort((a, b) => a - b);
  return v[Math.floor((v.length - 1) / 2)];
};

for (const p of pages) Object.assign(p, await servir(p.dossier), { mesures: [], fichiers: new Map() });
const navigateur = await chromium.launch({
  executablePath: process.env.VELTOR_CHROMIUM ?? "/usr/bin/chromium",
  headless: true,
  args: [
    "--no-sandbox",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    "--no-first-run",
  ],
});
try {
  for (let tour = 0; tour < n; ++tour) {
    for (const p of pages) {
      const contexte = await navigateur.newContext({ viewport: { width: 800, height: 500 } });
      const page = await contexte.newPage();
      // Le poids de chaque fichier chargé, une fois : lu sur le disque sous son nom servi.
      const cheminDe = (url) => decodeURIComponent(new URL(url).pathname).replace(/^\//, "") || p.page;
      page.on("response", (r) => {
        const chemin = cheminDe(r.url());
        if (!p.fichiers.has(chemin) && r.status() === 200) {
          try {
            const octets = readFileSync(path.join(p.dossier, chemin));
            p.fichiers.set(chemin, { brut: octets.length, gzip: gzipSync(octets, { level: 9 }).length });
          } catch {
            // Un fichier que le serveur fabrique (une liste de dossier) n'est pas compté.
          }
        }
      });
      // L'heure d'arrivée de chaque réponse (en ms depuis 1970, comme performance.timeOrigin) :
      // pour les demandes des travailleurs, que la page ne voit pas ; celles de la page sont
      // datées par la page elle-même, sans course avec ces événements.
      const arrivees = new Map();
      page.on("requestfinished", (q) => {
        const t = q.timing();
        if (t.responseEnd >= 0) arrivees.set(cheminDe(q.url()), t.startTime + t.responseEnd);
      });
      await page.goto(p.adresse + p.page, { waitUntil: "load" });
      // Deux trames de l'écran : la page a peint ce que son chargement a demandé.
      await page.evaluate(
        () => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))),
      );
      const m = await page.evaluate(() => {
        const fcp = performance.getEntriesByName("first-contentful-paint")[0];
        const nav = performance.getEntriesByType("navigation")[0];
        return {
          premiere_peinture: fcp ? fcp.startTime : NaN,
          charge: nav ? nav.loadEventEnd : NaN,
          tas: performance.memory ? performance.memory.usedJSHeapSize : NaN,
          finDuChargement: nav ? performance.timeOrigin + nav.loadEventEnd : NaN,
          ressources: performance
            .getEntriesByType("resource")
            .map((e) => [e.name, e.responseEnd > 0 && nav && e.responseEnd <= nav.loadEventEnd]),
        };
      });
      const auChargement = new Set([p.page]);
      const deLaPage = new Set();
      for (const [url, arrivee] of m.ressources) {
        deLaPage.add(cheminDe(url));
        if (arrivee) auChargement.add(cheminDe(url));
      }
      for (const [chemin, arrivee] of arrivees) {
        if (!deLaPage.has(chemin) && arrivee <= m.finDuChargement) auChargement.add(chemin);
      }
      m.gzipAuChargement = 0;
      for (const chemin of auChargement) m.gzipAuChargement += p.fichiers.get(chemin)?.gzip ?? 0;
      delete m.ressources;
      p.mesures.push(m);
      await contexte.close();
    }
  }
} finally {
  await navigateur.close();
  for (const p of pages) p.serveur.kill();
}

const charge = readFileSync("/proc/loadavg", "utf8").split(" ").slice(0, 3).join(" ");
console.log(`médianes de ${n} chargements entrelacés (${new Date().toISOString()}, charge ${charge})`);
console.log(
  ["page", "premiere_peinture_ms", "charge_ms", "tas_js_kio", "gzip_au_chargement", "octets", "octets_gzip"]
    .map((t, i) => (i === 0 ? t.padEnd(12) : t.padStart(22)))
    .join(""),
);
for (const p of pages) {
  let brut = 0;
  let gzip = 0;
  for (const f of p.fichiers.values()) {
    brut += f.brut;
    gzip += f.gzip;
  }
  const ligne = [
    p.nom.padEnd(12),
    mediane(p.mesures.map((m) => m.premiere_peinture)).toFixed(1),
    mediane(p.mesures.map((m) => m.charge)).toFixed(1),
    (mediane(p.mesures.map((m) => m.tas)) / 1024).toFixed(0),
    String(mediane(p.mesures.map((m) => m.gzipAuChargement))),
    String(brut),
    String(gzip),
  ];
  console.log(ligne.map((t, i) => (i === 0 ? t : t.padStart(22))).join(""));
}
if (pages.length === 2) {
  const rapport = (f) => mediane(pages[0].mesures.map(f)) / mediane(pages[1].mesures.map(f));
  console.log(
    `rapports ${pages[0].nom}/${pages[1].nom} : première peinture ${rapport((m) => m.premiere_peinture).toFixed(2)}, chargement ${rapport((m) => m.charge).toFixed(2)}`,
  );
}
