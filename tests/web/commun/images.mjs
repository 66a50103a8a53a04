// Des images PNG lues pixel par pixel et comparées, par ImageMagick (convert, identify) : pas
// de décodeur à soi. Pas un essai : tester-web ne lance que tests/web/*.mjs.
import { execFileSync } from "node:child_process";

// lirePng(FICHIER) : { largeur, hauteur, rvb }, trois octets par pixel, ligne par ligne.
export function lirePng(fichier) {
  const taille = execFileSync("identify", ["-format", "%w %h", fichier], { encoding: "utf8" });
  const [largeur, hauteur] = taille.trim().split(" ").map(Number);
  const rvb = execFileSync("convert", [fichier, "-alpha", "off", "-depth", "8", "rgb:-"], {
    maxBuffer: 64 << 20,
  });
  if (rvb.length !== largeur * hauteur * 3)
    throw new Error(`${fichier} : ${rvb.length} octets pour ${largeur} × ${hauteur}`);
  return { largeur, hauteur, rvb };
}

export function ecrirePng(fichier, { largeur, hauteur, rvb }) {
  execFileSync("convert", ["-size", `${largeur}x${hauteur}`, "-depth", "8", "rgb:-", fichier], {
    input: rvb,
  });
}

const dedans = (x, y, r) => x >= r.x && x < r.x + r.largeur && y >= r.y && y < r.y + r.hauteur;

// comparer(A, B, TEXTES) : les pixels qui diffèrent entre deux images de même taille, comptés
// hors des rectangles de texte (avec le rectangle qui les contient, null s'il n'y en a pas) et
// dans chacun d'eux (avec le plus grand écart d'une composante, de 0 à 255), et l'image de ces
// différences : l'image B assombrie, en rouge ce qui diffère hors des textes, en jaune ce qui
// diffère dedans.
export function comparer(a, b, textes) {
  if (a.largeur !== b.largeur || a.hauteur !== b.hauteur)
    throw new Error(`tailles différentes : ${a.largeur} × ${a.hauteur}, ${b.largeur} × ${b.hauteur}`);
  const { largeur, hauteur } = a;
  const ecarts = Buffer.alloc(a.rvb.length);
  let dehors = 0;
  let boite = null;
  const dansLesTextes = textes.map(() => ({ pixels: 0, ecartMaximal: 0 }));
  for (let y = 0; y < hauteur; ++y) {
    for (let x = 0; x < largeur; ++x) {
      const i = 3 * (y * largeur + x);
      const egal =
        a.rvb[i] === b.rvb[i] && a.rvb[i + 1] === b.rvb[i + 1] && a.rvb[i + 2] === b.rvb[i + 2];
      if (egal) {
        for (let c = 0; c < 3; ++c) ecarts[i + c] = b.rvb[i + c] >> 2;
        continue;
      }
      const t = textes.findIndex((r) => dedans(x, y, r));
      if (t < 0) {
        ++dehors;
        boite ??= { x0: x, y0: y, x1: x, y1: y };
        boite.x0 = Math.min(boite.x0, x);
        boite.x1 = Math.max(boite.x1, x);
        boite.y1 = y;
        ecarts.set([255, 0, 0], i);
      } else {
        const d = dansLesTextes[t];
        ++d.pixels;
        for (let c = 0; c < 3; ++c)
          d.ecartMaximal = Math.max(d.ecartMaximal, Math.abs(a.rvb[i + c] - b.rvb[i + c]));
        ecarts.set([255, 255, 0], i);
      }
    }
  }
  const rectangle = boite && {
    x: boite.x0,
    y: boite.y0,
    largeur: boite.x1 - boite.x0 + 1,
    hauteur: boite.y1 - boite.y0 + 1,
  };
  return { dehors, rectangle, dansLesTextes, ecarts: { largeur, hauteur, rvb: ecarts } };
}
