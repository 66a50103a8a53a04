// Le lecteur d'écran dans la page, comme dans la fenêtre Qt (fenetres/accessibilite.cpp) :
// chaque contrôle nommé et décrit (les textes viennent de la session, par nomsDuLecteur et
// textesDuLecteur), les paniers et la ligne du haut décrits d'après le plateau après chaque
// coup, le focus qui suit les coups joués au clavier, et une région d'annonces polie qui dit
// ce qu'un coup a changé et la phrase de l'indice. Rien de tout cela ne se voit à l'écran.
"use strict";

(() => {
  const page = window.veltor95Page;
  const zone = page.zone;

  // La région d'annonces, hors de la fenêtre du jeu, invisible.
  const annonces = document.createElement("div");
  annonces.id = "annonces";
  annonces.className = "pour-le-lecteur";
  annonces.setAttribute("role", "status");
  annonces.setAttribute("aria-live", "polite");
  document.body.appendChild(annonces);

  // Vidée puis remplie : la même phrase redemandée est redite.
  let phraseAVenir = null;
  function annoncer(phrase) {
    annonces.textContent = "";
    phraseAVenir = phrase;
    if (!phrase) return;
    setTimeout(() => {
      if (phraseAVenir === phrase) annonces.textContent = phrase;
    }, 50);
  }
  page.annoncer = annoncer;

  function decrire(e, description) {
    if (!description) e.removeAttribute("aria-description");
    else if (e.getAttribute("aria-description") !== description)
      e.setAttribute("aria-description", description);
  }
  function nommer(e, nom) {
    if (e.getAttribute("aria-label") !== nom) e.setAttribute("aria-label", nom);
  }

  let session = null;
  let noms = null;
  let ligneDuHaut = null;
  let paniers = [];
  let boutonDeVitesse = null;
  let numero = null;
  let changementsVus = -1;
  let textesVus = null;

  zone.addEventListener("veltor95:pret", () => {
    session = page.session;
    noms = page.module.nomsDuLecteur();

    const outils = zone.querySelectorAll(".barre-d-outils > button");
    outils.forEach((bouton, place) => {
      nommer(bouton, noms.outils[place].nom);
      decrire(bouton, noms.outils[place].description);
    });
    boutonDeVitesse = zone.querySelector(".barre-d-outils > button.vitesse");
    nommer(zone.querySelector(".barre-d-outils"), noms.barreDOutils);

    for (let b = 1; b <= noms.paniers.length; ++b) {
      const panier = zone.querySelector(`.panier[data-panier="${b}"]`);
      nommer(panier, noms.paniers[b - 1]);
      nommer(panier.parentElement, noms.portes[b - 1]);
      // Atteint par Tab, comme dans la fenêtre ; le lecteur d'écran l'appuie par un clic sans
      // pointeur (detail 0), la souris et le doigt jouant déjà à l'appui.
      panier.tabIndex = 0;
      panier.setAttribute("aria-keyshortcuts", String(b));
      panier.addEventListener("click", (e) => {
        if (e.detail === 0) page.presser("coup", `P${b}`);
      });
      paniers.push(panier);
      ["V", "H"].forEach((lettre, sens) => {
        const bouton = zone.querySelector(`button[data-coup="${lettre}${b}"]`);
        nommer(bouton, noms.retournements[b - 1][sens].nom);
        decrire(bouton, noms.retournements[b - 1][sens].description);
      });
    }
    ligneDuHaut = zone.querySelector(".ligne-du-haut");
    nommer(ligneDuHaut, noms.ligneDuHaut);
    ligneDuHaut.tabIndex = 0;
    numero = zone.querySelector(".numero");
    mettreAJour();
  });

  zone.addEventListener("veltor95:etape", mettreAJour);

  // Les descriptions d'après la position ; après un coup, ce qu'il a changé est dit.
  function mettreAJour() {
    if (!session) return;
    const t = session.textesDuLecteur();
    const descriptions = [t.ligneDuHaut, ...t.paniers];
    const objets = [ligneDuHaut, ...paniers];
    objets.forEach((o, k) => decrire(o, descriptions[k]));
    nommer(numero, t.niveau);
    decrire(boutonDeVitesse, t.vitesse);

    const changements = session.compteDesChangements();
    const avant = textesVus;
    textesVus = descriptions;
    if (changements === changementsVus) return;
    const premier = changementsVus < 0;
    changementsVus = changements;
    if (premier) return;

    // Un coup au clavier : le focus va à ce qu'il a changé ; s'il y était déjà, l'annonce
    // dit son nom et son contenu. Un coup à la souris : l'annonce dit ce qui a changé.
    const cible = session.prendreLaCibleALire();
    if (cible >= 0) {
      const objet = objets[cible];
      if (document.activeElement !== objet) objet.focus({ preventScroll: true });
      else annoncer(`${objet.getAttribute("aria-label")} : ${descriptions[cible]}`);
      return;
    }
    const dits = [];
    objets.forEach((o, k) => {
      if (avant && avant[k] !== descriptions[k])
        dits.push(`${o.getAttribute("aria-label")} : ${descriptions[k]}`);
    });
    if (dits.length > 0) annoncer(dits.join(" "));
  }
})();
