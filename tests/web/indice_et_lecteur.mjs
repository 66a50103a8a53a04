// L'indice et le lecteur d'écran dans la page : la touche I cherche dans un travailleur, un
// coup joué pendant la recherche l'arrête (le travailleur remplacé par un neuf, qui cherche
// l'indice suivant), le cadre jaune entoure le contrôle du coup conseillé et la phrase est
// dite ; chaque contrôle nommé et décrit pour le lecteur d'écran, les descriptions des
// paniers et de la ligne du haut suivant le plateau, le focus suivant les coups au clavier.
//   node tests/web/indice_et_lecteur.mjs [DOSSIER_DU_SITE]
import { mkdirSync } from "node:fs";
import path from "node:path";
import {
  arbreAccessible,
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

const { serveur, adresse } = await servir(siteDemande());
const navigateur = await lancerChromium();
try {
  // Sans service hors ligne : les demandes du travailleur passent par l'essai.
  const contexte = await navigateur.newContext({
    viewport: { width: 800, height: 500 },
    serviceWorkers: "block",
  });
  // Le premier travailleur ne répond jamais, comme une recherche très longue ; les suivants
  // sont les vrais, sauf quand l'essai en demande un qui trouve chaque position impossible.
  let travailleurs = 0;
  let toutImpossible = false;
  const impossible = `onmessage = (e) => postMessage({ numero: e.data.numero, solution: {
      niveau: e.data.niveau, possible: false, coups: [], etatsVisites: 1, interrompue: false } });`;
  await contexte.route("**/travailleur_indice.js", (route) => {
    if (++travailleurs === 1)
      return route.fulfill({ contentType: "text/javascript", body: "onmessage = () => {};" });
    if (toutImpossible) return route.fulfill({ contentType: "text/javascript", body: impossible });
    return route.continue();
  });
  const page = await contexte.newPage();
  const erreurs = [];
  releverLesErreurs(page, erreurs);
  await page.goto(adresse);
  await attendreLeJeu(page);
  const fenetre = page.locator("#fenetre");
  const annonces = page.locator("#annonces");
  const description = async (nom) =>
    (await arbreAccessible(page)).find((n) => n.nom === nom)?.description;

  // --- Les noms et les descriptions ---------------------------------------------------------
  const arbre = await fenetre.ariaSnapshot();
  const attendus = [
    'group "Porte du panier 1"',
    'button "Panier 1"',
    'button "Panier 2"',
    'button "Retourner le panier 1 de haut en bas"',
    'button "Retourner le panier 2 de gauche à droite"',
    'group "Ligne du haut"',
    'toolbar "Barre d\'outils"',
  ];
  for (const a of attendus) verifier(arbre.includes(a), `l'arbre accessible a ${a}`);
  const outils = [
    ["Ouvrir un niveau", "Touche Ctrl+O."],
    ["Enregistrer le niveau actuel", "Touche Ctrl+S."],
    ["Revenir un coup en arrière", "Touche Retour arrière, ou Ctrl+Z."],
    ["Recommencer le niveau en cours", "Touche R."],
    ["Mode Graphique/Simplifié", "Enfoncé : images simplifiées. Touche M."],
    ["Son OUI/NON", "Enfoncé : son coupé. Touche C."],
    ["Aide", "Touche F1."],
    ["A propos...", "Touche P."],
    ["Vitesse du jeu", "Vitesse 6 sur 7. Touche V."],
    ["Quitter le jeu", "Touche Ctrl+Q."],
    ["Retourner le panier 1 de haut en bas", "Touche A (sous le 1)."],
    ["Retourner le panier 2 de gauche à droite", "Touche S."],
  ];
  const noeuds = await arbreAccessible(page);
  for (const [nom, desc] of outils) {
    const n = noeuds.find((x) => x.nom === nom && x.role === "button");
    verifier(n?.description === desc, `« ${nom} » décrit « ${desc} » (${n?.description})`);
  }
  verifier(noeuds.some((n) => n.nom === "Niveau 1"), "le numéro se lit « Niveau 1 »");
  verifier((await description("Ligne du haut")) === "Vide.", "la ligne du haut est vide au début");
  const panier1 = await description("Panier 1");
  verifier(/^(Rangée|Rangées) .*\.$/.test(panier1 ?? ""), `le panier 1 se lit : ${panier1}`);

  // --- Un coup pendant la recherche l'arrête -------------------------------------------------
  await page.keyboard.press("KeyI");
  await page.waitForSelector("#fenetre.occupee", { timeout: 5000 });
  verifier(true, "la recherche dure : le curseur d'attente est montré");
  await page.keyboard.press("Digit1");
  const etat = await page.evaluate(() => ({
    annulees: window.veltor95Page.indice.annulees,
    enCours: window.veltor95Page.indice.enCours(),
    occupee: document.getElementById("fenetre").classList.contains("occupee"),
  }));
  verifier(
    etat.annulees === 1 && !etat.enCours && !etat.occupee,
    `le coup arrête la recherche et rend le curseur (${JSON.stringify(etat)})`,
  );
  verifier(travailleurs === 2, `un travailleur neuf remplace l'arrêté (${travailleurs} chargés)`);

  // Le coup au clavier : le focus va à ce qu'il a changé, les descriptions suivent.
  const focus = await page.evaluate(() => document.activeElement.getAttribute("aria-label"));
  verifier(
    focus === "Ligne du haut" || focus === "Panier 1",
    `le focus suit le coup au clavier (${focus})`,
  );
  const ligne = await description("Ligne du haut");
  verifier(
    ligne !== "Vide." && ligne.split(", ").length === 5,
    `la ligne du haut se lit après le coup : ${ligne}`,
  );
  verifier((await description("Panier 1")) !== panier1, "la description du panier 1 a changé");

  // --- L'indice montré ------------------------------------------------------------------------
  // Le niveau 1 se finit par P1 P2 : après P1, l'indice conseille le panier 2.
  await page.keyboard.press("KeyI");
  const marque = page.locator("#veltor95 .marque-de-l-indice");
  await marque.waitFor({ state: "visible", timeout: 20000 });
  const boiteMarque = await marque.boundingBox();
  const boitePanier = await page.locator('.panier[data-panier="2"]').boundingBox();
  verifier(
    boiteMarque.x === boitePanier.x - 3 &&
      boiteMarque.y === boitePanier.y - 3 &&
      boiteMarque.width === boitePanier.width + 6 &&
      boiteMarque.height === boitePanier.height + 6,
    "le cadre de trois pixels entoure le panier 2",
  );
  const couleur = await marque.evaluate((e) => getComputedStyle(e).borderTopColor);
  verifier(couleur === "rgb(255, 255, 0)", `le cadre est jaune (${couleur})`);
  await page.waitForFunction(() => document.getElementById("annonces").textContent !== "", null, {
    timeout: 5000,
  });
  const phrase = await annonces.textContent();
  verifier(
    phrase === "Indice : le panier 2 ; ce coup finit le niveau.",
    `la phrase de l'indice est dite (${phrase})`,
  );
  mkdirSync(captures, { recursive: true });
  await fenetre.screenshot({ path: path.join(captures, "indice.png") });
  await marque.waitFor({ state: "hidden", timeout: 5000 });
  verifier(true, "le cadre s'efface ensuite");

  // --- Un coup à la souris efface le cadre, l'annonce dit ce qui a changé ----------------------
  await page.keyboard.press("KeyI");
  await marque.waitFor({ state: "visible", timeout: 20000 });
  await page.getByRole("button", { name: "Revenir un coup en arrière", exact: true }).click();
  verifier(!(await marque.isVisible()), "un coup efface le cadre aussitôt");
  await page.waitForFunction(
    () => document.getElementById("annonces").textContent.includes("Ligne du haut : Vide."),
    null,
    { timeout: 5000 },
  );
  verifier(true, "revenir en arrière à la souris : l'annonce dit la ligne du haut vidée");

  // Le lecteur d'écran appuie sur un panier (un clic sans pointeur) : le coup est joué.
  await page.locator('.panier[data-panier="1"]').dispatchEvent("click");
  await page.waitForFunction(
    () => document.querySelector(".ligne-du-haut").getAttribute("aria-description") !== "Vide.",
    null,
    { timeout: 5000 },
  );
  verifier(true, "un panier appuyé par le lecteur d'écran joue son coup");

  // --- L'impossibilité : la phrase dite et montrée dans une boîte -----------------------------
  toutImpossible = true;
  await page.reload();
  await attendreLeJeu(page);
  await page.keyboard.press("KeyI");
  const boite = page.getByRole("dialog", { name: "Information", exact: true });
  await boite.waitFor({ timeout: 10000 });
  const impossibilite =
    "Ce niveau ne peut plus être fini d'ici : revenez un coup en arrière ou recommencez-le.";
  verifier((await boite.textContent()).includes(impossibilite), "la boîte dit l'impossibilité");
  await page.screenshot({
    path: path.join(captures, "indice-impossible.png"),
    clip: await fenetre.boundingBox(),
  });
  await page.waitForFunction(
    (p) => document.getElementById("annonces").textContent === p,
    impossibilite,
    { timeout: 5000 },
  );
  verifier(true, "la phrase de l'impossibilité est dite");
  verifier(
    !(await page.locator("#veltor95 .marque-de-l-indice").isVisible()),
    "rien n'est marqué",
  );
  // Sous la boîte, le jeu ne reçoit rien ; Entrée la ferme.
  await page.keyboard.press("Digit1");
  verifier(
    (await description("Ligne du haut")) === "Vide.",
    "sous la boîte, la touche 1 ne joue pas",
  );
  await page.keyboard.press("Enter");
  await boite.waitFor({ state: "detached", timeout: 5000 });
  verifier(true, "Entrée ferme la boîte");

  verifierSansErreur(erreurs);
} catch (e) {
  echouer(e);
} finally {
  await navigateur.close();
  serveur.kill();
}
conclure("indice et lecteur d'écran");
