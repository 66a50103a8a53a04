// Le coup du joueur lu et écrit : chaque coup valide fait l'aller et retour, tout le reste est
// refusé.
#include <gtest/gtest.h>

#include <string>

#include "jeu/coup.h"
#include "jeu/niveaux.h"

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

namespace veltor {
namespace {

// Au niveau 1, le panier 3 est caché et aucun retournement n'est permis : un coup sur un
// panier caché l'est, quel qu'il soit ; les coups de la barre et des dialogues ne dépendent
// pas du plan. Au niveau 4, un retournement au moins est offert.
TEST(Coup, LePlanDitSeulQuelsCoupsSontOfferts) {
  const plan_de_niveau& un = table_des_niveaux(1);
  const struct {
    const char* coup;
    std::optional<refus_du_plan> refus;
  } cas[] = {
      {"P1", std::nullopt},
      {"P2", std::nullopt},
      {"P3", refus_du_plan::panier_cache},
      {"V1", refus_du_plan::retournement_desactive},
      {"H2", refus_du_plan::retournement_desactive},
      {"V3", refus_du_plan::panier_cache},
      {"H3", refus_du_plan::panier_cache},
      {"U", std::nullopt},
      {"M", std::nullopt},
      {"S5", std::nullopt},
      {"O0", std::nullopt},
  };
  for (const auto& c : cas) {
    EXPECT_EQ(refus_du_coup(un, *lire_coup(c.coup)), c.refus) << c.coup;
    EXPECT_EQ(coup_offert(un, *lire_coup(c.coup)), !c.refus.has_value()) << c.coup;
  }
  int retournements_offerts = 0;
  for (const char* c : {"V1", "V2", "V3", "H1", "H2", "H3"})
    retournements_offerts += coup_offert(table_des_niveaux(4), *lire_coup(c));
  EXPECT_GT(retournements_offerts, 0);
}

}  // namespace
}  // namespace veltor
