// L'indice de la console : au début de chaque niveau il redit le solveur, et depuis des
// positions tirées au hasard (ligne tenue ou non, niveau encore faisable ou perdu) il
// redit une recherche en largeur toute simple faite ici.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <string>
#include <unordered_set>
#include <vector>

#include "jeu/niveaux.h"
#include "outils/console/console.h"
#include "outils/solveur/simulation.h"
#include "outils/solveur/solveur.h"

namespace veltor {
namespace {

using namespace veltor::solveur;
using solveur::coup;  // le coup de la simulation, pas celui de la console

std::string indice(const std::vector<std::string>& arguments) {
  std::ostringstream sortie, erreurs;
  EXPECT_EQ(console::executer(arguments, sortie, erreurs), console::sortie_reussie)
      << erreurs.str();
  return sortie.str();
}

std::string ligne_attendue(bool possible, std::size_t longueur, const std::string& premier) {
  if (!possible) return "indice : impossible\n";
  return "indice : " + std::to_string(longueur) + " coups : " + premier + "\n";
}

TEST(Indice, AuDebutDeChaqueNiveauLePremierCoupDuSolveur) {
  for (int n = 1; n <= nombre_de_niveaux; ++n) {
    SCOPED_TRACE(testing::Message() << "niveau " << n);
    const solution s = resoudre(n);
    ASSERT_TRUE(s.possible);
    EXPECT_EQ(indice({"--indice", std::to_string(n)}),
              ligne_attendue(true, s.coups.size(), texte_du_coup(s.coups.front())));
  }
}

// Tous les coups essayés dans l'ordre, positions entières dans un ensemble : la première
// fin trouvée est la première des plus courtes. Rend sa longueur et son premier coup.
struct fin_la_plus_courte {
  bool possible = false;
  std::size_t longueur = 0;
  std::string premier;
};

fin_la_plus_courte en_largeur(const plan_de_niveau& plan, const position& depart) {
  auto cle = [](const position& p) {
    std::string k;
    for (const grille& g : p.paniers) k.append(g.begin(), g.end());
    return k + std::to_string(p.haut);
  };
  struct noeud {
    position p;
    std::size_t profondeur;
    coup premier;
  };
  std::vector<noeud> file{{depart, 0, coup::P1}};
  std::unordered_set<std::string> vues{cle(depart)};
  for (std::size_t i = 0; i < file.size(); ++i) {
    for (int k = 0; k < nombre_de_coups; ++k) {
      const coup c = static_cast<coup>(k);
      position p = file[i].p;
      if (!coup_offert(plan, c) || !jouer(p, c)) continue;
      const coup premier = i == 0 ? c : file[i].premier;
      if (terminee(p)) return {true, file[i].profondeur + 1, nom_du_coup(premier)};
      if (vues.insert(cle(p)).second) file.push_back({p, file[i].profondeur + 1, premier});
    }
  }
  return {};
}

TEST(Indice, DepuisDesPositionsAuHasardCommeUneRechercheSimple) {
  // Les niveaux aux espaces de positions assez petits pour la recherche simple.
  std::vector<int> niveaux;
  for (int n = 1; n <= nombre_de_niveaux; ++n) {
    if (resoudre(n).etats_visites <= 20000) niveaux.push_back(n);
  }
  ASSERT_GT(niveaux.size(), 40u);

  std::mt19937 hasard(14);
  int perdues = 0, faisables = 0, tenues = 0;
  for (int essai = 0; essai < 150; ++essai) {
    const int n = niveaux[hasard() % niveaux.size()];
    const plan_de_niveau& plan = table_des_niveaux(n);
    position p = position_du_plan(plan);
    std::vector<std::string> arguments{"--indice", std::to_string(n)};
    const int longueur = 1 + static_cast<int>(hasard() % 12);
    for (int i = 0; i < longueur; ++i) {
      std::vector<coup> possibles;
      for (int k = 0; k < nombre_de_coups; ++k) {
        position essai_du_coup = p;
        const coup c = static_cast<coup>(k);
        if (coup_offert(plan, c) && jouer(essai_du_coup, c) && !terminee(essai_du_coup))
          possibles.push_back(c);
      }
      if (possibles.empty()) break;
      const coup c = possibles[hasard() % possibles.size()];
      jouer(p, c);
      arguments.push_back(nom_du_coup(c));
    }
    SCOPED_TRACE(testing::Message() << "veltor95-console " << [&] {
      std::string t;
      for (const std::string& a : arguments) t += a + " ";
      return t;
    }());
    const fin_la_plus_courte attendue = en_largeur(plan, p);
    EXPECT_EQ(indice(arguments),
              ligne_attendue(attendue.possible, attendue.longueur, attendue.premier));
    (attendue.possible ? faisables : perdues) += 1;
    if (p.haut != 0) ++tenues;
  }
  // Le tirage couvre les trois cas : faisable, perdu, ligne tenue.
  EXPECT_GT(perdues, 10);
  EXPECT_GT(faisables, 10);
  EXPECT_GT(tenues, 10);
}

TEST(Indice, ApresLesCoupsDeLaBarreEtLaFinDuNiveau) {
  // Le retour en arrière et le recommencement sont joués avant l'indice.
  EXPECT_EQ(indice({"--indice", "1", "P1", "U"}), ligne_attendue(true, 2, "P1"));
  EXPECT_EQ(indice({"--indice", "1", "P1", "R"}), ligne_attendue(true, 2, "P1"));
  EXPECT_EQ(indice({"--indice", "1", "P1"}), ligne_attendue(true, 1, "P2"));
  // Le niveau fini, l'indice est celui du début du suivant.
  const solution deux = resoudre(2);
  EXPECT_EQ(indice({"--indice", "1", "P1", "P2"}),
            ligne_attendue(true, deux.coups.size(), texte_du_coup(deux.coups.front())));

  std::ostringstream sortie, erreurs;
  EXPECT_EQ(console::executer({"--indice"}, sortie, erreurs), console::sortie_arguments_incorrects);
  EXPECT_EQ(console::executer({"--indice", "1", "V1"}, sortie, erreurs),
            console::sortie_coup_refuse);
  EXPECT_EQ(sortie.str(), "");
}

}  // namespace
}  // namespace veltor
