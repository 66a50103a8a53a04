// La disposition de la fenêtre principale : la place de chaque contrôle, en points, dans la
// zone client de 592 × 279 ou dans son conteneur. La fenêtre Qt la lit, et toute autre face
// du jeu la lira de même : une seule table, pas de coordonnées recopiées.
#pragma once

#include "jeu/coup.h"
#include "jeu/etat_du_jeu.h"

namespace veltor::disposition {

struct rectangle {
  int x = 0, y = 0, largeur = 0, hauteur = 0;
  friend bool operator==(const rectangle&, const rectangle&) = default;
};

inline constexpr int largeur_de_la_fenetre = 592;
inline constexpr int hauteur_de_la_fenetre = 279;
inline constexpr int cote_d_une_case = 28;

// Dans la fenêtre : le fond de pierre, le numéro du niveau, la ligne tenue au-dessus des
// paniers, la barre d'outils à droite.
inline constexpr rectangle fond{0, 0, 500, 280};
inline constexpr rectangle numero_du_niveau{224, 10, 45, 29};
inline constexpr rectangle ligne_du_haut{171, 44, 157, 39};
inline constexpr rectangle barre_d_outils{501, 0, 91, 279};

// La porte du panier b (1..3), dans la fenêtre : le panier et ses deux boutons de
// retournement y sont posés.
constexpr rectangle porte(int b) { return {8 + 164 * (b - 1), 88, 156, 185}; }
inline constexpr rectangle panier_dans_sa_porte{4, 4, 147, 147};
constexpr rectangle retournement_dans_sa_porte(sens_du_retournement sens) {
  return {sens == sens_du_retournement::vertical ? 4 : 78, 154, 72, 26};
}

// Une case (rangée, colonne de 1 à 5) dans son panier, et la case k de la ligne tenue dans
// celle-ci.
constexpr rectangle case_dans_son_panier(int rangee, int colonne) {
  return {3 + cote_d_une_case * (colonne - 1), 2 + cote_d_une_case * (rangee - 1), cote_d_une_case,
          cote_d_une_case};
}
constexpr rectangle case_dans_la_ligne_du_haut(int k) {
  return {8 + cote_d_une_case * (k - 1), 5, cote_d_une_case, cote_d_une_case};
}

// Le bouton à la place p (0..9) de la barre, dans la barre : deux colonnes de cinq, rangées
// ligne par ligne.
inline constexpr int places_de_la_barre = 10;
constexpr rectangle bouton_de_la_barre(int place) {
  return {place % 2 == 0 ? 5 : 45, 4 + 54 * (place / 2), 41, 55};
}
// Les dix boutons de la barre, chacun à sa place.
enum class outil : int {
  ouvrir,
  sauver,
  revenir,
  recommencer,
  mode,
  son,
  aide,
  a_propos,
  vitesse,
  quitter,
};
constexpr rectangle bouton_de_la_barre(outil o) { return bouton_de_la_barre(static_cast<int>(o)); }

// Le contrôle d'un coup sur un panier, dans la fenêtre : le panier, ou son bouton de
// retournement ; un rectangle vide pour les autres coups.
rectangle controle_du_coup(const coup& c);

}  // namespace veltor::disposition
