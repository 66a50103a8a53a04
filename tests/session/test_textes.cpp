// Les textes de la session, tels qu'un lecteur d'écran les dit : les paniers rangée par rangée,
// les couleurs, les emplacements des parties et la phrase de l'indice.
#include <gtest/gtest.h>

#include "jeu/coup.h"
#include "session/textes.h"

namespace veltor::textes {
namespace {

// cellule takes basket, row and column counted from 1; rows with nothing in them shrink to "Rangée
// N vide."
TEST(Textes, DescriptionsEnToutesLettres) {
  etat_du_jeu e;
  e.cellule(1, 2, 3) = 9;
  e.cellule(1, 4, 1) = 15;
  e.cellule(1, 5, 5) = 14;
  EXPECT_EQ(description_du_panier(e, 1),
            "Rangée 1 vide. Rangée 2 : vide, vide, orange doré, vide, vide. "
            "Rangée 3 vide. Rangée 4 : orange, vide, vide, vide, vide. "
            "Rangée 5 : vide, vide, vide, vide, vieux rose.");
  // A wholly empty basket reads as a single "Vide." rather than five empty rows.
  EXPECT_EQ(description_du_panier(e, 2), "Vide.");
  EXPECT_EQ(description_de_la_ligne_du_haut(e), "Vide.");
  e.ligne_du_haut[0] = 1;
  // The display mode picks the colour names: piece 1 reads "argent" in mode 1.
  e.mode_affichage = 1;
  EXPECT_EQ(description_de_la_ligne_du_haut(e), "argent, vide, vide, vide, vide.");
  // The same piece 7 has a different name in modes 1 and 2.
  EXPECT_EQ(nom_de_la_couleur(1, 7), "bleu canard");
  EXPECT_EQ(nom_de_la_couleur(2, 7), "blanc");
  // The slot index starts at 0 but is spoken from 1, and the level text "0" reads as empty.
  EXPECT_EQ(nom_de_l_emplacement(0, "0"), "Emplacement 1 : vide");
  EXPECT_EQ(nom_de_l_emplacement(5, "42"), "Emplacement 6 : niveau 42");
}

TEST(Textes, LaPhraseDeLIndice) {
  solveur::solution s;
  // A default solution is not possible, which gives the dead-end sentence.
  EXPECT_EQ(phrase_de_l_indice(s),
            "Ce niveau ne peut plus être fini d'ici : revenez un coup en arrière ou "
            "recommencez-le.");
  s.possible = true;
  EXPECT_EQ(phrase_de_l_indice(s), "Le niveau est fini.");
  s.coups = {*lire_coup("P2")};
  EXPECT_EQ(phrase_de_l_indice(s), "Indice : le panier 2 ; ce coup finit le niveau.");
  // Only the first move is named, while the count is the whole length, here 3.
  s.coups = {*lire_coup("V1"), *lire_coup("P3"), *lire_coup("P1")};
  EXPECT_EQ(phrase_de_l_indice(s),
            "Indice : retourner le panier 1 de haut en bas ; le niveau peut être fini en 3 coups.");
  // H reads as left to right where V reads as top to bottom.
  s.coups.front() = *lire_coup("H3");
  EXPECT_EQ(phrase_de_l_indice(s),
            "Indice : retourner le panier 3 de gauche à droite ; le niveau peut être fini en 3 "
            "coups.");
}

}  // namespace
}  // namespace veltor::textes
