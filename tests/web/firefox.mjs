// La page du jeu jouée dans Firefox (le firefox-esr de Debian, sans tête), mené par
// puppeteer-core par WebDriver BiDi : le niveau 1 joué à la souris aux places de la
// disposition (panier 1, panier 2), la fenêtre « Niveau : 1 », fermée par « Niveau suivant »,
// puis le niveau 2 ; aucune erreur dans la console de la page. Sans firefox-esr, l'essai est
// sauté, et le dit.
//   node tests/web/firefox.mjs [DOSSIER_DU_SITE]
import { existsSync, mkdirSync } from "node:fs";
import path from "node:path";
import puppeteer from "puppeteer-core";
import {
  captures,
  conclure,
  echouer,
  servir,
  siteDemande,
  verifier,
  verifierSansErreur,
} from "./commun/page.mjs";

const firefox = process.env.VELTOR_FIREFOX ?? "/usr/bin/firefox-esr";
if (!existsSync(firefox)) {
  console.log(`  SAUTÉ : ${firefox} absent (paquet firefox-esr, scripts/paquets-tests.txt)`);
  process.exit(0);
}

const { serveur, adresse } = await servir(siteDemande());
let navigateur = null;
try {
  navigateur = await puppeteer.launch({
    browser: "firefox",
    executablePath: firefox,
    protocol: "webDriverBiDi",
    headless: true,
  });
  verifier(true, `${await navigateur.version()} lancé`);
  const page = await navigateur.newPage();
  await page.setViewport({ width: 800, height: 500 });
  const erreurs = [];
  page.on("console", (m) => {
    if (m.type() === "error") erreurs.push(`console : ${m.text()}`);
  });
  page.on("pageerror", (e) => erreurs.push(`exception : ${e.message}`));

  await page.goto(adresse);
  await page.waitForSelector('#veltor95[data-pret="oui"]', { timeout: 30000 });
  const numero = () => page.$eval("#veltor95 .numero", (e) => e.textContent);
  verifier((await numero()) === "1", "le jeu commence au niveau 1");

  const dispo = await page.evaluate(() => {
    const d = window.veltor95Page.module.disposition();
    return { portes: d.portes, panier: d.panierDansSaPorte, largeur: d.largeur, hauteur: d.hauteur };
  });
  const origine = await (await page.$("#veltor95")).boundingBox();
  verifier(
    origine.width === dispo.largeur && origine.height === dispo.hauteur,
    `zone du jeu de ${dispo.largeur} × ${dispo.hauteur} (${origine.width} × ${origine.height})`,
  );

  // P1 puis P2, à la souris, au centre de chaque panier.
  for (const b of [1, 2]) {
    const p = dispo.portes[b - 1];
    const q = dispo.panier;
    await page.mouse.click(
      origine.x + p.x + q.x + q.largeur / 2,
      origine.y + p.y + q.y + q.hauteur / 2,
    );
  }
  const selecteur = '.dialogue[aria-label="Niveau : 1"]';
  const dialogue = await page.waitForSelector(selecteur, { timeout: 10000 });
  verifier(dialogue !== null, "la fenêtre « Niveau : 1 » s'ouvre à la fin du niveau");
  mkdirSync(captures, { recursive: true });
  await dialogue.screenshot({ path: path.join(captures, "firefox-niveau-suivant.png") });
  const bouton = await dialogue.$("button");
  verifier(
    (await bouton.evaluate((b) => b.textContent)) === "Niveau suivant",
    "son bouton « Niveau suivant »",
  );
  await bouton.click();
  await page.waitForSelector(selecteur, { hidden: true, timeout: 5000 });
  await page.waitForFunction(
    () => document.querySelector("#veltor95 .numero").textContent === "2",
    { timeout: 5000 },
  );
  verifier(true, "la fenêtre fermée, le niveau 2 commence");
  await (await page.$("#veltor95")).screenshot({ path: path.join(captures, "firefox-niveau-2.png") });

  verifierSansErreur(erreurs);
} catch (e) {
  echouer(e);
} finally {
  await navigateur?.close();
  serveur.kill();
}
conclure("partie dans Firefox");
