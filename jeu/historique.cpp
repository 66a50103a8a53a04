// Le retour en arrière d'un coup : une position copiée d'un bloc, sans rien vérifier.
#include "historique.h"

namespace veltor {

void memoriser_historique(const etat_du_jeu& etat, historique& h) {
  h = static_cast<const position_de_jeu&>(etat);
}

void restaurer_historique(const historique& h, etat_du_jeu& etat) {
  static_cast<position_de_jeu&>(etat) = h;
}

}  // namespace veltor
