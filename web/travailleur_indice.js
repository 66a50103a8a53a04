// Le travailleur de l'indice : le solveur seul (coeur/solveur.js et .wasm), chargé une fois ;
// chaque demande de la page reçoit son résultat, ou null quand la recherche a échoué.
"use strict";

importScripts("coeur/solveur.js");
const solveur = creerSolveur({ locateFile: (nom) => `coeur/${nom}` });

onmessage = async (e) => {
  const { plan, ligne, niveau, numero } = e.data;
  let solution = null;
  try {
    solution = (await solveur).resoudre(plan, ligne, niveau);
  } catch {
    solution = null;
  }
  postMessage({ numero, solution });
};
