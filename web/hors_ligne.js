// Le jeu hors ligne : le service (sw.js) garde tout le site à sa première visite ; ensuite le
// jeu se charge et se joue sans réseau, et s'installe comme une application.
"use strict";

// Le service est inscrit la page chargée : ce qu'il garde ne dispute pas le réseau au premier
// chargement.
function inscrireLeService() {
  navigator.serviceWorker.register("sw.js").catch((e) => {
    // Sans service (page ouverte en fichier, navigateur qui le refuse), le jeu marche en ligne.
    console.warn(`jeu hors ligne indisponible : ${e.message}`);
  });
}
if ("serviceWorker" in navigator) {
  if (document.readyState === "complete") inscrireLeService();
  else window.addEventListener("load", inscrireLeService, { once: true });
}
