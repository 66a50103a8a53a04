// L'indice et le lecteur d'écran de la page, vus de la session : la demande d'indice mise en
// objet pour le travailleur qui cherche, son résultat rendu à la session, et les textes que le
// lecteur d'écran lit. Appelés par la classe Session de liaison.cpp.
#pragma once

#include <emscripten/val.h>

#include "session/session_de_jeu.h"

namespace veltor::web {

// {plan: [84 octets], ligne: [5 pièces], niveau, numero}, ou null quand rien n'est à chercher.
emscripten::val demande_en_objet(session_de_jeu& s);
// `resultat` : ce que rend le travailleur ({niveau, possible, coups: ["P1", ...], etatsVisites,
// interrompue}), ou null quand la recherche a échoué. Rend {aMontrer, phrase, coupAMarquer
// (texte du coup ou null), dansUneBoite, relance (une demande, ou null)}.
emscripten::val reponse_en_objet(session_de_jeu& s, double numero, const emscripten::val& resultat);
// Ce que le lecteur d'écran dit de la position : {ligneDuHaut, paniers: [3], niveau, vitesse}.
emscripten::val textes_du_lecteur_en_objet(const session_de_jeu& s);

}  // namespace veltor::web
