// La page et la fenêtre du bureau, pixel pour pixel, dans les mêmes états : le début du
// niveau 1, la rangée levée par P1, la fenêtre « Niveau : 1 », le début du niveau 2, le
// panier 1 retourné de haut en bas (P1 P2 P1 V1 au niveau 2), la fenêtre de sauvegarde et la
// boîte « A propos... ». Le bureau est photographié par bureau_etats.sh (la vraie fenêtre
// sous Xvfb, à un pixel par point), la page par chromium sans tête au zoom 1 : la zone du jeu
// (#veltor95) ou la zone client de la fenêtre ouverte. Les images doivent être les mêmes ; le
// texte (le numéro du niveau, le chiffre de la vitesse, les légendes des boutons) est dessiné
// par deux moteurs de polices qui n'adoucissent pas les bords de la même façon : dans le
// rectangle de chaque texte (pris dans la page, autour du texte lui-même, deux pixels de plus
// de chaque côté), des pixels de bord peuvent différer un peu (voir partDuLissage et
// ecartDuLissage), jamais ailleurs. Les photos des deux côtés, l'image des différences (rouge
// hors des textes, jaune dedans) et leurs comptes (.json) vont dans build-web/captures/pixels/.
//   node tests/web/pixels.mjs [DOSSIER_DU_SITE]
import { spawnSync } from "node:child_process";
import { existsSync, mkdirSync, rmSync, writeFileSync } from "node:fs";
import path from "node:path";
import { comparer, ecrirePng, lirePng } from "./commun/images.mjs";
import {
  attendreLeJeu,
  captures,
  conclure,
  echouer,
  lancerChromium,
  racine,
  releverLesErreurs,
  servir,
  siteDemande,
  verifier,
  verifierSansErreur,
} from "./commun/page.mjs";

const bureau = process.env.VELTOR_BUREAU ?? path.join(racine, "build/bin/veltor95");
const dossier = path.join(captures, "pixels");
const dossiers = {
  bureau: path.join(dossier, "bureau"),
  page: path.join(dossier, "page"),
  ecarts: path.join(dossier, "ecarts"),
};
rmSync(dossier, { recursive: true, force: true });
for (const d of Object.values(dossiers)) mkdirSync(d, { recursive: true });

if (!existsSync(bureau)) {
  echouer(`${bureau} manque : cmake --build build --target veltor95 (scripts/tester-web le fait)`);
  conclure("pixels du bureau et de la page");
}
// Le bureau d'abord : toutes ses photos, d'une traite.
const photosDuBureau = spawnSync(
  "bash",
  [path.join(racine, "tests/web/bureau_etats.sh"), bureau, dossiers.bureau],
  { stdio: "inherit" },
);
if (photosDuBureau.status !== 0) {
  echouer(`bureau_etats.sh a échoué (${photosDuBureau.status ?? photosDuBureau.signal})`);
  conclure("pixels du bureau et de la page");
}

// Les états, dans l'ordre de la partie : ce qui y mène dans la page, la fenêtre photographiée
// (la zone du jeu, ou la zone client du dialogue nommé) et ce qui le referme ensuite.
const etats = [
  { nom: "niveau_1", quoi: "le début du niveau 1" },
  { nom: "leve", quoi: "P1 : la rangée levée", mener: (j) => j.panier(1) },
  {
    nom: "niveau_fini_1",
    quoi: "la fenêtre « Niveau : 1 »",
    mener: (j) => j.panier(2),
    dialogue: "Niveau : 1",
    fermer: (j) => j.page.keyboard.press("Enter"),
  },
  { nom: "niveau_2", quoi: "le début du niveau 2" },
  {
    nom: "retourne",
    quoi: "P1 P2 P1 V1 : le panier 1 retourné de haut en bas",
    mener: async (j) => {
      for (const b of [1, 2, 1]) await j.panier(b);
      await j.page.locator('[data-coup="V1"]').click();
    },
  },
  {
    nom: "sauver",
    quoi: "la fenêtre de sauvegarde",
    mener: (j) => j.outil("Enregistrer le niveau actuel"),
    dialogue: "Sauver la partie en cours...",
    fermer: (j) =>
      j.page
        .getByRole("dialog", { name: "Sauver la partie en cours...", exact: true })
        .getByRole("button", { name: "Fermer", exact: true })
        .click(),
  },
  {
    nom: "a_propos",
    quoi: "la boîte « A propos... »",
    mener: (j) => j.outil("A propos..."),
    dialogue: "VELTOR95  1.0 Pour Windows 95/98/NT",
    fermer: (j) => j.page.keyboard.press("Enter"),
  },
];

// Dans le rectangle d'un texte, le même texte au même endroit ne diffère que par
// l'adoucissement de ses bords : au plus `partDuLissage` des pixels du rectangle, et aucun de
// plus de `ecartDuLissage` sur une composante. Un texte déplacé d'un pixel, plus gras ou d'une
// autre couleur a des pixels qui passent du fond au trait : des écarts de 150 et plus.
// Mesuré (Debian 12 : Qt 6.4 sous Xvfb, chromium 156, Liberation Serif), dans la zone du jeu :
// « 1 » 51 pixels sur 646 (8 %), écart 24 ; « 2 » 71 sur 646 (11 %), écart 36 ; le « 6 » de
// la vitesse 76 sur 420 (18 %), écart 25 ; soit 127 pixels au niveau 1 et 147 au niveau 2, sur
// les 165 168 de la zone, tous sur les bords des chiffres. Dans les dialogues, les légendes des
// boutons en petit gras (Liberation Sans 11 à 13 px) : « Niveau suivant » 370 pixels (27 %),
// écart 55 ; chaque « 0 » des emplacements 44 (23 %), écart 52 ; « ermer » 132 à 181 (22 à
// 23 %), écart 51 à 58 : FreeType sous Qt et Skia dans chromium n'adoucissent pas les traits
// fins de la même façon, glyphes, rangée et ligne de base étant les mêmes. Les bornes laissent
// passer cet adoucissement, pas un texte déplacé d'un pixel (un écart de 175 mesuré pour le
// numéro du niveau descendu d'un pixel).
const partDuLissage = 0.3;
const ecartDuLissage = 64;

const { serveur, adresse } = await servir(siteDemande());
const navigateur = await lancerChromium();
try {
  const page = await navigateur.newPage({
    viewport: { width: 800, height: 500 },
    deviceScaleFactor: 1,
  });
  const erreurs = [];
  releverLesErreurs(page, erreurs);
  await page.goto(adresse);
  await attendreLeJeu(page);
  const zone = page.locator("#veltor95");
  const origine = await zone.boundingBox();
  const dispo = await page.evaluate(() => window.veltor95Page.module.disposition());

  const joueur = {
    page,
    async panier(b) {
      const p = dispo.portes[b - 1];
      const q = dispo.panierDansSaPorte;
      await page.mouse.click(
        origine.x + p.x + q.x + q.largeur / 2,
        origine.y + p.y + q.y + q.hauteur / 2,
      );
      await calme();
    },
    outil: (bulle) => page.getByRole("button", { name: bulle, exact: true }).click(),
  };
  // Plus rien à montrer : aucune étape qui attend, toutes les images décodées, deux trames
  // peintes ; la souris hors du jeu, comme sur le bureau.
  async function calme() {
    await page.mouse.move(795, 495);
    await page.waitForFunction(
      () =>
        window.veltor95Page.session.prochaineEcheance() === null &&
        [...document.images].every((i) => i.complete),
      null,
      { timeout: 10000 },
    );
    await page.evaluate(
      () => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))),
    );
  }
  // Les rectangles des textes dans l'élément photographié, pris autour du texte lui-même,
  // élargis de deux pixels de chaque côté.
  const rectanglesDesTextes = (cible) =>
    cible.evaluate((e) => {
      const o = e.getBoundingClientRect();
      const rectangles = [];
      const parcours = document.createTreeWalker(e, NodeFilter.SHOW_TEXT);
      for (let n = parcours.nextNode(); n; n = parcours.nextNode()) {
        if (!n.textContent.trim()) continue;
        const plage = document.createRange();
        plage.selectNodeContents(n);
        const r = plage.getBoundingClientRect();
        if (r.width === 0) continue;
        const x = Math.floor(r.left - o.left) - 2;
        const y = Math.floor(r.top - o.top) - 2;
        rectangles.push({
          texte: n.textContent,
          x,
          y,
          largeur: Math.ceil(r.right - o.left) + 2 - x,
          hauteur: Math.ceil(r.bottom - o.top) + 2 - y,
        });
      }
      return rectangles;
    });

  for (const etat of etats) {
    await etat.mener?.(joueur);
    let cible = zone;
    if (etat.dialogue) {
      const d = page.getByRole("dialog", { name: etat.dialogue, exact: true });
      await d.waitFor({ timeout: 10000 });
      cible = d.locator(".corps");
    }
    await calme();
    const fichier = path.join(dossiers.page, `${etat.nom}.png`);
    await cible.screenshot({ path: fichier });
    const textes = await rectanglesDesTextes(cible);
    const r = comparer(
      lirePng(path.join(dossiers.bureau, `${etat.nom}.png`)),
      lirePng(fichier),
      textes,
    );
    ecrirePng(path.join(dossiers.ecarts, `${etat.nom}.png`), r.ecarts);
    writeFileSync(
      path.join(dossiers.ecarts, `${etat.nom}.json`),
      JSON.stringify({ dehors: r.dehors, rectangle: r.rectangle, textes, dansLesTextes: r.dansLesTextes }, null, 1),
    );
    const ou = r.rectangle
      ? `, dans ${r.rectangle.largeur} × ${r.rectangle.hauteur} en (${r.rectangle.x}, ${r.rectangle.y})`
      : "";
    verifier(r.dehors === 0, `${etat.quoi} : hors des textes, ${r.dehors} pixels diffèrent${ou}`);
    for (const [k, t] of textes.entries()) {
      const { pixels, ecartMaximal } = r.dansLesTextes[k];
      const permis = Math.floor(partDuLissage * t.largeur * t.hauteur);
      verifier(
        pixels <= permis && ecartMaximal <= ecartDuLissage,
        `${etat.quoi} : « ${t.texte} », ${pixels} pixels diffèrent (${permis} au plus), ` +
          `de ${ecartMaximal} au plus (${ecartDuLissage} au plus)`,
      );
    }
    if (etat.fermer) {
      await etat.fermer(joueur);
      await page
        .getByRole("dialog", { name: etat.dialogue, exact: true })
        .waitFor({ state: "detached", timeout: 5000 });
      await calme();
    }
  }
  verifierSansErreur(erreurs);
} catch (e) {
  echouer(e);
} finally {
  await navigateur.close();
  serveur.kill();
}
conclure("pixels du bureau et de la page");
