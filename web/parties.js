// Les parties sauvegardées dans la page : les fenêtres « Sauver la partie en cours... » et
// « Ouvrir une partie... » (fenetres/fenetre_des_emplacements.cpp sur le bureau), six
// disquettes légendées du niveau de leur emplacement au-dessus de « Fermer », et la boîte qui
// montre leurs erreurs ; hors de la fenêtre du jeu, les boutons « Exporter » et « Importer »
// du fichier VELTOR.CFG. Le fichier, ses erreurs et ce que fait un clic sont ceux du jeu
// (web/liaison_parties.cpp) ; ce script les montre, et garde le fichier dans la base de la
// page.
"use strict";

(() => {
  const page = window.veltor95Page;
  const fenetres = (window.veltor95Fenetres ??= {});

  // --- Le fichier dans la base de la page ------------------------------------------------

  // Les 570 octets de VELTOR.CFG, un Uint8Array sous une seule clé d'un seul magasin de la
  // base IndexedDB « VELTOR95 ». Une transaction d'écriture sur le magasin attend que les
  // autres, de tous les onglets, soient finies, et aucune ne passe pendant qu'elle dure : le
  // fichier lu au début d'une sauvegarde est celui qu'elle remplace.
  const nomDeLaBase = "VELTOR95";
  const nomDuMagasin = "fichiers";
  const cleDuFichier = "VELTOR.CFG";
  // L'ancienne place du fichier, en hexadécimal dans le stockage local : reprise une fois,
  // à la création de la base.
  const ancienneCle = "VELTOR95/VELTOR.CFG";
  const tailleDuFichier = 570;

  // Les octets de l'ancien fichier, lus jusqu'au premier caractère qui n'est pas une paire
  // de chiffres hexadécimaux, comme un fichier coupé là ; null s'il n'y en a pas.
  function lireLAncienFichier() {
    let texte = null;
    try {
      texte = globalThis.localStorage.getItem(ancienneCle);
    } catch {
      return null;
    }
    if (texte === null) return null;
    const octets = [];
    while (octets.length < tailleDuFichier && 2 * octets.length + 2 <= texte.length) {
      const paire = texte.substr(2 * octets.length, 2);
      if (!/^[0-9a-fA-F]{2}$/.test(paire)) break;
      octets.push(parseInt(paire, 16));
    }
    return new Uint8Array(octets);
  }

  // La base, ouverte une fois et gardée ; rouverte si le navigateur l'a fermée (données du
  // site effacées).
  let baseOuverte = null;
  function ouvrirLaBase() {
    baseOuverte ??= new Promise((resolu, refuse) => {
      let reprise = false;
      const demande = globalThis.indexedDB.open(nomDeLaBase, 1);
      demande.onupgradeneeded = () => {
        const magasin = demande.result.createObjectStore(nomDuMagasin);
        const ancien = lireLAncienFichier();
        if (ancien) {
          magasin.put(ancien, cleDuFichier);
          reprise = true;
        }
      };
      demande.onsuccess = () => {
        const base = demande.result;
        base.onclose = () => (baseOuverte = null);
        base.onversionchange = () => {
          base.close();
          baseOuverte = null;
        };
        // Repris et écrit dans la base : l'ancienne clé n'a plus de raison d'être.
        if (reprise) {
          try {
            globalThis.localStorage.removeItem(ancienneCle);
          } catch {}
        }
        resolu(base);
      };
      demande.onerror = () => refuse(demande.error);
    }).catch((e) => {
      baseOuverte = null;
      throw e;
    });
    return baseOuverte;
  }

  // Ce qu'un échec de la base devient : « plein » quand elle n'a plus de place, « refuse »
  // pour tout le reste.
  const echecDe = (e) => (e?.name === "QuotaExceededError" ? "plein" : "refuse");

  // Le fichier tel qu'il est lu : ses octets, null quand rien n'est enregistré.
  const octetsLus = (valeur) => {
    if (valeur === undefined) return null;
    if (valeur instanceof Uint8Array) return valeur;
    if (valeur instanceof ArrayBuffer) return new Uint8Array(valeur);
    return new Uint8Array(0);
  };

  // Une transaction sur le fichier : il est lu, puis `travail(lu)` est appelé aussitôt, dans
  // le rappel de la lecture, avec ses octets (null sans fichier, undefined quand la base ne
  // se laisse pas lire) ; les octets qu'il rend, s'il en rend, sont écrits dans la même
  // transaction. Le résultat : null quand la transaction a abouti, sinon « plein » ou
  // « refuse ». `travail` est appelé une fois, quoi qu'il arrive.
  async function dansLaBase(mode, travail) {
    let base;
    try {
      base = await ouvrirLaBase();
    } catch (e) {
      travail(undefined);
      return echecDe(e);
    }
    return new Promise((resolu) => {
      let echec = null;
      let lu = false;
      let transaction;
      let lecture;
      try {
        transaction = base.transaction(nomDuMagasin, mode);
        lecture = transaction.objectStore(nomDuMagasin).get(cleDuFichier);
      } catch (e) {
        if (e?.name === "InvalidStateError") baseOuverte = null;
        travail(undefined);
        resolu(echecDe(e));
        return;
      }
      transaction.oncomplete = () => resolu(echec);
      transaction.onabort = () => {
        // Finie avant la lecture (la base fermée entre-temps) : rien n'a pu être lu.
        if (!lu) travail(undefined);
        resolu(echec ?? echecDe(transaction.error));
      };
      lecture.onsuccess = () => {
        lu = true;
        const aEcrire = travail(octetsLus(lecture.result));
        if (!aEcrire) return;
        try {
          transaction.objectStore(nomDuMagasin).put(aEcrire, cleDuFichier);
        } catch (e) {
          echec = echecDe(e);
          transaction.abort();
        }
      };
      lecture.onerror = (e) => {
        e.preventDefault();
        lu = true;
        echec = echecDe(lecture.error);
        travail(undefined);
        transaction.abort();
      };
    });
  }

  const legendes = { sauver: "Sauver la partie en cours...", ouvrir: "Ouvrir une partie..." };
  // La disquette verte du bouton « Enregistrer », la jaune de « Ouvrir un niveau ».
  const disquettes = {};
  const disquettesPretes = Promise.all([
    page.glyphe("disquette_verte"),
    page.glyphe("disquette_jaune"),
  ]).then(([verte, jaune]) => {
    disquettes.sauver = verte[0];
    disquettes.ouvrir = jaune[0];
  });

  // --- Les fenêtres empilées -------------------------------------------------------------

  // Les fenêtres de ce script, la plus haute en dernier. La première passe par la page : elle
  // bloque le jeu et reçoit les touches, qu'elle donne à la plus haute. Une boîte d'erreur se
  // pose par-dessus, sur un voile qui bloque la fenêtre de dessous.
  const pile = [];

  function ouvrirFenetre({ legende, largeur, hauteur, outil = false, remplir, touche }) {
    const f = { touche, element: null, voile: null, focusAvant: document.activeElement };
    if (pile.length === 0) {
      pile.push(f);
      page.ouvrirUnDialogue({
        legende,
        largeur,
        hauteur,
        outil,
        remplir,
        touche: (e) => pile[pile.length - 1]?.touche(e),
      });
      f.element = page.voile.lastElementChild;
      return f;
    }
    f.voile = document.createElement("div");
    f.voile.style.cssText = "position: fixed; inset: 0";
    page.voile.appendChild(f.voile);
    const { element: d, aFocaliser } = page.construireUnDialogue({
      legende,
      largeur,
      hauteur,
      outil,
      remplir,
    });
    page.voile.appendChild(d);
    page.centrerSurLeJeu(d);
    f.element = d;
    pile.push(f);
    if (aFocaliser) aFocaliser.focus();
    return f;
  }

  function fermerFenetre(f) {
    const i = pile.indexOf(f);
    if (i < 0) return;
    if (i === 0) {
      pile.length = 0;
      page.fermerLeDialogue();
      return;
    }
    for (const g of pile.splice(i)) {
      g.element.remove();
      g.voile.remove();
    }
    if (f.focusAvant?.isConnected) f.focusAvant.focus();
  }

  // La boîte d'erreur du jeu : titre « VELTOR95 », l'icône d'erreur, le texte, « OK », qui
  // est aussi le bouton d'Entrée et d'Échap.
  const policeDeLaBoite = '12px "Liberation Sans", Arial, sans-serif';
  function boiteDErreur(texte, apres = () => {}) {
    const mesure = document.createElement("canvas").getContext("2d");
    mesure.font = policeDeLaBoite;
    const largeurDuTexte = Math.ceil(mesure.measureText(texte).width);
    const largeur = Math.max(64 + largeurDuTexte + 24, 180);
    const hauteur = 92;
    let boite = null;
    const fermer = () => {
      fermerFenetre(boite);
      apres();
    };
    boite = ouvrirFenetre({
      legende: "VELTOR95",
      largeur,
      hauteur,
      touche: (e) => {
        if (e.key === "Enter" || e.key === "Escape" || e.key === " ") {
          e.preventDefault();
          if (!e.repeat) fermer();
        }
      },
      remplir: (corps) => {
        const icone = page.element(
          "div",
          "icone-d-erreur",
          { x: 16, y: 14, largeur: 32, hauteur: 32 },
          corps,
        );
        icone.setAttribute("aria-hidden", "true");
        const message = page.element(
          "div",
          "texte-d-erreur",
          { x: 64, y: 22, largeur: largeurDuTexte + 8, hauteur: 18 },
          corps,
        );
        message.setAttribute("role", "alert");
        message.textContent = texte;
        const ok = page.boutonAImage(
          corps,
          { x: Math.trunc((largeur - 75) / 2), y: hauteur - 23 - 10, largeur: 75, hauteur: 23 },
          null,
          "OK",
        );
        ok.classList.add("ok-de-l-erreur");
        ok.addEventListener("click", fermer);
        return ok;
      },
    });
  }

  // --- Les deux fenêtres des emplacements ------------------------------------------------

  // Chacune garde sa copie des emplacements d'une montrée à l'autre, comme sur le bureau.
  const dialogues = {};
  const numpad = 3; // KeyboardEvent.DOM_KEY_LOCATION_NUMPAD

  // La fenêtre s'ouvre une fois le fichier lu : la session est bloquée dès la demande.
  async function ouvrirLesEmplacements(sorte) {
    const session = page.session;
    const m = page.module;
    dialogues[sorte] ??= new m.DialogueDesParties(sorte === "sauver");
    const logique = dialogues[sorte];
    session.dialogueMontre(sorte);

    // À chaque montrée : le fichier relu, puis les légendes et l'état des boutons ; une
    // erreur est montrée et les boutons gardent ce qu'ils montraient.
    let erreurALaMontree = "";
    await dansLaBase("readonly", (lu) => {
      erreurALaMontree = logique.montrer(lu);
    });

    const boutons = [];
    let fenetre = null;
    // Pendant qu'un clic lit ou écrit le fichier, la fenêtre attend sa fin.
    let occupee = false;
    const fermer = () => {
      if (occupee) return;
      fermerFenetre(fenetre);
      session.dialogueFerme();
      page.faireAvancer();
    };
    const cliquer = async (k) => {
      if (occupee) return;
      occupee = true;
      fenetre.element.setAttribute("aria-busy", "true");
      // Sauver : le fichier relu, fusionné et écrit dans une seule transaction. Ouvrir :
      // l'état est rendu, et ses étapes attendent dans la session que la fenêtre se ferme
      // pour être montrées.
      let erreur = "";
      const echec = await dansLaBase(sorte === "sauver" ? "readwrite" : "readonly", (lu) => {
        const r = logique.cliquer(k, session.sessionDeJeu(), lu);
        erreur = r.erreur;
        return r.octets;
      });
      if (!erreur && echec && sorte === "sauver") erreur = m.texteDeLEcritureRefusee(echec);
      occupee = false;
      fenetre.element.removeAttribute("aria-busy");
      if (erreur) boiteDErreur(erreur);
      else fermer();
    };
    fenetre = ouvrirFenetre({
      legende: legendes[sorte],
      largeur: 296,
      hauteur: 78,
      outil: true,
      touche: (e) => {
        // Les chiffres 1..6 cliquent leur emplacement ; Échap ne ferme pas la fenêtre.
        const k = m.chiffreDeLaTouche(
          e.key,
          e.code,
          e.ctrlKey,
          e.shiftKey,
          e.altKey || e.metaKey,
          e.location === numpad,
        );
        if (k >= 1 && k <= 6) {
          e.preventDefault();
          if (!e.repeat && !boutons[k - 1].disabled) cliquer(k - 1);
        } else if (e.key === "Escape") {
          e.preventDefault();
        }
      },
      remplir: (corps) => {
        for (let k = 0; k < 6; ++k) {
          // Chaque bouton chevauche son voisin de gauche d'un pixel.
          const bouton = page.element(
            "button",
            "emplacement",
            { x: 49 * k, y: 0, largeur: 50, hauteur: 50 },
            corps,
          );
          bouton.type = "button";
          bouton.tabIndex = -1;
          bouton.dataset.emplacement = String(k + 1);
          bouton.setAttribute("aria-description", `Touche ${k + 1}.`);
          const image = document.createElement("img");
          image.alt = "";
          // Chargées au démarrage ; une fenêtre ouverte plus tôt les reçoit à leur arrivée.
          disquettesPretes.then(() => {
            const g = disquettes[sorte];
            image.src = g.url;
            image.style.width = `${g.largeur}px`;
            image.style.height = `${g.hauteur}px`;
          });
          const texte = document.createElement("span");
          bouton.append(image, texte);
          bouton.addEventListener("click", () => cliquer(k));
          boutons.push(bouton);
        }
        const fermerLaFenetre = page.boutonAImage(
          corps,
          { x: 0, y: 49, largeur: 295, hauteur: 25 },
          "fermer",
          "Fermer",
          0,
        );
        fermerLaFenetre.classList.add("fermer-les-emplacements");
        fermerLaFenetre.addEventListener("click", fermer);
        return fermerLaFenetre;
      },
    });

    for (let k = 0; k < 6; ++k) {
      const legende = logique.legende(k);
      boutons[k].lastChild.textContent = legende;
      boutons[k].disabled = !logique.actif(k);
      boutons[k].setAttribute("aria-label", m.nomDeLEmplacement(k, legende));
    }
    if (erreurALaMontree) boiteDErreur(erreurALaMontree);
  }

  fenetres.ouvrir_sauver = () => ouvrirLesEmplacements("sauver");
  fenetres.ouvrir_ouvrir = () => ouvrirLesEmplacements("ouvrir");

  // --- Exporter, Importer ----------------------------------------------------------------

  // Hors de la fenêtre du jeu, sous elle. Sous une fenêtre ouverte, le voile les couvre.
  const outils = document.getElementById("parties-de-la-page");
  const exporter = document.getElementById("exporter");
  const importer = document.getElementById("importer");
  const choix = document.getElementById("fichier-a-importer");

  function poserLesOutils() {
    const f = document.getElementById("fenetre").getBoundingClientRect();
    outils.style.left = `${Math.round(f.left + window.scrollX)}px`;
    outils.style.top = `${Math.round(f.bottom + window.scrollY + 12)}px`;
    outils.hidden = false;
  }

  // Les erreurs de l'export et de l'import viennent sur la page comme celles des fenêtres.
  const enAttente = () => !page.module || page.voile.hidden === false;

  exporter.addEventListener("click", async () => {
    if (enAttente()) return;
    let lu = null;
    await dansLaBase("readonly", (octets) => {
      lu = page.module.lireLeFichierDesParties(octets);
    });
    const { erreur, octets } = lu;
    if (erreur) {
      boiteDErreur(erreur);
      return;
    }
    const lien = document.createElement("a");
    lien.href = URL.createObjectURL(new Blob([octets], { type: "application/octet-stream" }));
    lien.download = "VELTOR.CFG";
    document.body.appendChild(lien);
    lien.click();
    lien.remove();
    setTimeout(() => URL.revokeObjectURL(lien.href), 0);
  });

  importer.addEventListener("click", () => {
    if (enAttente()) return;
    choix.value = "";
    choix.click();
  });

  choix.addEventListener("change", async () => {
    const fichier = choix.files?.[0];
    if (!fichier) return;
    // Seuls les 570 premiers octets comptent, comme à la lecture du fichier.
    const lus = new Uint8Array(await fichier.slice(0, tailleDuFichier).arrayBuffer());
    const { erreur, octets } = page.module.importerLeFichierDesParties(lus);
    if (erreur) {
      boiteDErreur(erreur);
      return;
    }
    const echec = await dansLaBase("readwrite", () => octets);
    if (echec) boiteDErreur(page.module.texteDeLEcritureRefusee(echec));
  });

  const attendreLeJeu = new MutationObserver(() => {
    if (page.zone.dataset.pret !== "oui") return;
    attendreLeJeu.disconnect();
    disquettesPretes.then(poserLesOutils);
  });
  attendreLeJeu.observe(page.zone, { attributes: true, attributeFilter: ["data-pret"] });
  window.addEventListener("resize", () => {
    if (!outils.hidden) poserLesOutils();
  });
})();
