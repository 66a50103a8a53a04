// Sur un écran étroit (un téléphone), la fenêtre du jeu prend la largeur de l'écran. Quand un
// rapport entier de pixels de l'écran par pixel du jeu la remplit presque, il est préféré :
// les images, agrandies au plus proche, restent nettes. Sinon la fenêtre est mise à la largeur
// exacte.
"use strict";

(() => {
  const fenetre = document.getElementById("fenetre");
  const marge = 24; // la place de la fenêtre dans la page, quand elle tient
  // Un rapport entier est pris s'il laisse au plus un quart de la largeur vide.
  const remplissageMinimal = 0.75;

  function echelle(disponible, largeur, finesse) {
    const juste = disponible / largeur;
    const pixels = juste * finesse; // pixels de l'écran par pixel du jeu
    if (pixels >= 1) {
      const entier = Math.floor(pixels);
      if (entier / pixels >= remplissageMinimal) return entier / finesse;
    }
    return juste;
  }

  function ajuster() {
    const largeur = fenetre.offsetWidth;
    if (largeur === 0) return;
    const disponible = document.documentElement.clientWidth;
    const etroit = disponible < largeur + 2 * marge;
    document.body.classList.toggle("ecran-etroit", etroit);
    const s = etroit ? echelle(disponible, largeur, window.devicePixelRatio || 1) : 1;
    document.documentElement.style.setProperty("--echelle", String(s));
    window.veltor95Page.echelle = s;
  }

  window.addEventListener("resize", ajuster);
  window.veltor95Page.zone.addEventListener("veltor95:pret", ajuster);
  ajuster();
})();
