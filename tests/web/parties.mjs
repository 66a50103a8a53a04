// Les parties sauvegardées de la page jouées dans le chromium de Debian sans tête : une
// partie sauvée, la page rechargée, la partie rouverte ; le fichier exporté comparé octet
// pour octet à celui qu'écrit veltor95-console pour la même partie ; deux onglets qui sauvent
// au même moment chacun dans leur emplacement ; une base pleine, une base refusée ; un
// fichier abîmé refusé à l'import ; l'ancien fichier du stockage local repris ; la boîte
// « A propos... ». Les captures des fenêtres vont dans build-web/captures/.
//   node tests/web/parties.mjs [DOSSIER_DU_SITE]
import { execFileSync } from "node:child_process";
import { mkdirSync, mkdtempSync, readFileSync, rmSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import {
  captures,
  conclure,
  echouer,
  lancerChromium,
  racine,
  servir,
  siteDemande,
  verifier,
  verifierSansErreur,
} from "./commun/page.mjs";

const site = siteDemande();
const console_ = process.env.VELTOR_CONSOLE ?? path.join(racine, "build/bin/veltor95-console");

// Les coups du niveau 1 joués au clavier dans la page, et les mêmes pour la console : le
// panier 1, le mode simplifié, la vitesse.
const touches = ["Digit1", "m", "v"];
const coups = ["P1", "M", "T"];

const taille = 570;
const tailleDUnEmplacement = 95;
const niveauDe = (octets, k) => octets[k * tailleDUnEmplacement + 1];
const niveaux = (octets) => [0, 1, 2, 3, 4, 5].map((k) => niveauDe(octets, k)).join(" ");

// Ce que la base de la page tient sous VELTOR.CFG, lu de la page (null sans fichier).
const lireLaBase = (page) =>
  page.evaluate(
    () =>
      new Promise((resolu, refuse) => {
        const d = indexedDB.open("VELTOR95");
        d.onerror = () => refuse(d.error);
        d.onsuccess = () => {
          const l = d.result.transaction("fichiers").objectStore("fichiers").get("VELTOR.CFG");
          l.onerror = () => refuse(l.error);
          l.onsuccess = () => {
            d.result.close();
            resolu(l.result === undefined ? null : Array.from(l.result));
          };
        };
      }),
  );

const { serveur, adresse } = await servir(site);
const navigateur_ = await lancerChromium();
const dossier = mkdtempSync(path.join(os.tmpdir(), "veltor95-parties-"));
try {
  const contexte = await navigateur_.newContext({
    viewport: { width: 800, height: 500 },
    acceptDownloads: true,
  });
  const erreurs = [];
  const suivre = (page) => {
    page.on("console", (m) => {
      if (m.type() === "error") erreurs.push(`console : ${m.text()}`);
    });
    page.on("pageerror", (e) => erreurs.push(`exception : ${e.message}`));
    page.on("response", (r) => {
      if (r.status() >= 400) erreurs.push(`HTTP ${r.status()} : ${r.url()}`);
    });
  };
  const ouvrirLaPage = async () => {
    const page = await contexte.newPage();
    suivre(page);
    await page.goto(adresse);
    await page.waitForSelector('#veltor95[data-pret="oui"]', { timeout: 30000 });
    await page.waitForSelector("#parties-de-la-page:not([hidden])", { timeout: 10000 });
    return page;
  };
  // Plus rien à montrer : la vue à plat, et l'image de chaque place dans la page.
  const position = async (page) => {
    await page.waitForFunction(() => !window.veltor95Page.session.occupee(), null, {
      timeout: 10000,
    });
    return page.evaluate(() => ({
      vue: Array.from(window.veltor95Page.session.vue()),
      images: [...document.querySelectorAll("#veltor95 .panier img, #veltor95 .ligne-du-haut img")]
        .map((i) => i.getAttribute("src"))
        .join(" "),
    }));
  };
  const dialogue = (page, legende) => page.locator(`[role="dialog"][aria-label="${legende}"]`);
  const outil = (page, bulle) => page.getByRole("button", { name: bulle, exact: true });
  const ouvrirLesEmplacements = async (page, sorte) => {
    const legende = sorte === "sauver" ? "Sauver la partie en cours..." : "Ouvrir une partie...";
    const bulle = sorte === "sauver" ? "Enregistrer le niveau actuel" : "Ouvrir un niveau";
    await outil(page, bulle).click();
    const d = dialogue(page, legende);
    await d.waitFor({ timeout: 5000 });
    return d;
  };
  const emplacement = (d, k) => d.locator(`button[data-emplacement="${k}"]`);
  const exporter = async (page) => {
    const [telechargement] = await Promise.all([
      page.waitForEvent("download", { timeout: 5000 }),
      page.locator("#exporter").click(),
    ]);
    verifier(telechargement.suggestedFilename() === "VELTOR.CFG", "l'export s'appelle VELTOR.CFG");
    return readFileSync(await telechargement.path());
  };
  const boiteDErreur = async (page, texte, action) => {
    const boite = dialogue(page, "VELTOR95");
    await boite.waitFor({ timeout: 5000 });
    const lu = (await boite.locator('[role="alert"]').textContent()) ?? "";
    verifier(lu === texte, `la boîte « VELTOR95 » : « ${texte} » (${lu})`);
    await action(boite);
    await boite.waitFor({ state: "detached", timeout: 5000 });
  };
  mkdirSync(captures, { recursive: true });

  // --- Sauver, recharger, rouvrir -------------------------------------------------------
  const page = await ouvrirLaPage();
  // Rien de sauvé encore : le fichier n'est pas là.
  await page.locator("#exporter").click();
  await boiteDErreur(page, "Fichier introuvable.", (b) =>
    b.getByRole("button", { name: "OK" }).click(),
  );
  for (const t of touches) await page.keyboard.press(t);
  const sauvee = await position(page);
  const sauver = await ouvrirLesEmplacements(page, "sauver");
  // La touche 3 choisit le troisième emplacement (S2 pour la console).
  await page.keyboard.press("Digit3");
  await sauver.waitFor({ state: "detached", timeout: 5000 });
  verifier(true, "la touche 3 sauve et ferme la fenêtre");

  // De nouveau : le niveau sous la disquette sauvée.
  const sauver2 = await ouvrirLesEmplacements(page, "sauver");
  const legendes = await sauver2.locator("button[data-emplacement] span").allTextContents();
  verifier(legendes.join(" ") === "0 0 1 0 0 0", `les niveaux sous les disquettes (${legendes})`);
  const boite = await sauver2.boundingBox();
  const jeu = await page.locator("#veltor95").boundingBox();
  verifier(
    Math.abs(boite.x + boite.width / 2 - (jeu.x + jeu.width / 2)) <= 1 &&
      Math.abs(boite.y + boite.height / 2 - (jeu.y + jeu.height / 2)) <= 1,
    "la fenêtre est centrée sur le jeu",
  );
  await page.screenshot({
    path: path.join(captures, "sauver.png"),
    clip: await page.locator("#fenetre").boundingBox(),
  });
  await sauver2.getByRole("button", { name: "Fermer" }).click();
  await sauver2.waitFor({ state: "detached", timeout: 5000 });

  await page.reload();
  await page.waitForSelector('#veltor95[data-pret="oui"]', { timeout: 30000 });
  const neuve = await position(page);
  const indices = await page.evaluate(() => window.veltor95Page.module.disposition().vue);
  verifier(neuve.vue.join() !== sauvee.vue.join(), "la page rechargée repart du niveau 1");
  const ouvrir = await ouvrirLesEmplacements(page, "ouvrir");
  const actifs = await ouvrir
    .locator("button[data-emplacement]")
    .evaluateAll((b) => b.map((x) => (x.disabled ? "-" : x.textContent)).join(""));
  verifier(actifs === "--1---", `seul l'emplacement sauvé s'ouvre (${actifs})`);
  await page.screenshot({
    path: path.join(captures, "ouvrir.png"),
    clip: await page.locator("#fenetre").boundingBox(),
  });
  await emplacement(ouvrir, 3).click();
  await ouvrir.waitFor({ state: "detached", timeout: 5000 });
  const rouverte = await position(page);
  // L'interrupteur du mode est celui de la session, pas de la partie : une partie ouverte
  // garde ses pièces dans leur mode, le bouton reste comme il était (ainsi sur le bureau).
  const sansLInterrupteur = (vue) =>
    vue.filter((_, i) => i !== indices.modeEnfonce).join();
  verifier(
    sansLInterrupteur(rouverte.vue) === sansLInterrupteur(sauvee.vue),
    "la partie rouverte : la même vue",
  );
  verifier(rouverte.images === sauvee.images, "la partie rouverte : les mêmes images à l'écran");

  // --- L'export, octet pour octet -------------------------------------------------------
  execFileSync(console_, ["--dossier", dossier, "1", ...coups, "S2"], { stdio: "ignore" });
  const attendu = readFileSync(path.join(dossier, "VELTOR.CFG"));
  const exporte = await exporter(page);
  verifier(
    exporte.length === taille && exporte.equals(attendu),
    `le fichier exporté est celui de la console (${exporte.length} octets)`,
  );

  // --- Deux onglets ----------------------------------------------------------------------
  // Chacun montre sa fenêtre avant que l'autre ne sauve : sa copie ignore la sauvegarde de
  // l'autre, qui doit pourtant rester. Un troisième onglet tient le fichier dans une
  // transaction d'écriture pendant que les deux autres cliquent : leurs deux sauvegardes
  // attendent ensemble, et se suivent dès qu'il le lâche.
  const autre = await ouvrirLaPage();
  const ici = await ouvrirLesEmplacements(page, "sauver");
  const la = await ouvrirLesEmplacements(autre, "sauver");
  const verrou = await contexte.newPage();
  suivre(verrou);
  await verrou.goto(adresse);
  await verrou.evaluate(
    () =>
      new Promise((resolu, refuse) => {
        const d = indexedDB.open("VELTOR95");
        d.onerror = () => refuse(d.error);
        d.onsuccess = () => {
          const magasin = d.result.transaction("fichiers", "readwrite").objectStore("fichiers");
          window.lacher = false;
          // Une lecture après l'autre : la transaction reste ouverte jusqu'au lâcher.
          const tenir = () => {
            if (!window.lacher) magasin.get("VELTOR.CFG").onsuccess = tenir;
          };
          magasin.get("VELTOR.CFG").onsuccess = () => {
            tenir();
            resolu();
          };
        };
      }),
  );
  const clics = [emplacement(ici, 1).click(), emplacement(la, 5).click()];
  await Promise.all(clics);
  await ici.and(page.locator('[aria-busy="true"]')).waitFor({ timeout: 5000 });
  await la.and(autre.locator('[aria-busy="true"]')).waitFor({ timeout: 5000 });
  await verrou.evaluate(() => (window.lacher = true));
  await ici.waitFor({ state: "detached", timeout: 5000 });
  await la.waitFor({ state: "detached", timeout: 5000 });
  const deuxOnglets = await exporter(autre);
  verifier(
    niveaux(deuxOnglets) === "1 0 1 0 1 0",
    `deux onglets : les emplacements 1, 3 et 5 sont tous là (${niveaux(deuxOnglets)})`,
  );
  await verrou.close();
  await autre.close();

  // --- La base pleine -------------------------------------------------------------------
  // Plus de place : l'écriture du magasin refuse le fichier.
  await page.evaluate(() => {
    window.putDOrigine = IDBObjectStore.prototype.put;
    IDBObjectStore.prototype.put = () => {
      throw new DOMException("plein", "QuotaExceededError");
    };
  });
  const plein = await ouvrirLesEmplacements(page, "sauver");
  await page.keyboard.press("Digit6");
  await boiteDErreur(page, "Disque plein.", async (b) => {
    await page.screenshot({
      path: path.join(captures, "disque-plein.png"),
      clip: await page.locator("#fenetre").boundingBox(),
    });
    await b.getByRole("button", { name: "OK" }).click();
  });
  verifier(await plein.isVisible(), "après l'erreur, la fenêtre des emplacements reste ouverte");
  await page.evaluate(() => (IDBObjectStore.prototype.put = window.putDOrigine));
  await plein.getByRole("button", { name: "Fermer" }).click();
  await plein.waitFor({ state: "detached", timeout: 5000 });
  verifier(
    niveaux(Uint8Array.from(await lireLaBase(page))) === "1 0 1 0 1 0",
    "la base pleine : le fichier d'avant reste",
  );

  // Une base que la page ne peut plus lire : le refus du jeu, et la fenêtre garde ses
  // légendes.
  await page.evaluate(() => {
    window.transactionDOrigine = IDBDatabase.prototype.transaction;
    IDBDatabase.prototype.transaction = () => {
      throw new DOMException("interdit", "SecurityError");
    };
  });
  const refus = await ouvrirLesEmplacements(page, "ouvrir");
  await boiteDErreur(page, "Accès au fichier refusé.", () => page.keyboard.press("Escape"));
  await page.evaluate(() => (IDBDatabase.prototype.transaction = window.transactionDOrigine));
  const gardees = await refus.locator("button[data-emplacement] span").allTextContents();
  verifier(gardees.join(" ") === "0 0 1 0 0 0", `les légendes d'avant restent (${gardees})`);
  await refus.getByRole("button", { name: "Fermer" }).click();
  await refus.waitFor({ state: "detached", timeout: 5000 });

  // --- Un fichier abîmé à l'import : le message du jeu, rien d'enregistré ----------------
  const avant = await exporter(page);
  const abime = Buffer.from(avant);
  abime[3 * tailleDUnEmplacement + 1] = 81; // un niveau qui n'existe pas
  for (const [octets, texte] of [
    [abime, "Partie sauvegardée invalide."],
    [avant.subarray(0, 300), "Lecture au delà de la fin de fichier."],
  ]) {
    await page.locator("#fichier-a-importer").setInputFiles({
      name: "VELTOR.CFG",
      mimeType: "application/octet-stream",
      buffer: octets,
    });
    await boiteDErreur(page, texte, () => page.keyboard.press("Enter"));
    const apresLImport = await exporter(page);
    verifier(apresLImport.equals(avant), `après « ${texte} », le fichier est inchangé`);
  }
  // Un bon fichier remplace le tout.
  await page.locator("#fichier-a-importer").setInputFiles({
    name: "VELTOR.CFG",
    mimeType: "application/octet-stream",
    buffer: attendu,
  });
  // L'import s'écrit en différé : la base est relue jusqu'à ce qu'il y soit.
  for (let essai = 0; essai < 100; ++essai) {
    if (Buffer.from(await lireLaBase(page)).equals(attendu)) break;
    await page.waitForTimeout(50);
  }
  verifier((await exporter(page)).equals(attendu), "le fichier importé est celui qu'on exporte");

  // --- L'ancien fichier du stockage local -----------------------------------------------
  // Une page qui gardait le fichier en hexadécimal dans le stockage local : la base, créée à
  // la première lecture, le reprend, et l'ancienne clé s'en va.
  const ailleurs = await navigateur_.newContext({ acceptDownloads: true });
  const ancienne = await ailleurs.newPage();
  suivre(ancienne);
  await ancienne.goto(adresse);
  await ancienne.waitForSelector('#veltor95[data-pret="oui"]', { timeout: 30000 });
  await ancienne.evaluate(
    (hex) => localStorage.setItem("VELTOR95/VELTOR.CFG", hex),
    attendu.toString("hex"),
  );
  const reprise = await ouvrirLesEmplacements(ancienne, "ouvrir");
  const actifsRepris = await reprise
    .locator("button[data-emplacement]")
    .evaluateAll((b) => b.map((x) => (x.disabled ? "-" : x.textContent)).join(""));
  verifier(actifsRepris === "--1---", `l'ancien fichier repris : ses emplacements (${actifsRepris})`);
  await reprise.getByRole("button", { name: "Fermer" }).click();
  await reprise.waitFor({ state: "detached", timeout: 5000 });
  verifier(
    Buffer.from(await lireLaBase(ancienne)).equals(attendu),
    "l'ancien fichier repris octet pour octet",
  );
  verifier(
    (await ancienne.evaluate(() => localStorage.getItem("VELTOR95/VELTOR.CFG"))) === null,
    "l'ancienne clé du stockage local est partie",
  );
  await ailleurs.close();

  // --- « A propos... » -------------------------------------------------------------------
  await outil(page, "A propos...").click();
  const aPropos = dialogue(page, "VELTOR95  1.0 Pour Windows 95/98/NT");
  await aPropos.waitFor({ timeout: 5000 });
  const image = await aPropos
    .locator('img[alt="VELTOR"]')
    .evaluate((i) => i.complete && i.naturalWidth > 0);
  verifier(image, "« A propos... » montre l'image du jeu");
  // Plus haute que le jeu : la page entière.
  await page.screenshot({ path: path.join(captures, "a-propos.png") });
  await aPropos.getByRole("button", { name: "Fermer" }).click();
  await aPropos.waitFor({ state: "detached", timeout: 5000 });
  // Fermée, la session le sait : le jeu reçoit de nouveau les touches (R recommence).
  await page.keyboard.press("r");
  const apres = await position(page);
  verifier(apres.vue.join() !== rouverte.vue.join(), "« A propos... » fermée, le jeu reprend");

  verifierSansErreur(erreurs);
} catch (e) {
  echouer(e);
} finally {
  await navigateur_.close();
  serveur.kill();
  rmSync(dossier, { recursive: true, force: true });
}
conclure("parties dans le navigateur");
