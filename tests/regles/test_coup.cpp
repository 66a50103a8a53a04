// Le coup du joueur lu et écrit : chaque coup valide fait l'aller et retour, tout le reste est
// refusé.
#include <gtest/gtest.h>

#include <string>

#include "jeu/coup.h"

namespace veltor {
namespace {

TEST(Coup, ChaqueCoupValideFaitLAllerEtRetour) {
  int valides = 0;
  for (char lettre : std::string("PVHURTMSO")) {
    for (std::string suite : {"", "0", "1", "2", "3", "4", "5"}) {
      const std::string texte = lettre + suite;
      const std::optional<coup> c = lire_coup(texte);
      if (!c) continue;
      ++valides;
      EXPECT_EQ(texte_du_coup(*c), texte);
      EXPECT_EQ(static_cast<char>(c->sorte), lettre);
      EXPECT_EQ(c->sur_un_panier(), lettre == 'P' || lettre == 'V' || lettre == 'H') << texte;
    }
  }
  // P, V, H sur trois paniers ; U, R, T, M seuls ; S et O sur six emplacements.
  EXPECT_EQ(valides, 3 * 3 + 4 + 2 * 6);
  EXPECT_EQ(lire_coup("V2"), (coup{sorte_de_coup::retournement_vertical, 2}));
  EXPECT_EQ(lire_coup("O0"), (coup{sorte_de_coup::ouvrir, 0}));
}

TEST(Coup, CeQuiNEstPasUnCoupEstRefuse) {
  for (const char* texte :
       {"", "P", "P0", "P4", "H9", "S6", "O9", "U1", "M0", "X1", "p1", "P1 ", "P12", "1P", "S-"})
    EXPECT_FALSE(lire_coup(texte).has_value()) << '"' << texte << '"';
}

}  // namespace
}  // namespace veltor
