// La boîte « A propos... » dans la page (fenetres/A_propos.cpp sur le bureau) : l'image du
// jeu en haut, le fond de la fenêtre, puis « Fermer » sur toute la largeur. Elle se ferme par
// « Fermer », Entrée, Échap ou Espace.
"use strict";

(() => {
  const page = window.veltor95Page;
  const fenetres = (window.veltor95Fenetres ??= {});

  fenetres.ouvrir_a_propos = () => {
    const session = page.session;
    session.dialogueMontre("a_propos");
    const fermer = () => {
      page.fermerLeDialogue();
      session.dialogueFerme();
      page.faireAvancer();
    };
    page.ouvrirUnDialogue({
      legende: "VELTOR95  1.0 Pour Windows 95/98/NT",
      largeur: 300,
      hauteur: 306,
      touche: (e) => {
        if (e.key === "Enter" || e.key === "Escape" || e.key === " ") {
          e.preventDefault();
          if (!e.repeat) fermer();
        }
      },
      remplir: (corps) => {
        corps.classList.add("a-propos");
        const image = page.element("img", "", { x: 0, y: 0, largeur: 300, hauteur: 260 }, corps);
        image.src = page.cheminDeLImage("a_propos");
        image.alt = "VELTOR";
        const bouton = page.boutonAImage(
          corps,
          { x: 0, y: 280, largeur: 300, hauteur: 25 },
          "fermer",
          "Fermer",
          0,
        );
        bouton.addEventListener("click", fermer);
        return bouton;
      },
    });
  };
})();
