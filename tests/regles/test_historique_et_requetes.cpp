// Le retour en arrière, le recommencement, les boutons de réglage, et les corps des
// requêtes sans fenêtre avec leur trace.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "jeu/niveaux.h"
#include "jeu/regles.h"
#include "outils_de_test.h"

namespace veltor {
namespace {

using lignes = std::vector<std::string>;
using test::lire_haut;
using test::lire_panier;
using test::partie;
using test::poser_haut;
using test::poser_panier;

// Une position de départ et un coup ; l'undo doit rendre exactement la position d'avant.
TEST(RetourEnArriere, RendLaPositionDAvantLeDernierCoup) {
  struct cas {
    const char* nom;
    void (*coup)(etat_du_jeu&, requetes&);
    bool ligne_tenue_avant;
  };
  const cas table[] = {
      {"après une levée", [](etat_du_jeu& e, requetes& r) { choisir_panier(e, r, 1); }, false},
      {"après une pose qui efface", [](etat_du_jeu& e, requetes& r) { choisir_panier(e, r, 2); },
       true},
      {"après un retournement qui efface",
       [](etat_du_jeu& e, requetes& r) { retourner_vertical(e, r, 1); }, false},
      {"après un miroir", [](etat_du_jeu& e, requetes& r) { retourner_horizontal(e, r, 1); }, true},
  };
  for (const auto& c : table) {
    SCOPED_TRACE(c.nom);
    partie p(12);
    p.etat.nombre_de_pas = 3;
    p.etat.mode_affichage = 1;
    poser_panier(p.etat, 1, "00000 00000 00000 20000 12300");
    poser_panier(p.etat, 2, "00000 00000 00000 00000 20000");
    if (c.ligne_tenue_avant) {
      poser_haut(p.etat, "02000");
      p.etat.ligne_prise = 1;
    }
    const etat_du_jeu avant = p.etat;
    c.coup(p.etat, p.trace);
    ASSERT_NE(p.etat.plan, avant.plan);
    for (int fois = 0; fois < 2; ++fois) {  // un second retour rend la même position
      revenir_en_arriere(p.etat, p.corps.historique_memorise(), p.trace);
      EXPECT_EQ(p.etat.plan, avant.plan);
      EXPECT_EQ(lire_haut(p.etat), lire_haut(avant));
      EXPECT_EQ(p.etat.ligne_prise, avant.ligne_prise);
    }
    EXPECT_EQ(p.etat.numero_niveau, 12);
    EXPECT_EQ(p.etat.nombre_de_pas, 3);
    EXPECT_EQ(p.etat.mode_affichage, 1);
    const lignes fin{"redessiner_plateau", "memoriser_historique"};
    EXPECT_EQ(lignes(p.lignes().end() - 2, p.lignes().end()), fin);
  }
}

TEST(RetourEnArriere, NeRevientNiDansLeNiveauFiniNiAvantUnRecommencement) {
  partie p;
  commencer_niveau(p.etat, p.trace, 1);
  choisir_panier(p.etat, p.trace, 1);
  choisir_panier(p.etat, p.trace, 2);
  ASSERT_EQ(p.etat.numero_niveau, 2);
  revenir_en_arriere(p.etat, p.corps.historique_memorise(), p.trace);
  EXPECT_EQ(p.etat.numero_niveau, 2);
  EXPECT_EQ(p.etat.plan, table_des_niveaux(2));

  choisir_panier(p.etat, p.trace, 2);  // une ligne est tenue
  ASSERT_EQ(p.etat.ligne_prise, 1);
  recommencer_le_niveau(p.etat, p.trace);
  EXPECT_EQ(p.etat.plan, table_des_niveaux(2));
  EXPECT_EQ(lire_haut(p.etat), "00000");
  EXPECT_EQ(p.etat.ligne_prise, 0);
  const lignes fin{"redessiner_plateau", "memoriser_historique"};
  EXPECT_EQ(lignes(p.lignes().end() - 2, p.lignes().end()), fin);
  revenir_en_arriere(p.etat, p.corps.historique_memorise(), p.trace);
  EXPECT_EQ(p.etat.plan, table_des_niveaux(2));
  EXPECT_EQ(p.etat.ligne_prise, 0);
}

TEST(RetourEnArriere, ApresUnePoseLaLigneRevientEtSePoseAilleurs) {
  partie p;
  poser_panier(p.etat, 1, "00000 00000 00000 00000 12000");
  poser_panier(p.etat, 2, "00000 00000 00000 00000 01200");
  choisir_panier(p.etat, p.trace, 1);
  choisir_panier(p.etat, p.trace, 1);  // reposée dans son panier
  revenir_en_arriere(p.etat, p.corps.historique_memorise(), p.trace);
  EXPECT_EQ(lire_haut(p.etat), "12000");
  EXPECT_EQ(p.etat.ligne_prise, 1);
  choisir_panier(p.etat, p.trace, 2);
  EXPECT_EQ(p.etat.numero_niveau, 2);
}

TEST(Historique, CopieLePlanLaLigneEtLeDrapeauSeulement) {
  etat_du_jeu etat;
  charger_niveau(etat, 33);
  poser_haut(etat, "1000F");
  etat.ligne_prise = 1;
  historique h;
  memoriser_historique(etat, h);
  etat_du_jeu autre;
  autre.numero_niveau = 9;
  autre.nombre_de_pas = 6;
  restaurer_historique(h, autre);
  EXPECT_EQ(autre.plan, table_des_niveaux(33));
  EXPECT_EQ(lire_haut(autre), "1000F");
  EXPECT_EQ(autre.ligne_prise, 1);
  EXPECT_EQ(autre.numero_niveau, 9);
  EXPECT_EQ(autre.nombre_de_pas, 6);
}

TEST(Reglages, VitesseEtModeDAffichage) {
  const int suite_des_pas[] = {0, 7, 6, 5, 4, 3, 2, 1, 0};
  etat_du_jeu etat;
  for (int pas : suite_des_pas) {
    changer_vitesse(etat);
    EXPECT_EQ(etat.nombre_de_pas, pas);
    EXPECT_EQ(chiffre_de_vitesse(etat), 7 - pas);
  }
  etat.nombre_de_pas = 200;  // venu d'ailleurs : le bouton le ramène dans 0..7
  changer_vitesse(etat);
  EXPECT_EQ(etat.nombre_de_pas, 207 % 8);

  partie p;
  changer_mode_affichage(p.etat, p.trace, true);
  EXPECT_EQ(p.etat.mode_affichage, 1);
  changer_mode_affichage(p.etat, p.trace, false);
  EXPECT_EQ(p.etat.mode_affichage, 2);
  EXPECT_EQ(p.lignes(), (lignes{"redessiner_plateau", "redessiner_plateau"}));
}

// Une liste comme la remplit un balayage : deux cases, chacune deux fois, et une de plus.
void remplir_liste(etat_du_jeu& etat) {
  poser_panier(etat, 3, "00000 00000 00000 00000 44400");
  etat.nombre_a_effacer = 0;
  ajouter_case_a_effacer(etat, 3, 5, 2);
  ajouter_case_a_effacer(etat, 3, 5, 1);
  ajouter_case_a_effacer(etat, 3, 5, 1);
  ajouter_case_a_effacer(etat, 3, 5, 3);
  ajouter_case_a_effacer(etat, 3, 5, 2);
}

TEST(RequetesSansFenetre, EffacerRaieLesRepetitionsPuisVideLesCases) {
  etat_du_jeu etat;
  remplir_liste(etat);
  requetes_sans_fenetre corps(etat);
  corps.effacer_cases();
  EXPECT_EQ(lire_panier(etat, 3), "00000 00000 00000 00000 00000");
  EXPECT_EQ(etat.nombre_a_effacer, 5);
  const octet paniers_attendus[] = {3, 3, 0, 3, 0};
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(etat.cases_a_effacer[i].panier, paniers_attendus[i - 1]);
  EXPECT_EQ(etat.cases_a_effacer[3].colonne, 1);  // rayée, le reste de l'entrée demeure
}

TEST(RequetesEnregistrees, LaLigneEffacerEstLaMemeAvantOuApresLesRayures) {
  etat_du_jeu etat;
  remplir_liste(etat);
  requetes_sans_fenetre corps(etat);
  requetes_enregistrees avant(etat, corps);
  avant.effacer_cases();  // passe à `corps`, qui raie et vide
  EXPECT_EQ(lire_panier(etat, 3), "00000 00000 00000 00000 00000");

  // Une liste déjà rayée par le corps donne la même ligne.
  requetes_sans_fenetre rien(etat);
  requetes_enregistrees apres(etat, rien);
  apres.effacer_cases();
  EXPECT_EQ(avant.lignes(), (lignes{"effacer a352 a351 a353"}));
  EXPECT_EQ(apres.lignes(), avant.lignes());
}

// Sur une vraie partie (le niveau 2 fini, avec une chute, un retournement, des effacements en
// cascade et le passage au niveau 3), chaque ligne de la trace répond à une requête que le
// corps a reçue, dans le même ordre : la trace n'en perd, n'en double ni n'en déplace aucune.
TEST(RequetesEnregistrees, LaTraceEtLeCorpsVoientLaMemePartie) {
  partie p(2);
  commencer_niveau(p.etat, p.trace, 2);
  for (const char* coup : {"P1", "P2", "P1", "V1", "P1", "P1", "P2"}) {
    const int b = coup[1] - '0';
    if (coup[0] == 'V')
      retourner_vertical(p.etat, p.trace, b);
    else
      choisir_panier(p.etat, p.trace, b);
  }
  ASSERT_EQ(p.etat.numero_niveau, 3);

  // Ce que le corps a reçu, sous le nom que la trace lui donne ; les requêtes que la trace
  // n'écrit pas (la liste des déplacements, le dessin en attente, le son) mises à part.
  lignes recu;
  for (const std::string& r : p.corps.journal) {
    if (r == "vider" || r == "ajouter" || r == "repeindre" || r == "son_niveau") continue;
    recu.push_back(r == "terminer" ? "fin_du_programme" : r);
  }
  lignes ecrit;
  for (const std::string& l : p.lignes()) ecrit.push_back(l.substr(0, l.find(' ')));
  for (std::string& r : recu) r = r.substr(0, r.find(' '));
  EXPECT_EQ(ecrit, recu);
  EXPECT_GT(p.nombre_de("effacer"), 2u);
  EXPECT_EQ(p.corps.nombre_de("son_niveau"), 1u);
  // Le corps a bien fait ce que la trace a passé : le niveau 3 est là, tel que la table le donne.
  EXPECT_EQ(p.etat.plan, table_des_niveaux(3));
  EXPECT_EQ(p.corps.historique_memorise().plan, table_des_niveaux(3));
}

}  // namespace
}  // namespace veltor
