// La page du jeu : une face de la session, comme la fenêtre Qt (fenetres/Demarage.cpp). Elle
// pose les contrôles aux places que donne la disposition de la session, passe les clics et
// les touches, fait avancer les étapes à chaque trame de l'écran, dessine la vue, joue les
// sons, et ouvre les fenêtres que la session décide.
"use strict";

(() => {
  const legendePrincipale = "VELTOR95  1.0 Pour Windows 95/98/NT";
  // Une étape d'animation reste au moins une trame d'un écran à 60 Hz.
  const trame = 1000 / 60;

  // Les scripts différés de la page sont tous exécutés quand DOMContentLoaded arrive.
  const scriptsLus = new Promise((r) => {
    if (document.readyState === "complete") r();
    else document.addEventListener("DOMContentLoaded", r, { once: true });
  });

  const zone = document.getElementById("veltor95");
  const fenetre = document.getElementById("fenetre");
  const voile = document.getElementById("voile");

  // Les images sont dessinées aux rapports 1 et 2 ; un écran plus fin prend les secondes.
  const rapport = window.devicePixelRatio >= 1.5 ? 2 : 1;
  // Le fond et les images des fenêtres existent aussi en WebP sans perte, plus légères, pour
  // le navigateur qui sait en écrire (donc en lire) ; les mêmes pixels que les PNG.
  const enWebP = new Set(["Image16", "bravo", "fin", "a_propos"]);
  const toileDEssai = document.createElement("canvas");
  toileDEssai.width = toileDEssai.height = 1;
  const litLeWebP = toileDEssai.toDataURL("image/webp").startsWith("data:image/webp");
  // Les petites images (les pièces, les glyphes) sont aussi réunies dans un script par rapport
  // (images/<rapport>/petites.js, en adresses data:, les octets des PNG) : une demande au lieu
  // d'une cinquantaine. Sans lui, chacune est demandée seule.
  let petitesImages = {};
  const cheminDeLImage = (nom) =>
    petitesImages[nom] ??
    `images/${rapport}/${nom}.${litLeWebP && enWebP.has(nom) ? "webp" : "png"}`;
  function chargerLesPetitesImages() {
    return new Promise((resolu) => {
      const script = document.createElement("script");
      script.src = `images/${rapport}/petites.js`;
      script.onload = () => {
        petitesImages = window.veltor95PetitesImages ?? {};
        resolu();
      };
      script.onerror = () => resolu();
      document.head.appendChild(script);
    });
  }

  // Les deux jeux d'images, par numéro de pièce : en mode simplifié (1) « image<v>a », la case
  // vide s'écrivant « Image0a » ; en mode graphique (2) « image<v> ».
  const nomDeLaPiece = (mode, v) => {
    if (mode === 1) return v === 0 ? "Image0a" : `image${v}a`;
    return `image${v}`;
  };
  const nombreDImagesDePieces = 16;

  const outils = [
    { glyphe: "speed_bouton_ouvrir_une_partie", commande: "ouvrir" },
    { glyphe: "speed_bouton_sauver_la_partie_en_cours", commande: "sauver" },
    { glyphe: "speed_bouton_revenir_en_arriere", commande: "coup", coup: "U" },
    { glyphe: "speed_bouton_recommencer_le_niveau_en_cours", commande: "coup", coup: "R" },
    {
      glyphe: "speed_bouton_mode_graphique",
      commande: "coup",
      coup: "M",
      interrupteur: "mode",
    },
    { glyphe: "son_on", commande: "son", interrupteur: "son" },
    { glyphe: "speed_bouton_aide", commande: "aide" },
    { glyphe: "speed_bouton_a_propos", commande: "a_propos" },
    {
      glyphe: "speed_bouton_vitesse_du_jeu",
      commande: "coup",
      coup: "T",
      vitesse: true,
    },
    { glyphe: "speed_bouton_quitter", commande: "quitter" },
  ];
  const autresGlyphes = ["son_off", "speed_bouton_mode_simplifie"];

  // --- Les images ------------------------------------------------------------------------

  function charger(nom) {
    return new Promise((resolu, refuse) => {
      const image = new Image();
      image.onload = () => resolu(image);
      image.onerror = () => refuse(new Error(`image introuvable : ${nom}`));
      image.src = cheminDeLImage(nom);
    });
  }

  // Un glyphe de bouton : la couleur de son pixel en bas à gauche devient transparente, et
  // ses `nombre` images côte à côte (l'active, puis la grisée) sont séparées. Chacune est
  // donnée avec sa taille à l'écran.
  async function glyphe(nom, nombre = 1) {
    const image = await charger(nom);
    const largeur = image.naturalWidth;
    const hauteur = image.naturalHeight;
    const toile = document.createElement("canvas");
    toile.width = largeur;
    toile.height = hauteur;
    const contexte = toile.getContext("2d", { willReadFrequently: true });
    contexte.drawImage(image, 0, 0);
    const pixels = contexte.getImageData(0, 0, largeur, hauteur);
    const d = pixels.data;
    const coin = (hauteur - 1) * largeur * 4;
    const [r, g, b, a] = [d[coin], d[coin + 1], d[coin + 2], d[coin + 3]];
    for (let i = 0; i < d.length; i += 4) {
      if (d[i] === r && d[i + 1] === g && d[i + 2] === b && d[i + 3] === a) d[i + 3] = 0;
    }
    contexte.putImageData(pixels, 0, 0);
    const morceaux = [];
    const l = largeur / nombre;
    for (let k = 0; k < nombre; ++k) {
      const morceau = document.createElement("canvas");
      morceau.width = l;
      morceau.height = hauteur;
      morceau.getContext("2d").drawImage(toile, k * l, 0, l, hauteur, 0, 0, l, hauteur);
      morceaux.push({ url: morceau.toDataURL(), largeur: l / rapport, hauteur: hauteur / rapport });
    }
    return morceaux;
  }

  // --- Les contrôles ---------------------------------------------------------------------

  function element(sorte, classe, r, parent) {
    const e = document.createElement(sorte);
    if (classe) e.className = classe;
    if (r) placer(e, r);
    parent.appendChild(e);
    return e;
  }

  function placer(e, r, retrait = 0) {
    e.style.left = `${r.x + retrait}px`;
    e.style.top = `${r.y + retrait}px`;
    e.style.width = `${r.largeur - 2 * retrait}px`;
    e.style.height = `${r.hauteur - 2 * retrait}px`;
  }

  // Le glyphe d'un bouton et sa légende dessous, centrés ensemble dans le bouton ; les
  // demi-pixels tombent vers zéro, comme la division entière de la fenêtre.
  function poserLeContenu(bouton, r, image, legende = null) {
    const g = { largeur: parseFloat(image.style.width), hauteur: parseFloat(image.style.height) };
    const hauteurDeLaLegende = legende ? legende.offsetHeight : 0;
    const haut = Math.trunc((r.hauteur - g.hauteur - hauteurDeLaLegende) / 2);
    image.style.left = `${Math.trunc((r.largeur - g.largeur) / 2)}px`;
    image.style.top = `${haut}px`;
    if (legende) legende.style.top = `${haut + g.hauteur}px`;
  }

  function imageDeGlyphe(g, parent) {
    const i = element("img", "", null, parent);
    i.alt = "";
    montrerGlyphe(i, g);
    return i;
  }

  function montrerGlyphe(i, g) {
    i.src = g.url;
    i.style.width = `${g.largeur}px`;
    i.style.height = `${g.hauteur}px`;
  }

  let session = null;
  let module = null;
  let dispo = null;
  let fini = false;
  const imagesDesPlaces = []; // les 75 cases des paniers, puis les 5 de la ligne tenue
  const placesDesImages = []; // leur rectangle dans leur conteneur
  const portes = [];
  const retournements = []; // [panier][sens]
  let glyphesDesRetournements = null;
  let numero = null;
  const interrupteurs = {};
  let chiffreDeVitesse = null;
  let glyphes = null;

  function creerLesControles() {
    zone.style.width = `${dispo.largeur}px`;
    zone.style.height = `${dispo.hauteur}px`;

    const fond = element("img", "", dispo.fond, zone);
    fond.src = cheminDeLImage("Image16");
    fond.alt = "";
    fond.setAttribute("aria-label", "Fond du plateau");

    numero = element("div", "numero", dispo.numeroDuNiveau, zone);

    const sens = ["de haut en bas", "de gauche à droite"];
    const lettres = ["V", "H"];
    for (let b = 1; b <= dispo.nombreDePaniers; ++b) {
      const porte = element("div", "porte", dispo.portes[b - 1], zone);
      porte.setAttribute("role", "group");
      porte.setAttribute("aria-label", `Porte du panier ${b}`);
      portes.push(porte);

      const panier = element("div", "panier", dispo.panierDansSaPorte, porte);
      panier.setAttribute("role", "button");
      panier.setAttribute("aria-label", `Panier ${b}`);
      panier.dataset.panier = String(b);
      // Le panier joue à l'appui, comme dans la fenêtre.
      panier.addEventListener("pointerdown", (e) => {
        if (e.button !== 0) return;
        e.preventDefault();
        presser("coup", `P${b}`);
      });
      for (let r = 1; r <= dispo.coteDuPanier; ++r) {
        for (let c = 1; c <= dispo.coteDuPanier; ++c) {
          const rectangle = dispo.casesDuPanier[r - 1][c - 1];
          const image = element("img", "", rectangle, panier);
          image.alt = "";
          imagesDesPlaces.push(image);
          placesDesImages.push(rectangle);
        }
      }

      const boutons = [];
      for (let s = 0; s < 2; ++s) {
        const bouton = element("button", "retournement", dispo.retournementsDansLaPorte[s], porte);
        bouton.type = "button";
        bouton.tabIndex = -1;
        bouton.setAttribute("aria-label", `Retourner le panier ${b} ${sens[s]}`);
        bouton.dataset.coup = `${lettres[s]}${b}`;
        const image = imageDeGlyphe(glyphesDesRetournements[s][0], bouton);
        poserLeContenu(bouton, dispo.retournementsDansLaPorte[s], image);
        bouton.addEventListener("click", () => presser("coup", `${lettres[s]}${b}`));
        boutons.push(bouton);
      }
      retournements.push(boutons);
    }

    const haut = element("div", "ligne-du-haut", dispo.ligneDuHaut, zone);
    haut.setAttribute("role", "group");
    haut.setAttribute("aria-label", "Ligne du haut");
    for (let k = 1; k <= dispo.coteDuPanier; ++k) {
      const rectangle = dispo.casesDuHaut[k - 1];
      const image = element("img", "", rectangle, haut);
      image.alt = "";
      imagesDesPlaces.push(image);
      placesDesImages.push(rectangle);
    }

    const barre = element("div", "barre-d-outils", dispo.barreDOutils, zone);
    barre.setAttribute("role", "toolbar");
    barre.setAttribute("aria-label", "Barre d'outils");
    barre.setAttribute("aria-orientation", "vertical");
    // Les bulles des outils sont celles du jeu, dans l'ordre de la barre.
    const bulles = module.nomsDuLecteur().outils.map((o) => o.nom);
    outils.forEach((o, place) => {
      const bouton = element("button", "", dispo.boutonsDeLaBarre[place], barre);
      bouton.type = "button";
      bouton.tabIndex = -1;
      bouton.title = bulles[place];
      bouton.setAttribute("aria-label", bulles[place]);
      const image = imageDeGlyphe(glyphes[o.glyphe], bouton);
      if (o.interrupteur) {
        bouton.setAttribute("aria-pressed", "false");
        interrupteurs[o.interrupteur] = { bouton, image };
      }
      let legende = null;
      if (o.vitesse) {
        bouton.classList.add("vitesse");
        legende = element("span", "", null, bouton);
        legende.textContent = "6";
        chiffreDeVitesse = legende;
      }
      poserLeContenu(bouton, dispo.boutonsDeLaBarre[place], image, legende);
      bouton.addEventListener("click", () => {
        // « Quitter » ferme la fenêtre : la session pose la question, si la partie dure.
        if (o.commande === "quitter" && session.partieFinie()) return;
        presser(o.commande, o.coup ?? "");
      });
    });
  }

  // --- Les entrées -----------------------------------------------------------------------

  // Les coups joués au clavier sur un panier, ou en arrière, ou de nouveau : ceux dont le
  // lecteur d'écran suit l'effet.
  const suiviAuClavier = /^[PVHUR]/;

  function presser(commande, coup, auClavier = false) {
    if (fini || dialogueOuvert) return;
    session.recevoir(commande, coup, auClavier && commande === "coup" && suiviAuClavier.test(coup));
    faireAvancer(performance.now());
  }

  document.addEventListener("keydown", (e) => {
    if (dialogueOuvert) {
      dialogueOuvert.touche(e);
      return;
    }
    if (fini || !session) return;
    const t = module.lireTouche(
      e.key,
      e.code,
      e.ctrlKey,
      e.shiftKey,
      e.altKey || e.metaKey,
      e.location === KeyboardEvent.DOM_KEY_LOCATION_NUMPAD,
    );
    if (t === null) return;
    e.preventDefault();
    // Une touche tenue enfoncée ne rejoue pas le coup à chaque répétition.
    if (e.repeat) return;
    presser(t.commande, t.coup, true);
  });

  // --- Ce que rend la session ------------------------------------------------------------

  let trameDemandee = 0;
  function reveiller() {
    if (trameDemandee) return;
    trameDemandee = requestAnimationFrame((t) => {
      trameDemandee = 0;
      faireAvancer(t);
    });
  }

  // Les étapes dues sont montrées ; une étape animée attend la trame suivante de l'écran.
  // L'heure donnée à la session est avancée d'une demi-trame : les trames de l'écran
  // arrivent à peine plus tôt ou plus tard que prévu, et une étape montrée à chaque trame
  // reste bien une trame à l'écran.
  function faireAvancer(maintenant) {
    if (fini) return;
    for (;;) {
      while (session.avancer(maintenant + trame / 2)) {
        dessiner(false);
        zone.dispatchEvent(new Event("veltor95:etape"));
        jouerLesSons();
        traiterLesEffets();
        ouvrirLaFenetreDeLaVue();
        if (fini) return;
      }
      // Une fenêtre fermée a pu laisser des étapes.
      if (traiterLesEffets()) continue;
      break;
    }
    if (session.prochaineEcheance() !== null) reveiller();
  }

  let vueDessinee = null;
  function dessiner(tout) {
    const v = session.vue(); // à lire aussitôt : la mémoire du module peut bouger
    const f = dispo.vue;
    const avant = vueDessinee;
    const n = imagesDesPlaces.length;
    for (let p = 0; p < n; ++p) {
      const k = p * f.entiersParPlace;
      const mode = v[k];
      const piece = v[k + 1];
      const retrait = v[k + 2];
      if (!tout && avant[k] === mode && avant[k + 1] === piece && avant[k + 2] === retrait)
        continue;
      const image = imagesDesPlaces[p];
      if (tout || avant[k] !== mode || avant[k + 1] !== piece)
        image.src = cheminDeLImage(nomDeLaPiece(mode, piece));
      if (tout || avant[k + 2] !== retrait) placer(image, placesDesImages[p], retrait);
    }

    const niveau = v[f.numero];
    if (tout || niveau !== avant[f.numero]) {
      numero.textContent = String(niveau);
      numero.setAttribute("aria-label", `Niveau ${niveau}`);
    }
    for (let b = 0; b < portes.length; ++b) {
      portes[b].hidden = v[f.portes + b] === 0;
      for (let s = 0; s < 2; ++s) {
        const actif = v[f.retournements + 2 * b + s] !== 0;
        const bouton = retournements[b][s];
        if (!tout && bouton.disabled === !actif) continue;
        bouton.disabled = !actif;
        montrerGlyphe(bouton.firstChild, glyphesDesRetournements[s][actif ? 0 : 1]);
      }
    }
    const sonCoupe = v[f.sonCoupe] !== 0;
    const modeEnfonce = v[f.modeEnfonce] !== 0;
    montrerInterrupteur(interrupteurs.son, sonCoupe, sonCoupe ? "son_off" : "son_on");
    montrerInterrupteur(
      interrupteurs.mode,
      modeEnfonce,
      modeEnfonce ? "speed_bouton_mode_simplifie" : "speed_bouton_mode_graphique",
    );
    chiffreDeVitesse.textContent = String(v[f.vitesse]);
    vueDessinee = v.slice();
  }

  function montrerInterrupteur(i, enfonce, nomDuGlyphe) {
    const etat = enfonce ? "true" : "false";
    if (i.bouton.getAttribute("aria-pressed") === etat && i.image.dataset.glyphe === nomDuGlyphe)
      return;
    i.bouton.setAttribute("aria-pressed", etat);
    i.image.dataset.glyphe = nomDuGlyphe;
    montrerGlyphe(i.image, glyphes[nomDuGlyphe]);
  }

  const sons = {};
  function jouerLesSons() {
    for (const o of session.prendreLesSons()) {
      let lecteur = sons[o.son];
      if (!lecteur) {
        lecteur = new Audio(`sons/${o.son}`);
        sons[o.son] = lecteur;
      }
      if (o.jouer) {
        lecteur.currentTime = 0;
        // Sans geste du joueur, ou sans sortie de son, le navigateur refuse : le jeu continue
        // en silence.
        lecteur.play().catch(() => {});
      } else {
        lecteur.pause();
        lecteur.currentTime = 0;
      }
    }
  }

  function traiterLesEffets() {
    const effets = session.prendreLesEffets();
    for (const e of effets) {
      switch (e) {
        case "montrer_l_aide":
          window.open("aide/Veltor95.html", "veltor95-aide");
          break;
        case "demander_de_quitter":
          session.dialogueMontre("quitter");
          ouvrirLaQuestionDeQuitter();
          break;
        case "fermer_le_jeu":
          fermerLeJeu();
          break;
        case "ouvrir_sauver":
        case "ouvrir_ouvrir":
        case "ouvrir_a_propos":
          // Les fenêtres des parties (parties.js) et « A propos... » (a_propos.js).
          window.veltor95Fenetres?.[e]?.();
          break;
        case "chercher_un_indice":
          zone.dispatchEvent(new Event("veltor95:indice"));
          break;
        default:
          break;
      }
    }
    return effets.length > 0;
  }

  function fermerLeJeu() {
    fini = true;
    fermerLeDialogue();
    fenetre.hidden = true;
    // Hors de la fenêtre fermée, la page dit que la partie est finie. Le texte vient une fois
    // la ligne posée, pour qu'un lecteur d'écran l'annonce.
    const ligne = document.createElement("p");
    ligne.className = "partie-finie";
    ligne.setAttribute("role", "status");
    ligne.style.cssText =
      "position: absolute; left: 24px; top: 24px; margin: 0; color: #fff; font: 16px var(--sans)";
    fenetre.after(ligne);
    setTimeout(() => {
      ligne.textContent = "La partie est finie. Rechargez la page pour rejouer.";
    }, 0);
  }

  // --- Les fenêtres par-dessus le jeu ----------------------------------------------------

  let dialogueOuvert = null;

  // Une fenêtre du jeu, pas encore posée : sa barre de titre, puis sa zone client de la taille
  // donnée, que `remplir` garnit ; `remplir` rend le contrôle à focaliser à l'ouverture.
  function construireUnDialogue({ legende, largeur, hauteur, outil = false, remplir }) {
    const d = document.createElement("div");
    d.className = outil ? "dialogue outil" : "dialogue";
    d.setAttribute("role", "dialog");
    d.setAttribute("aria-modal", "true");
    d.setAttribute("aria-label", legende);
    const titre = document.createElement("div");
    titre.className = "barre-de-titre";
    titre.setAttribute("aria-hidden", "true");
    titre.textContent = legende;
    d.appendChild(titre);
    const corps = document.createElement("div");
    corps.className = "corps";
    corps.style.width = `${largeur}px`;
    corps.style.height = `${hauteur}px`;
    d.appendChild(corps);
    return { element: d, corps, aFocaliser: remplir(corps) };
  }

  // Une fenêtre posée se mesure : elle est centrée sur le jeu.
  function centrerSurLeJeu(d) {
    const jeu = zone.getBoundingClientRect();
    d.style.left = `${Math.round(jeu.left + (jeu.width - d.offsetWidth) / 2)}px`;
    d.style.top = `${Math.round(jeu.top + (jeu.height - d.offsetHeight) / 2)}px`;
  }

  // Une fenêtre modale, centrée sur le jeu. `touche` reçoit les touches tant qu'elle est
  // ouverte ; `ajuster` la retouche une fois posée (la largeur d'un texte), avant qu'elle
  // soit centrée.
  function ouvrirUnDialogue({ touche, ajuster, ...fenetre }) {
    chargerLesAutresFenetres();
    const { element: d, corps, aFocaliser } = construireUnDialogue(fenetre);
    voile.appendChild(d);
    voile.hidden = false;
    if (ajuster) ajuster(corps);
    centrerSurLeJeu(d);
    dialogueOuvert = { element: d, touche };
    if (aFocaliser) aFocaliser.focus();
  }

  function fermerLeDialogue() {
    if (!dialogueOuvert) return;
    dialogueOuvert.element.remove();
    dialogueOuvert = null;
    voile.hidden = true;
  }

  // Un bouton à image et légende, comme ceux des fenêtres du jeu ; `lettre` est soulignée.
  function boutonAImage(corps, r, nomDeLImage, legende, lettre = -1) {
    const bouton = element("button", "defaut", r, corps);
    bouton.type = "button";
    if (nomDeLImage) {
      // Le glyphe à mi-hauteur, le demi-pixel tombant vers le haut comme sur le bureau.
      const g = glyphes[nomDeLImage];
      imageDeGlyphe(g, bouton).style.marginTop = `${Math.trunc((r.hauteur - g.hauteur) / 2)}px`;
    }
    const texte = element("span", "", null, bouton);
    texte.style.position = "static";
    if (lettre >= 0) {
      // Le trait sous la lettre coupe la légende pour le lecteur d'écran : le nom est donné.
      bouton.setAttribute("aria-label", legende);
      texte.append(legende.slice(0, lettre));
      const u = document.createElement("u");
      u.textContent = legende[lettre];
      texte.append(u, legende.slice(lettre + 1));
    } else {
      texte.textContent = legende;
    }
    return bouton;
  }

  // La fenêtre du niveau suivant ou celle de la fin, quand une étape l'ouvre ; le niveau
  // suivant commence quand le joueur la ferme.
  function ouvrirLaFenetreDeLaVue() {
    if (dialogueOuvert) return;
    const v = session.vue();
    const dialogue = dispo.vue.nomsDesDialogues[v[dispo.vue.dialogue]];
    if (dialogue !== "niveau_suivant" && dialogue !== "fin") return;
    const fermer = () => {
      fermerLeDialogue();
      session.dialogueFerme();
      faireAvancer(performance.now());
    };
    const touche = (e) => {
      if (e.key === "Enter" || e.key === "Escape" || e.key === " ") {
        e.preventDefault();
        if (!e.repeat) fermer();
      }
    };
    if (dialogue === "niveau_suivant") {
      ouvrirUnDialogue({
        legende: session.legendeDuDialogue(),
        largeur: 164,
        hauteur: 132,
        touche,
        remplir: (corps) => {
          const bravo = element("img", "", { x: 0, y: 0, largeur: 164, hauteur: 100 }, corps);
          bravo.src = cheminDeLImage("bravo");
          bravo.alt = "Bravo";
          const ok = boutonAImage(
            corps,
            { x: 0, y: 104, largeur: 164, hauteur: 27 },
            "ok",
            "Niveau suivant",
          );
          ok.addEventListener("click", fermer);
          return ok;
        },
      });
    } else {
      ouvrirUnDialogue({
        legende: "Fin du jeu...",
        largeur: 412,
        hauteur: 238,
        outil: true,
        touche,
        remplir: (corps) => {
          const image = element("img", "", { x: 0, y: 0, largeur: 412, hauteur: 208 }, corps);
          image.src = cheminDeLImage("fin");
          image.alt = "Cadre de boules dorées";
          const texte = element(
            "div",
            "texte-de-fin",
            { x: 102, y: 48, largeur: 224, hauteur: 106 },
            corps,
          );
          texte.textContent =
            "Fin du jeu... Vous avez accompli les 80 niveaux d'VELTOR ! Félicitations !";
          const bouton = boutonAImage(
            corps,
            { x: 0, y: 208, largeur: 412, hauteur: 25 },
            "fermer",
            "Quitter VELTOR",
            0,
          );
          bouton.classList.remove("defaut");
          bouton.addEventListener("click", fermer);
          return bouton;
        },
      });
    }
  }

  // « Voulez-vous quitter ... » : Oui finit la partie ; Non, Échap ou la fermeture reviennent
  // au jeu.
  function ouvrirLaQuestionDeQuitter() {
    const repondre = (oui) => {
      fermerLeDialogue();
      session.repondreAQuitter(oui);
      faireAvancer(performance.now());
    };
    ouvrirUnDialogue({
      legende: "Confirmation",
      largeur: 330,
      hauteur: 86,
      touche: (e) => {
        const cle = e.key.toLowerCase();
        if (e.key === "Escape" || cle === "n") {
          e.preventDefault();
          repondre(false);
        } else if (cle === "o") {
          e.preventDefault();
          repondre(true);
        }
      },
      remplir: (corps) => {
        const texte = element("div", "question", { x: 16, y: 18, largeur: 300, hauteur: 20 }, corps);
        texte.textContent = `Voulez-vous quitter ${legendePrincipale}`;
        const oui = boutonAImage(corps, { x: 82, y: 52, largeur: 75, hauteur: 23 }, null, "Oui", 0);
        const non = boutonAImage(corps, { x: 173, y: 52, largeur: 75, hauteur: 23 }, null, "Non", 0);
        non.classList.remove("defaut");
        oui.addEventListener("click", () => repondre(true));
        non.addEventListener("click", () => repondre(false));
        return oui;
      },
      // La boîte s'élargit à sa question, comme celle du bureau : le texte tient sur sa ligne
      // et les deux boutons restent au milieu.
      ajuster: (corps) => {
        const texte = corps.querySelector(".question");
        texte.style.width = "auto";
        const largeurDuTexte = Math.ceil(texte.getBoundingClientRect().width);
        const largeur = Math.max(330, largeurDuTexte + 32);
        corps.style.width = `${largeur}px`;
        texte.style.width = `${largeurDuTexte}px`;
        const boutons = corps.querySelectorAll("button");
        const gauche = Math.round((largeur - (75 + 16 + 75)) / 2);
        boutons[0].style.left = `${gauche}px`;
        boutons[1].style.left = `${gauche + 75 + 16}px`;
      },
    });
  }

  // --- Le démarrage ----------------------------------------------------------------------

  async function demarrer() {
    const pieces = [];
    for (let v = 0; v < nombreDImagesDePieces; ++v) {
      pieces.push(nomDeLaPiece(1, v), nomDeLaPiece(2, v));
    }
    const nomsDesGlyphes = [
      ...outils.map((o) => o.glyphe),
      ...autresGlyphes,
      "ok",
      "fermer",
    ];
    // Ce que le premier écran montre est chargé avant le premier dessin : une pièce ne manque
    // jamais pendant une animation. Les images et les polices des fenêtres viennent après.
    const moduleCree = creerVeltor95();
    await chargerLesPetitesImages();
    const [m, , listeDeGlyphes, v, h] = await Promise.all([
      moduleCree,
      Promise.all([...pieces, "Image16"].map(charger)),
      Promise.all(nomsDesGlyphes.map((nom) => glyphe(nom))),
      glyphe("bouton_v", 2),
      glyphe("bouton_h", 2),
      document.fonts.load('27px "Liberation Serif"').catch(() => []),
    ]);
    // Les autres scripts de la page (différés comme celui-ci) attendent « veltor95:pret » :
    // tous lus d'abord.
    await scriptsLus;
    module = m;
    glyphes = {};
    nomsDesGlyphes.forEach((nom, k) => (glyphes[nom] = listeDeGlyphes[k][0]));
    glyphesDesRetournements = [v, h];
    dispo = module.disposition();
    session = new module.Session(trame);
    creerLesControles();
    dessiner(true);
    zone.dispatchEvent(new Event("veltor95:pret"));
    zone.dataset.pret = "oui";
    faireAvancer(performance.now());
    chargerLesFenetres();
  }

  // Les images des fenêtres ne sont pas dans le premier chargement. « bravo » est chargée une
  // fois le jeu peint : la fenêtre du niveau suivant s'ouvre dès le premier niveau fini. Les
  // autres (la fin, « A propos... ») et les polices des seuls textes des fenêtres, à
  // l'ouverture de la première fenêtre. Gardées, elles sont montrées aussitôt.
  const imagesDesFenetres = [];
  const garder = (nom) => charger(nom).then((i) => imagesDesFenetres.push(i), () => {});
  function chargerLesFenetres() {
    requestAnimationFrame(() => setTimeout(() => garder("bravo")));
  }
  let autresFenetresChargees = false;
  function chargerLesAutresFenetres() {
    if (autresFenetresChargees) return;
    autresFenetresChargees = true;
    garder("fin");
    garder("a_propos");
    for (const police of ['bold 24px "Liberation Serif"', '13px "Liberation Sans"'])
      document.fonts.load(police).catch(() => []);
  }

  // Ce dont les fenêtres des autres scripts de la page (parties.js, a_propos.js) ont besoin ;
  // l'indice, le lecteur d'écran et l'écran étroit (indice.js, lecteur.js, petit_ecran.js)
  // suivent aussi les événements de la zone du jeu : « veltor95:pret » (la session créée),
  // « veltor95:etape » (une étape montrée), « veltor95:indice » (une recherche demandée).
  window.veltor95Page = {
    get module() {
      return module;
    },
    get session() {
      return session;
    },
    zone,
    voile,
    cheminDeLImage,
    glyphe,
    element,
    boutonAImage,
    construireUnDialogue,
    centrerSurLeJeu,
    ouvrirUnDialogue,
    fermerLeDialogue,
    faireAvancer: () => faireAvancer(performance.now()),
    presser,
  };

  demarrer().catch((e) => console.error(e));
})();
