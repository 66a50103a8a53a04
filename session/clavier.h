// Les touches du jeu, décidées une fois pour toutes les faces : une touche telle qu'un clavier
// la donne, dans les termes des navigateurs (KeyboardEvent : ce qu'elle produit, `key`, et sa
// place, `code`), devient l'action qu'elle commande.
//
// Les paniers 1, 2, 3 : les touches 1, 2, 3 de la rangée du haut, avec ou sans Maj (le
// chiffre d'un clavier français est en Maj), et celles du pavé numérique. Les retournements :
// les touches sous les chiffres, A Z E (de haut en bas) et Q S D (de gauche à droite) d'un
// clavier français, prises à leur place sur tout clavier quand elle est connue, à leur lettre
// sinon. La liste entière est dans l'aide, page « Le clavier ».
#pragma once

#include <string>

namespace veltor {

enum class action_clavier {
  aucune,
  panier,
  vertical,
  horizontal,
  revenir_en_arriere,
  recommencer,
  sauver,
  ouvrir,
  mode,
  son,
  vitesse,
  aide,
  a_propos,
  quitter,
  indice,
};

struct touche_lue {
  action_clavier action = action_clavier::aucune;
  int panier = 0;  // 1..3 pour les paniers et les retournements
  bool operator==(const touche_lue&) const = default;
};

struct touche {
  // Ce que la touche produit : « a », « & », « 1 », « Backspace », « F1 », « End »,
  // « ArrowDown », « PageDown »... ; vide quand ce n'est rien de cela.
  std::string cle;
  // Sa place : « Digit1 », « KeyQ », « KeyA »... ; « Unidentified » pour une place connue sans
  // nom ici ; vide quand la plateforme ne donne pas les places.
  std::string place;
  bool ctrl = false;
  bool maj = false;
  bool alt = false;   // Alt ou Méta
  bool pave = false;  // la touche vient du pavé numérique
};

touche_lue lire_touche(const touche& t);

// Le chiffre 1..9 de la rangée du haut ou du pavé numérique, avec ou sans Maj ; 0 sinon. Les
// dialogues des parties s'en servent aussi pour leurs six emplacements.
int chiffre_de_la_touche(const touche& t);

}  // namespace veltor
