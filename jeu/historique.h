// La seule position gardée pour le retour en arrière (profondeur un).
#pragma once

#include "etat_du_jeu.h"

namespace veltor {

using historique = position_de_jeu;

// Garde la position de l'état dans l'historique.
void memoriser_historique(const etat_du_jeu& etat, historique& h);
// Rend la position gardée à l'état.
void restaurer_historique(const historique& h, etat_du_jeu& etat);

}  // namespace veltor
