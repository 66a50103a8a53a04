// La page du jeu jouée dans un vrai navigateur (le chromium de Debian, sans tête) : le site
// construit par scripts/construire-web, servi par python, joué à la souris aux places de la
// disposition de la session, puis au clavier ; les fenêtres du niveau suivant et de la
// question de quitter ; aucune erreur dans la console de la page. Une capture de la zone du
// jeu est écrite dans build-web/captures/ pour être regardée.
//   node tests/web/partie.mjs [DOSSIER_DU_SITE]
import { mkdirSync } from "node:fs";
import path from "node:path";
import {
  captures,
  conclure,
  echouer,
  lancerChromium,
  servir,
  siteDemande,
  verifier,
  verifierSansErreur,
} from "./commun/page.mjs";

const site = siteDemande();

const { serveur, adresse } = await servir(site);
const navigateur_ = await lancerChromium();
try {
  const page = await navigateur_.newPage({ viewport: { width: 800, height: 500 } });
  const erreurs = [];
  page.on("console", (m) => {
    if (m.type() === "error") erreurs.push(`console : ${m.text()}`);
  });
  page.on("pageerror", (e) => erreurs.push(`exception : ${e.message}`));
  page.on("response", (r) => {
    if (r.status() >= 400) erreurs.push(`HTTP ${r.status()} : ${r.url()}`);
  });
  page.on("requestfailed", (r) => erreurs.push(`requête perdue : ${r.url()}`));

  await page.goto(adresse);
  await page.waitForSelector('#veltor95[data-pret="oui"]', { timeout: 30000 });
  const jeu = page.locator("#veltor95");
  const numero = page.locator("#veltor95 .numero");

  // La disposition, lue dans la session elle-même ; l'origine est la zone du jeu dans la page.
  const dispo = await page.evaluate(() => creerVeltor95().then((m) => m.disposition()));
  const origine = await jeu.boundingBox();
  verifier(
    origine.width === dispo.largeur && origine.height === dispo.hauteur,
    `zone du jeu de ${dispo.largeur} × ${dispo.hauteur} (${origine.width} × ${origine.height})`,
  );
  const centreDuPanier = (b) => {
    const p = dispo.portes[b - 1];
    const q = dispo.panierDansSaPorte;
    return {
      x: origine.x + p.x + q.x + q.largeur / 2,
      y: origine.y + p.y + q.y + q.hauteur / 2,
    };
  };

  // Chaque bouton de la barre à sa place, avec sa bulle.
  const bulles = [
    "Ouvrir un niveau",
    "Enregistrer le niveau actuel",
    "Revenir un coup en arrière",
    "Recommencer le niveau en cours",
    "Mode Graphique/Simplifié",
    "Son OUI/NON",
    "Aide",
    "A propos...",
    "Vitesse du jeu",
    "Quitter le jeu",
  ];
  const barre = dispo.barreDOutils;
  for (let place = 0; place < bulles.length; ++place) {
    const r = dispo.boutonsDeLaBarre[place];
    const bouton = page.getByRole("button", { name: bulles[place], exact: true });
    const boite = await bouton.boundingBox();
    const attendu = { x: origine.x + barre.x + r.x, y: origine.y + barre.y + r.y };
    verifier(
      boite !== null &&
        boite.x === attendu.x &&
        boite.y === attendu.y &&
        boite.width === r.largeur &&
        boite.height === r.hauteur &&
        (await bouton.getAttribute("title")) === bulles[place],
      `« ${bulles[place]} » à sa place dans la barre`,
    );
  }

  // Toutes les images montrées sont chargées : aucun nom d'image faux.
  const imagesVides = await page.evaluate(() =>
    [...document.querySelectorAll("#veltor95 img")]
      .filter((i) => !i.complete || i.naturalWidth === 0)
      .map((i) => i.getAttribute("src")),
  );
  verifier(imagesVides.length === 0, `toutes les images chargées ${imagesVides.join(" ")}`);
  verifier((await numero.textContent()) === "1", "le jeu commence au niveau 1");

  // Le niveau 1 se finit par P1 P2, à la souris.
  for (const b of [1, 2]) {
    const c = centreDuPanier(b);
    await page.mouse.click(c.x, c.y);
  }
  const suivant = page.getByRole("dialog", { name: "Niveau : 1", exact: true });
  await suivant.waitFor({ timeout: 10000 });
  verifier(true, "la fenêtre « Niveau : 1 » s'ouvre à la fin du niveau");
  // Modale : sous elle, un clic sur un panier ne touche pas le jeu.
  const sousLeClic = await page.evaluate(({ x, y }) => {
    const e = document.elementFromPoint(x, y);
    return e.id || e.className;
  }, centreDuPanier(1));
  verifier(sousLeClic === "voile", `le voile bloque le jeu sous la fenêtre (${sousLeClic})`);
  const boiteDuJeu = await suivant.boundingBox();
  const milieu = (b) => ({ x: b.x + b.width / 2, y: b.y + b.height / 2 });
  const m1 = milieu(boiteDuJeu);
  const m2 = milieu(origine);
  verifier(
    Math.abs(m1.x - m2.x) <= 1 && Math.abs(m1.y - m2.y) <= 1,
    "la fenêtre est centrée sur le jeu",
  );
  mkdirSync(captures, { recursive: true });
  await page.screenshot({
    path: path.join(captures, "niveau-suivant.png"),
    clip: await page.locator("#fenetre").boundingBox(),
  });
  await suivant.getByRole("button", { name: "Niveau suivant" }).click();
  await suivant.waitFor({ state: "detached", timeout: 5000 });
  await page.waitForFunction(
    () => document.querySelector("#veltor95 .numero").textContent === "2",
    null,
    { timeout: 5000 },
  );
  verifier(true, "la fenêtre fermée, le niveau 2 commence");

  // Le niveau 2 au clavier : les paniers par les chiffres, le retournement du panier 1 de
  // haut en bas par la touche à la place de A sur un clavier français (KeyQ).
  for (const touche of ["Digit1", "Digit2", "Digit1", "KeyQ", "Digit1", "Digit1", "Digit2"])
    await page.keyboard.press(touche);
  const suivant2 = page.getByRole("dialog", { name: "Niveau : 2", exact: true });
  await suivant2.waitFor({ timeout: 10000 });
  verifier(true, "le niveau 2 se finit au clavier");
  await page.screenshot({ path: path.join(captures, "partie.png"), clip: origine });
  await page.keyboard.press("Enter");
  await suivant2.waitFor({ state: "detached", timeout: 5000 });
  await page.waitForFunction(
    () => document.querySelector("#veltor95 .numero").textContent === "3",
    null,
    { timeout: 5000 },
  );
  verifier(true, "Entrée ferme la fenêtre ; le niveau 3 commence");
  await jeu.screenshot({ path: path.join(captures, "veltor95.png") });

  // Quitter : la question, Non revient au jeu, Oui ferme la fenêtre du jeu.
  const quitter = page.getByRole("button", { name: "Quitter le jeu", exact: true });
  await quitter.click();
  const question = page.getByRole("dialog", { name: "Confirmation", exact: true });
  await question.waitFor({ timeout: 5000 });
  verifier(
    (await question.textContent()).includes("Voulez-vous quitter VELTOR95  1.0 Pour Windows 95/98/NT"),
    "la question de quitter, la légende de la fenêtre entière",
  );
  await question.getByRole("button", { name: "Non" }).click();
  await question.waitFor({ state: "detached", timeout: 5000 });
  verifier(await jeu.isVisible(), "Non : le jeu continue");
  await quitter.click();
  await question.waitFor({ timeout: 5000 });
  await question.getByRole("button", { name: "Oui" }).click();
  await jeu.waitFor({ state: "hidden", timeout: 5000 });
  verifier(true, "Oui : la fenêtre du jeu se ferme");
  const finie = page.getByRole("status").filter({ hasText: "La partie est finie." });
  await finie.waitFor({ timeout: 5000 });
  verifier(
    (await finie.textContent()) === "La partie est finie. Rechargez la page pour rejouer.",
    "Oui : la page dit que la partie est finie et comment rejouer",
  );

  verifierSansErreur(erreurs);
} catch (e) {
  echouer(e);
} finally {
  await navigateur_.close();
  serveur.kill();
}
conclure("partie dans le navigateur");
