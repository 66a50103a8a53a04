// Ce que les essais de la page partagent : le site servi par python sur un port libre,
// chromium de Debian sans tête, les vérifications comptées, et les erreurs de la page
// relevées. Pas un essai : tester-web ne lance que tests/web/*.mjs.
import { spawn } from "node:child_process";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";

export const racine = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../../..");
export const captures = path.join(racine, "build-web/captures");

export function siteDemande() {
  return path.resolve(process.argv[2] ?? path.join(racine, "build-web/site"));
}

let echecs = 0;
export function verifier(condition, message) {
  if (condition) {
    console.log(`  ok : ${message}`);
  } else {
    console.error(`  ÉCHEC : ${message}`);
    ++echecs;
  }
}
// Aucune erreur relevée (releverLesErreurs) ; sinon, chacune dite sous l'échec.
export function verifierSansErreur(erreurs, ou = "dans la page") {
  verifier(erreurs.length === 0, `aucune erreur ${ou}${erreurs.map((e) => `\n    ${e}`).join("")}`);
}
export function echouer(e) {
  console.error(`  ÉCHEC : ${e.stack ?? e}`);
  ++echecs;
}
export function conclure(nom) {
  console.log(echecs === 0 ? `${nom} : réussi` : `${echecs} échec(s)`);
  process.exit(echecs === 0 ? 0 : 1);
}

// python sert le dossier sur un port libre, qu'il dit en démarrant ; `port` pour reprendre
// le même après un arrêt.
export function servir(dossier, port = 0) {
  return new Promise((resolu, refuse) => {
    const serveur = spawn(
      "python3",
      ["-u", "-m", "http.server", String(port), "--bind", "127.0.0.1", "--directory", dossier],
      { stdio: ["ignore", "pipe", "pipe"] },
    );
    let lu = "";
    const lire = (morceau) => {
      lu += morceau;
      const m = /port (\d+)/.exec(lu);
      if (m) resolu({ serveur, port: Number(m[1]), adresse: `http://127.0.0.1:${m[1]}/` });
    };
    serveur.stdout.on("data", lire);
    serveur.stderr.on("data", lire);
    serveur.on("exit", (code) => refuse(new Error(`le serveur s'est arrêté (${code}) : ${lu}`)));
  });
}

export function lancerChromium() {
  return chromium.launch({
    executablePath: process.env.VELTOR_CHROMIUM ?? "/usr/bin/chromium",
    headless: true,
    // Lancé par root dans un conteneur, chromium n'a pas de bac à sable.
    args: ["--no-sandbox"],
  });
}

// Les erreurs de la page (console, exceptions, réponses en erreur, requêtes perdues), dans
// `erreurs`.
export function releverLesErreurs(page, erreurs) {
  page.on("console", (m) => {
    if (m.type() === "error") erreurs.push(`console : ${m.text()}`);
  });
  page.on("pageerror", (e) => erreurs.push(`exception : ${e.message}`));
  page.on("response", (r) => {
    if (r.status() >= 400) erreurs.push(`HTTP ${r.status()} : ${r.url()}`);
  });
  page.on("requestfailed", (r) => erreurs.push(`requête perdue : ${r.url()}`));
}

export async function attendreLeJeu(page) {
  await page.waitForSelector('#veltor95[data-pret="oui"]', { timeout: 30000 });
}

// Ce que le lecteur d'écran reçoit de chromium : nom et description de chaque nœud nommé.
export async function arbreAccessible(page) {
  const cdp = await page.context().newCDPSession(page);
  const { nodes } = await cdp.send("Accessibility.getFullAXTree");
  await cdp.detach();
  return nodes
    .filter((n) => !n.ignored && n.name?.value)
    .map((n) => ({
      role: n.role?.value,
      nom: n.name.value,
      description: n.description?.value ?? "",
    }));
}
