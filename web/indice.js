// L'indice dans la page, comme dans la fenêtre Qt (fenetres/indice.cpp) : la touche I passe
// par la session, qui demande une recherche ; elle se fait dans un travailleur
// (travailleur_indice.js, le solveur seul), la page restant libre. Le curseur montre
// l'attente passé un dixième de seconde ; le résultat rendu à la session, un cadre jaune de
// trois pixels entoure une seconde le contrôle du coup conseillé, la phrase est dite, et
// l'impossibilité est aussi montrée dans une boîte. Un coup joué pendant la recherche
// l'arrête : le travailleur est arrêté, un neuf le remplace.
"use strict";

(() => {
  const page = window.veltor95Page;
  const zone = page.zone;
  const fenetre = document.getElementById("fenetre");
  const delaiDuCurseurOccupe = 100;
  const dureeDeLaMarque = 1000;
  const epaisseurDeLaMarque = 3;

  let session = null;
  let travailleur = null;
  let enCours = null; // le numéro de la recherche en cours
  let minuterieDuCurseur = 0;
  let minuterieDeLaMarque = 0;
  let changementsVus = 0;

  const marque = document.createElement("div");
  marque.className = "marque-de-l-indice";
  marque.setAttribute("role", "img");
  marque.hidden = true;

  function nouveauTravailleur() {
    const t = new Worker("travailleur_indice.js");
    t.onmessage = (e) => rechercheFinie(e.data.numero, e.data.solution);
    // Le travailleur perdu (mémoire épuisée...) : la recherche a échoué, l'indice le dit.
    t.onerror = (e) => {
      e.preventDefault();
      if (t === travailleur && enCours !== null) {
        travailleur.terminate();
        travailleur = nouveauTravailleur();
        rechercheFinie(enCours, null);
      }
    };
    return t;
  }

  // Le travailleur et son solveur ne sont pas dans le premier chargement de la page : créés
  // la page chargée, ou à la première recherche si elle vient avant.
  function preparerLeTravailleur() {
    travailleur ??= nouveauTravailleur();
  }

  function lancer(demande) {
    preparerLeTravailleur();
    enCours = demande.numero;
    travailleur.postMessage(demande);
    clearTimeout(minuterieDuCurseur);
    minuterieDuCurseur = setTimeout(() => {
      if (enCours !== null) fenetre.classList.add("occupee");
    }, delaiDuCurseurOccupe);
    page.indice.recherches += 1;
  }

  function rechercheFinie(numero, solution) {
    if (numero !== enCours) return;
    enCours = null;
    clearTimeout(minuterieDuCurseur);
    fenetre.classList.remove("occupee");
    const r = session.indiceTrouve(numero, solution);
    if (r.relance) lancer(r.relance);
    if (!r.aMontrer) return;
    if (r.coupAMarquer) marquer(r.coupAMarquer);
    page.annoncer?.(r.phrase);
    if (r.dansUneBoite) boiteDInformation(r.phrase);
  }

  // Le contrôle d'un coup : le panier, ou son bouton de retournement.
  function controleDuCoup(texte) {
    if (texte[0] === "P") return zone.querySelector(`.panier[data-panier="${texte[1]}"]`);
    return zone.querySelector(`button[data-coup="${texte}"]`);
  }

  // Sa place dans la zone du jeu, par les décalages : une mise à l'échelle de la fenêtre
  // (écran étroit) ne la change pas.
  function placeDansLaZone(e) {
    let x = 0;
    let y = 0;
    for (let o = e; o && o !== zone; o = o.offsetParent) {
      x += o.offsetLeft;
      y += o.offsetTop;
    }
    return { x, y, largeur: e.offsetWidth, hauteur: e.offsetHeight };
  }

  function marquer(texte) {
    const controle = controleDuCoup(texte);
    if (!controle) return;
    const r = placeDansLaZone(controle);
    const e = epaisseurDeLaMarque;
    marque.style.left = `${r.x - e}px`;
    marque.style.top = `${r.y - e}px`;
    marque.style.width = `${r.largeur + 2 * e}px`;
    marque.style.height = `${r.hauteur + 2 * e}px`;
    marque.dataset.coup = texte;
    zone.appendChild(marque); // par-dessus tout
    marque.hidden = false;
    clearTimeout(minuterieDeLaMarque);
    minuterieDeLaMarque = setTimeout(effacerLaMarque, dureeDeLaMarque);
  }

  function effacerLaMarque() {
    clearTimeout(minuterieDeLaMarque);
    marque.hidden = true;
    delete marque.dataset.coup;
  }

  // La boîte « Information » : la phrase et OK ; Entrée, Échap ou Espace la ferment.
  function boiteDInformation(phrase) {
    const largeur = 300;
    const hauteur = 86;
    const fermer = () => page.fermerLeDialogue();
    page.ouvrirUnDialogue({
      legende: "Information",
      largeur,
      hauteur,
      touche: (e) => {
        if (e.key === "Enter" || e.key === "Escape" || e.key === " ") {
          e.preventDefault();
          if (!e.repeat) fermer();
        }
      },
      remplir: (corps) => {
        const texte = document.createElement("div");
        texte.className = "phrase-de-l-indice";
        Object.assign(texte.style, { left: "16px", top: "14px", width: `${largeur - 32}px` });
        texte.textContent = phrase;
        corps.appendChild(texte);
        const ok = page.boutonAImage(
          corps,
          { x: (largeur - 75) / 2, y: hauteur - 31, largeur: 75, hauteur: 23 },
          null,
          "OK",
        );
        ok.addEventListener("click", fermer);
        return ok;
      },
    });
  }

  // Un changement du plateau : l'indice attendu ou montré ne vaut plus.
  function verifierLesChangements() {
    const n = session.compteDesChangements();
    if (n === changementsVus) return;
    changementsVus = n;
    effacerLaMarque();
    if (enCours === null) return;
    const numero = enCours;
    travailleur.terminate();
    travailleur = nouveauTravailleur();
    page.indice.annulees += 1;
    rechercheFinie(numero, { interrompue: true });
  }

  // Ce que la page montre de l'indice, pour qui l'observe (les essais) : le nombre de
  // recherches lancées et arrêtées.
  page.indice = { recherches: 0, annulees: 0, enCours: () => enCours !== null };

  zone.addEventListener("veltor95:pret", () => {
    session = page.session;
    marque.setAttribute("aria-label", page.module.nomsDuLecteur().marque);
    changementsVus = session.compteDesChangements();
    if (document.readyState === "complete") setTimeout(preparerLeTravailleur);
    else window.addEventListener("load", () => setTimeout(preparerLeTravailleur), { once: true });
  });
  zone.addEventListener("veltor95:etape", () => {
    if (session) verifierLesChangements();
  });
  zone.addEventListener("veltor95:indice", () => {
    verifierLesChangements();
    const demande = session.demanderIndice();
    if (demande) lancer(demande);
  });
})();
