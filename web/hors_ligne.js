// Le jeu hors ligne : le service (sw.js) garde tout le site à sa première visite ; ensuite le
// jeu se charge et se joue sans réseau, et s'installe comme une application.
"use strict";

if ("serviceWorker" in navigator) {
  navigator.serviceWorker.register("sw.js").catch((e) => {
    // Sans service (page ouverte en fichier, navigateur qui le refuse), le jeu marche en ligne.
    console.warn(`jeu hors ligne indisponible : ${e.message}`);
  });
}
