// La fenêtre et la console jouent les mêmes coups : même état, mêmes requêtes dans le même
// ordre, que les coups soient des appuis de souris sur la fenêtre ou des coups de la console.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QTest>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "fenetres/Demarage.h"
#include "fenetres/Suivant.h"
#include "jeu/regles.h"
#include "jeu/requetes_sans_fenetre.h"
#include "outils/console/console.h"
#include "outils_de_test.h"

using namespace std::chrono_literals;

namespace {

struct partie_jouee {
  std::vector<std::string> lignes;
  veltor::plan_de_niveau plan;
  int niveau;
  int ligne_prise;
};

std::vector<veltor::coup> lire_les_coups(const std::string& texte) {
  std::vector<veltor::coup> coups;
  std::istringstream flux(texte);
  for (std::string mot; flux >> mot;) {
    const auto c = veltor::lire_coup(mot);
    EXPECT_TRUE(c.has_value()) << mot;
    if (c) coups.push_back(*c);
  }
  return coups;
}

// La console elle-même : ses coups passent par sa propre répartition, avec ses refus.
partie_jouee jouer_dans_la_console(int niveau, const std::string& coups) {
  veltor::console::partie p(niveau, std::filesystem::temp_directory_path());
  for (const auto& c : lire_les_coups(coups)) {
    const auto refus = p.jouer(c);
    EXPECT_FALSE(refus.has_value()) << veltor::texte_du_coup(c) << " : " << refus.value_or("");
  }
  return {p.trace(), p.etat().plan, p.etat().numero_niveau, p.etat().ligne_prise};
}

// La fenêtre, jouée comme par un joueur : appuis sur les paniers, clics sur les boutons.
partie_jouee jouer_dans_la_fenetre(int niveau, const std::string& coups) {
  Tfenetre_principale fenetre(std::filesystem::temp_directory_path(), 0ns);
  Tfenetre_suivant suivant(&fenetre);
  fenetre.definir_fenetres(&suivant, nullptr, nullptr, nullptr);
  fenetre.show();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(&fenetre));
  // Le niveau commence avant la trace, comme dans la console.
  fenetre.commencer_niveau(niveau);
  veltor::requetes_muettes muettes;
  veltor::requetes_enregistrees trace(fenetre.etat(), muettes);
  fenetre.definir_observateur(&trace);
  veltor::essais::fermeur_de_modales fermeur;
  auto bouton = [&](const QString& nom) { return fenetre.findChild<QAbstractButton*>(nom); };
  for (const auto& coup : lire_les_coups(coups)) {
    trace.noter("coup " + veltor::texte_du_coup(coup));
    const int b = coup.chiffre;
    using veltor::sorte_de_coup;
    switch (coup.sorte) {
      case sorte_de_coup::panier:
        veltor::essais::appuyer(fenetre.findChild<QWidget*>(QStringLiteral("panier%1").arg(b - 1)));
        break;
      case sorte_de_coup::retournement_vertical:
        bouton(QStringLiteral("bouton_v%1").arg(b))->click();
        break;
      case sorte_de_coup::retournement_horizontal:
        bouton(QStringLiteral("bouton_h%1").arg(b))->click();
        break;
      case sorte_de_coup::revenir:
        bouton(QStringLiteral("speed_bouton_revenir_en_arriere"))->click();
        break;
      case sorte_de_coup::recommencer:
        bouton(QStringLiteral("speed_bouton_recommencer_le_niveau_en_cours"))->click();
        break;
      default:
        ADD_FAILURE() << "coup sans bouton dans ce test : " << veltor::texte_du_coup(coup);
    }
  }
  fenetre.definir_observateur(nullptr);
  return {trace.lignes(), fenetre.etat().plan, fenetre.etat().numero_niveau,
          fenetre.etat().ligne_prise};
}

struct cas {
  const char* nom;
  int niveau;
  const char* coups;
};

void PrintTo(const cas& c, std::ostream* sortie) { *sortie << c.nom; }

class MemeTrace : public testing::TestWithParam<cas> {};

TEST_P(MemeTrace, LaFenetreFaitLesMemesRequetesQueLaConsole) {
  const auto console = jouer_dans_la_console(GetParam().niveau, GetParam().coups);
  const auto fenetre = jouer_dans_la_fenetre(GetParam().niveau, GetParam().coups);
  EXPECT_EQ(fenetre.lignes, console.lignes);
  EXPECT_EQ(fenetre.plan, console.plan);
  EXPECT_EQ(fenetre.niveau, console.niveau);
  EXPECT_EQ(fenetre.ligne_prise, console.ligne_prise);
  EXPECT_GT(console.lignes.size(), 3U);
}

INSTANTIATE_TEST_SUITE_P(
    Parties, MemeTrace,
    testing::Values(
        // Le niveau 1 fini : deux effacements en cascade, la fenêtre suivante, le niveau 2.
        cas{"niveau1_fini_en_cascade", 1, "P1 P2 P1"},
        // Un retournement vertical qui efface, puis la pose qui termine le niveau.
        cas{"niveau4_retournement", 4, "P2 V2 P2"},
        // Un retournement horizontal, un retour en arrière, puis la fin du niveau.
        cas{"niveau10_horizontal", 10, "P1 P2 P3 H2 U H2 P2"},
        // Clics sans effet, recommencer, retour en arrière après une levée.
        cas{"niveau2_recommencer", 2, "V1 P3 P1 R P2 U P1 P1"}),
    [](const testing::TestParamInfo<cas>& info) { return std::string(info.param.nom); });

}  // namespace
