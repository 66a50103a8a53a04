// Le jeu comme application : le manifeste et ses icônes, le service qui garde le site à la
// première visite, le jeu rechargé et joué sans réseau (serveur arrêté, navigateur hors
// ligne), une version nouvelle qui remplace l'ancienne et efface son cache ; sur un écran
// étroit, la fenêtre à la largeur de l'écran et un appui du doigt qui joue. Le site est
// copié dans un dossier temporaire : l'essai y change la version.
//   node tests/web/hors_ligne.mjs [DOSSIER_DU_SITE]
import { cpSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import {
  attendreLeJeu,
  captures,
  conclure,
  echouer,
  lancerChromium,
  releverLesErreurs,
  servir,
  siteDemande,
  verifier,
  verifierSansErreur,
} from "./commun/page.mjs";

const copie = mkdtempSync(path.join(os.tmpdir(), "veltor95-site-"));
cpSync(siteDemande(), copie, { recursive: true });
let { serveur, port, adresse } = await servir(copie);
const navigateur = await lancerChromium();

const ligneDuHaut = (page) =>
  page.locator(".ligne-du-haut").evaluate((e) => e.getAttribute("aria-description"));
async function attendreLaLigne(page, vide) {
  await page.waitForFunction(
    (v) => (document.querySelector(".ligne-du-haut").getAttribute("aria-description") === "Vide.") === v,
    vide,
    { timeout: 5000 },
  );
}
const cachesDuJeu = (page) =>
  page.evaluate(async () => (await caches.keys()).filter((n) => n.startsWith("veltor95-")));

try {
  const contexte = await navigateur.newContext({ viewport: { width: 800, height: 500 } });
  const page = await contexte.newPage();
  const erreurs = [];
  releverLesErreurs(page, erreurs);
  await page.goto(adresse);
  await attendreLeJeu(page);

  // --- Le manifeste et ses icônes ---------------------------------------------------------------
  const manifeste = await page.evaluate(async () => {
    const lien = document.querySelector('link[rel="manifest"]');
    const m = await (await fetch(lien.href)).json();
    const tailles = await Promise.all(
      m.icons.map(
        (i) =>
          new Promise((resolu) => {
            const image = new Image();
            image.onload = () => resolu(`${image.naturalWidth}x${image.naturalHeight}`);
            image.onerror = () => resolu("introuvable");
            image.src = new URL(i.src, lien.href).href;
          }),
      ),
    );
    return { m, tailles };
  });
  verifier(manifeste.m.name === "VELTOR95", `le manifeste nomme le jeu (${manifeste.m.name})`);
  const annoncees = manifeste.m.icons.map((i) => i.sizes);
  verifier(
    annoncees.includes("512x512") && manifeste.tailles.every((t, k) => t === annoncees[k]),
    `chaque icône a la taille annoncée (${manifeste.tailles.join(" ")})`,
  );

  // --- La première visite garde tout le site -----------------------------------------------------
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, {
    timeout: 10000,
  });
  const version = /const version = "([^"]+)"/.exec(readFileSync(path.join(copie, "sw.js"), "utf8"))[1];
  verifier(
    JSON.stringify(await cachesDuJeu(page)) === JSON.stringify([`veltor95-${version}`]),
    `un cache, celui de la version ${version}`,
  );

  // --- Sans réseau -------------------------------------------------------------------------------
  serveur.kill();
  await contexte.setOffline(true);
  await page.reload();
  await attendreLeJeu(page);
  verifier(true, "hors ligne, le jeu se recharge");
  const c = await page.locator('.panier[data-panier="1"]').boundingBox();
  await page.mouse.click(c.x + c.width / 2, c.y + c.height / 2);
  await attendreLaLigne(page, false);
  verifier(true, `hors ligne, un coup se joue (ligne du haut : ${await ligneDuHaut(page)})`);
  await page.keyboard.press("KeyI");
  await page.locator("#veltor95 .marque-de-l-indice").waitFor({ state: "visible", timeout: 20000 });
  verifier(true, "hors ligne, l'indice est cherché et montré");

  // --- Une version nouvelle remplace l'ancienne --------------------------------------------------
  ({ serveur } = await servir(copie, port));
  await contexte.setOffline(false);
  const sw = path.join(copie, "sw.js");
  writeFileSync(sw, readFileSync(sw, "utf8").replace(`"${version}"`, '"version-suivante"'));
  await page.evaluate(async () => {
    navigator.serviceWorker.addEventListener("controllerchange", () => (window.relevePrise = true));
    await (await navigator.serviceWorker.getRegistration()).update();
  });
  // La relève prise, le service nouveau contrôle la page ; activé, il a effacé l'ancien cache.
  await page.waitForFunction(
    () => window.relevePrise && navigator.serviceWorker.controller?.state === "activated",
    null,
    { timeout: 15000 },
  );
  const restants = await cachesDuJeu(page);
  verifier(
    JSON.stringify(restants) === JSON.stringify(["veltor95-version-suivante"]),
    `la version nouvelle a pris la relève ; le cache de l'ancienne est effacé (${restants})`,
  );
  await page.reload();
  await attendreLeJeu(page);
  verifier(true, "le jeu se charge de la version nouvelle");
  verifierSansErreur(erreurs);
  await contexte.close();

  // --- Un écran étroit ---------------------------------------------------------------------------
  const telephone = await navigateur.newContext({
    viewport: { width: 360, height: 640 },
    deviceScaleFactor: 2,
    isMobile: true,
    hasTouch: true,
    serviceWorkers: "block",
  });
  const petite = await telephone.newPage();
  const erreursDuTelephone = [];
  releverLesErreurs(petite, erreursDuTelephone);
  await petite.goto(adresse);
  await attendreLeJeu(petite);
  const boite = await petite.locator("#fenetre").boundingBox();
  const echelle = await petite.evaluate(() => window.veltor95Page.echelle);
  verifier(
    boite.x >= 0 && boite.x + boite.width <= 360 && boite.width >= 0.75 * 360,
    `la fenêtre tient dans la largeur et la remplit (${boite.width} px)`,
  );
  verifier(
    Number.isInteger(echelle * 2),
    `un rapport entier de pixels de l'écran par pixel du jeu (échelle ${echelle})`,
  );
  const p = await petite.locator('.panier[data-panier="1"]').boundingBox();
  await petite.touchscreen.tap(p.x + p.width / 2, p.y + p.height / 2);
  await attendreLaLigne(petite, false);
  verifier(true, "un appui du doigt sur le panier 1 joue");
  await petite.getByRole("button", { name: "Revenir un coup en arrière", exact: true }).tap();
  await attendreLaLigne(petite, true);
  verifier(true, "un appui sur « Revenir un coup en arrière » joue");
  mkdirSync(captures, { recursive: true });
  await petite.screenshot({ path: path.join(captures, "ecran-etroit.png") });
  verifierSansErreur(erreursDuTelephone, "sur l'écran étroit");
} catch (e) {
  echouer(e);
} finally {
  await navigateur.close();
  serveur.kill();
  rmSync(copie, { recursive: true, force: true });
}
conclure("jeu hors ligne");
