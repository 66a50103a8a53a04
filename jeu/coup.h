// Un coup du joueur, tel que la console le lit, que le solveur le propose, que l'indice le
// montre et que le clavier le tape : une lettre et un chiffre (P1, V2, H3, S0, O5), ou une
// lettre seule (U, R, T, M). Lu et écrit ici seulement.
#pragma once

#include <optional>

#include <string>
#include <string_view>
#include "jeu/etat_du_jeu.h"

namespace veltor {

enum class sorte_de_coup : char {
  panier = 'P',                   // lever ou poser une ligne, panier 1..3
  retournement_vertical = 'V',    // retourner un panier de haut en bas, 1..3
  retournement_horizontal = 'H',  // retourner un panier de gauche à droite, 1..3
  revenir = 'U',                  // revenir un coup en arrière
  recommencer = 'R',              // recommencer le niveau
  vitesse = 'T',                  // le bouton de vitesse
  mode = 'M',                     // l'interrupteur graphique / simplifié
  sauver = 'S',                   // l'emplacement 0..5 du dialogue de sauvegarde
  ouvrir = 'O',                   // l'emplacement 0..5 du dialogue d'ouverture
};

struct coup {
  sorte_de_coup sorte = sorte_de_coup::panier;
  int chiffre = 0;  // le panier 1..3, l'emplacement 0..5 ; 0 pour U, R, T, M

  // Vrai pour les coups que joue le solveur : un panier ou l'un de ses retournements.
  bool sur_un_panier() const {
    return sorte == sorte_de_coup::panier || sorte == sorte_de_coup::retournement_vertical ||
           sorte == sorte_de_coup::retournement_horizontal;
  }
  friend bool operator==(const coup&, const coup&) = default;
};

// Le sens d'un retournement : de haut en bas pour V, de gauche à droite pour H.
constexpr sens_du_retournement sens_du_coup(const coup& c) {
  return c.sorte == sorte_de_coup::retournement_vertical ? sens_du_retournement::vertical
                                                         : sens_du_retournement::horizontal;
}

// Le coup écrit `texte`, ou rien si ce n'en est pas un (lettre inconnue, chiffre hors de ses
// bornes, caractère en trop).
std::optional<coup> lire_coup(std::string_view texte);

// Son texte : « P1 », « U »... ; lire_coup(texte_du_coup(c)) rend c.
std::string texte_du_coup(const coup& c);

// Ce qui empêche un coup sur un panier d'être joué dans ce plan : le panier caché (sa porte
// l'est), ou le bouton de retournement désactivé. La fenêtre, la console, le clavier et le
// solveur en décident tous ici.
enum class refus_du_plan { panier_cache, retournement_desactive };
// Rien quand le coup est offert ; rien non plus pour les coups qui ne dépendent pas du plan
// (barre d'outils, dialogues des parties).
std::optional<refus_du_plan> refus_du_coup(const plan_de_niveau& plan, const coup& c);
inline bool coup_offert(const plan_de_niveau& plan, const coup& c) {
  return !refus_du_coup(plan, c).has_value();
}

}  // namespace veltor
