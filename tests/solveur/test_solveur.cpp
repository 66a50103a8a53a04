// Le solveur : chaque niveau a une solution que le vrai jeu accepte coup par coup, c'est
// la première des plus courtes, et les plans sans issue sont déclarés impossibles.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <unordered_set>
#include <vector>

#include "jeu/niveaux.h"
#include "jeu/regles.h"
#include "jeu/requetes_sans_fenetre.h"
#include "outils/solveur/recherche.h"
#include "outils/solveur/simulation.h"
#include "outils/solveur/solveur.h"

namespace veltor::solveur {
namespace {

using suite = std::vector<std::string>;

// Les coups d'une solution, écrits comme le joueur les lit.
suite textes(const std::vector<veltor::coup>& coups) {
  suite t;
  for (const veltor::coup& c : coups) t.push_back(texte_du_coup(c));
  return t;
}

// Le coup offert au joueur, lu directement dans l'en-tête du plan.
bool bouton_montre_et_permis(const plan_de_niveau& plan, const std::string& coup) {
  const int panier = coup[1] - '0';
  if (!plan.porte_visible(panier)) return false;
  if (coup[0] == 'P') return true;
  return plan.retournement_permis(
      panier, coup[0] == 'V' ? sens_du_retournement::vertical : sens_du_retournement::horizontal);
}

TEST(Solveur, ChaqueSolutionTermineLeNiveauDansLeVraiJeu) {
  std::size_t total = 0;
  for (int n = 1; n <= nombre_de_niveaux; ++n) {
    SCOPED_TRACE(testing::Message() << "niveau " << n);
    const solution s = resoudre(n);
    ASSERT_EQ(s.niveau, n);
    ASSERT_TRUE(s.possible);
    ASSERT_FALSE(s.coups.empty());
    total += s.coups.size();

    etat_du_jeu etat;
    requetes_sans_fenetre r(etat);
    commencer_niveau(etat, r, n);
    for (std::size_t i = 0; i < s.coups.size(); ++i) {
      const std::string c = texte_du_coup(s.coups[i]);
      SCOPED_TRACE(testing::Message() << "coup " << i + 1 << " " << c);
      ASSERT_EQ(etat.numero_niveau, n) << "le niveau est fini avant le dernier coup";
      ASSERT_TRUE(bouton_montre_et_permis(etat.plan, c));
      const etat_du_jeu avant = etat;
      const int b = c[1] - '0';
      if (c[0] == 'P') choisir_panier(etat, r, b);
      if (c[0] == 'V') retourner_vertical(etat, r, b);
      if (c[0] == 'H') retourner_horizontal(etat, r, b);
      const bool change = !(etat.plan == avant.plan) || etat.ligne_prise != avant.ligne_prise ||
                          ligne_de(etat.ligne_du_haut) != ligne_de(avant.ligne_du_haut) ||
                          etat.numero_niveau != avant.numero_niveau || r.fin_du_jeu();
      ASSERT_TRUE(change) << "un coup de la solution ne change rien";
    }
    if (n < nombre_de_niveaux) {
      EXPECT_EQ(etat.numero_niveau, n + 1);
    } else {
      EXPECT_TRUE(r.fin_du_jeu());
    }
  }
  // La somme des plus courtes solutions des 80 niveaux, connue d'avance.
  EXPECT_EQ(total, 693u);
}

// Une recherche indépendante : en profondeur, par profondeurs croissantes, les coups dans
// l'ordre P1 P2 P3 V1 V2 V3 H1 H2 H3. La première suite trouvée est, par construction, la
// première des plus courtes.
bool chercher(const plan_de_niveau& plan, const position& p, int reste, suite& chemin) {
  if (terminee(p)) return true;
  if (reste == 0) return false;
  for (int k = 0; k < nombre_de_coups; ++k) {
    const coup c = static_cast<coup>(k);
    if (!coup_offert(plan, c)) continue;
    position suivante = p;
    if (!jouer(suivante, c)) continue;
    chemin.push_back(nom_du_coup(c));
    if (chercher(plan, suivante, reste - 1, chemin)) return true;
    chemin.pop_back();
  }
  return false;
}

TEST(Solveur, DonneLaPremiereDesSuitesLesPlusCourtes) {
  constexpr std::size_t longueur_maximale =
      6;  // au-delà, la recherche en profondeur est trop lente
  int niveaux_compares = 0;
  for (int n = 1; n <= nombre_de_niveaux; ++n) {
    const solution s = resoudre(n);
    if (s.coups.size() > longueur_maximale) continue;
    SCOPED_TRACE(testing::Message() << "niveau " << n);
    const plan_de_niveau& plan = table_des_niveaux(n);
    suite attendue;
    for (int profondeur = 0; !chercher(plan, position_du_plan(plan), profondeur, attendue);
         ++profondeur) {
    }
    EXPECT_EQ(textes(s.coups), attendue);
    ++niveaux_compares;
  }
  EXPECT_GT(niveaux_compares, 20);
}

// Les solutions des 80 niveaux telles que le solveur les a toujours données, une ligne par
// niveau : une recherche plus rapide ne doit en changer aucune.
TEST(Solveur, DonneLesMemesSolutionsQueToujours) {
  std::ifstream fichier(VELTOR_SOLUTIONS_DES_NIVEAUX);
  ASSERT_TRUE(fichier) << VELTOR_SOLUTIONS_DES_NIVEAUX;
  std::string ligne;
  for (int n = 1; n <= nombre_de_niveaux; ++n) {
    ASSERT_TRUE(std::getline(fichier, ligne));
    std::istringstream mots(ligne);
    const suite attendue{std::istream_iterator<std::string>(mots), {}};
    EXPECT_EQ(textes(resoudre(n).coups), attendue) << "niveau " << n;
  }
}

// Une sorte de pièce présente une seule fois, dans les paniers et la ligne tenue : compté
// pièce par pièce, sans rien de ce que fait le solveur.
bool une_piece_seule(const position& p) {
  std::array<int, 16> nombre{};
  for (const grille& g : p.paniers)
    for (const piece x : g) ++nombre[x & 0xF];
  for (int k = 0; k < cote_du_panier; ++k) ++nombre[(p.haut >> (4 * k)) & 0xF];
  return std::find(nombre.begin() + 1, nombre.end(), 1) != nombre.end();
}

// Une pièce qu'aucune autre de sa sorte ne pourra jamais toucher : compté pièce par
// pièce. Une pièce de la colonne c reste dans la colonne c, ou 6 − c si un miroir est
// offert ; deux pièces peuvent se toucher quand deux de leurs colonnes possibles sont
// égales ou voisines.
bool une_piece_isolee(const plan_de_niveau& plan, const position& p) {
  const bool miroir =
      coup_offert(plan, coup::H1) || coup_offert(plan, coup::H2) || coup_offert(plan, coup::H3);
  std::array<std::array<int, cote_du_panier>, 16> nombre{};
  for (const grille& g : p.paniers)
    for (int i = 0; i < 25; ++i) ++nombre[g[i] & 0xF][i % cote_du_panier];
  for (int k = 0; k < cote_du_panier; ++k) ++nombre[(p.haut >> (4 * k)) & 0xF][k];
  auto colonnes_possibles = [&](int c) {
    return miroir ? std::vector<int>{c, cote_du_panier - 1 - c} : std::vector<int>{c};
  };
  auto peuvent_se_toucher = [&](int c, int d) {
    for (const int x : colonnes_possibles(c))
      for (const int y : colonnes_possibles(d))
        if (std::abs(x - y) <= 1) return true;
    return false;
  };
  for (int sorte = 1; sorte < 16; ++sorte) {
    for (int c = 0; c < cote_du_panier; ++c) {
      if (nombre[sorte][c] == 0) continue;
      int compagnes = -1;  // la pièce elle-même
      for (int d = 0; d < cote_du_panier; ++d)
        if (peuvent_se_toucher(c, d)) compagnes += nombre[sorte][d];
      if (compagnes == 0) return true;
    }
  }
  return false;
}

// Une recherche en largeur sans rien de ce qui rend le solveur rapide : positions entières
// dans un ensemble, tous les coups essayés dans l'ordre, aucun résultat retenu. Seules les
// positions où une pièce est seule de sa sorte, ou isolée dans ses colonnes, sont laissées
// de côté : elles n'ont pas de fin. Elle rend la suite et, pour chaque position de la
// suite, son rang dans l'ordre où la recherche a rangé les positions.
struct solution_sans_astuce {
  bool possible = false;
  suite coups;
  std::vector<std::size_t> rangs;  // rangs[k] : la position après k coups
  std::size_t rangees = 0;
};

solution_sans_astuce en_largeur_sans_astuce(const plan_de_niveau& plan, const position& depart) {
  auto sans_fin = [&](const position& p) {
    return une_piece_seule(p) || une_piece_isolee(plan, p);
  };
  // Une position et son image dans un miroir (paniers et ligne tenue) ne comptent qu'une
  // fois : les mêmes suites de coups les finissent.
  auto cle = [](const position& p) {
    position miroir = p;
    miroir.haut = 0;
    for (grille& g : miroir.paniers) retourner_grille_horizontal(g);
    for (int k = 0; k < cote_du_panier; ++k)
      miroir.haut |= ((p.haut >> (4 * k)) & 0xF) << (4 * (cote_du_panier - 1 - k));
    std::string a, b;
    for (const grille& g : p.paniers) a.append(g.begin(), g.end());
    for (const grille& g : miroir.paniers) b.append(g.begin(), g.end());
    return std::min(a + std::to_string(p.haut), b + std::to_string(miroir.haut));
  };
  struct noeud {
    position p;
    std::size_t parent;
    coup c;
  };
  solution_sans_astuce s;
  std::vector<noeud> file{{depart, 0, coup::P1}};
  std::unordered_set<std::string> vues{cle(depart)};
  auto conclure = [&](std::size_t i, std::optional<coup> dernier) {
    s.possible = true;
    if (dernier) s.coups.push_back(nom_du_coup(*dernier));
    for (std::size_t j = i; j != 0; j = file[j].parent) {
      s.coups.push_back(nom_du_coup(file[j].c));
      s.rangs.push_back(j);
    }
    s.rangs.push_back(0);
    std::reverse(s.coups.begin(), s.coups.end());
    std::reverse(s.rangs.begin(), s.rangs.end());
  };
  if (terminee(depart)) {
    conclure(0, {});
  } else if (!sans_fin(depart)) {
    for (std::size_t i = 0; i < file.size() && !s.possible; ++i) {
      for (int k = 0; k < nombre_de_coups; ++k) {
        const coup c = static_cast<coup>(k);
        position p = file[i].p;
        if (!coup_offert(plan, c) || !jouer(p, c)) continue;
        if (terminee(p)) {
          conclure(i, c);
          break;
        }
        if (!sans_fin(p) && vues.insert(cle(p)).second) file.push_back({p, i, c});
      }
    }
  }
  s.rangees = file.size();
  return s;
}

// Ce que le solveur doit compter : les positions qu'il a rangées. Il range, dans l'ordre de
// la recherche en largeur, les positions où aucune pièce n'est seule de sa sorte ni isolée
// dans ses colonnes, et s'arrête sur la position d'où la fin est à 2 coups ou moins (les
// dernières couches sont suivies en profondeur) ; épuisé, il les a toutes rangées.
std::size_t positions_rangees_attendues(const solution_sans_astuce& s) {
  constexpr std::size_t coups_suivis_en_profondeur = 2;
  if (!s.possible) return s.rangees;
  if (s.coups.size() <= coups_suivis_en_profondeur) return 1;
  return s.rangs[s.coups.size() - coups_suivis_en_profondeur] + 1;
}

TEST(Solveur, RangeLesMemesPositionsQu_UneRechercheSansAstuce) {
  constexpr std::size_t positions_au_plus =
      50000;  // au-delà, la recherche sans astuce est trop lente
  int niveaux_compares = 0;
  for (int n = 1; n <= nombre_de_niveaux; ++n) {
    const solution s = resoudre(n);
    if (s.etats_visites > positions_au_plus) continue;
    SCOPED_TRACE(testing::Message() << "niveau " << n);
    const plan_de_niveau& plan = table_des_niveaux(n);
    const solution_sans_astuce attendue = en_largeur_sans_astuce(plan, position_du_plan(plan));
    EXPECT_EQ(textes(s.coups), attendue.coups);
    EXPECT_EQ(s.etats_visites, positions_rangees_attendues(attendue));
    ++niveaux_compares;
  }
  EXPECT_GT(niveaux_compares, 70);
}

// Toutes les positions atteignables depuis `depart`, sans rien laisser de côté : vrai si
// l'une est la fin du niveau ; rien quand il y en a plus que `plafond`.
std::optional<bool> fin_atteignable(const plan_de_niveau& plan, const position& depart,
                                    std::size_t plafond) {
  auto cle = [](const position& p) {
    std::string k;
    for (const grille& g : p.paniers) k.append(g.begin(), g.end());
    return k + std::to_string(p.haut);
  };
  std::vector<position> file{depart};
  std::unordered_set<std::string> vues{cle(depart)};
  for (std::size_t i = 0; i < file.size(); ++i) {
    if (terminee(file[i])) return true;
    if (file.size() > plafond) return std::nullopt;
    for (int k = 0; k < nombre_de_coups; ++k) {
      position p = file[i];
      if (coup_offert(plan, static_cast<coup>(k)) && jouer(p, static_cast<coup>(k)) &&
          vues.insert(cle(p)).second)
        file.push_back(p);
    }
  }
  return false;
}

// Le solveur abandonne toute position où une pièce ne pourra jamais toucher une pièce de sa
// sorte (une_piece_isolee). Depuis des positions tirées au hasard dans les 80 niveaux, avec
// et sans miroir, chaque fois que la règle dit « sans fin », l'exploration complète le
// confirme, et le solveur répond « impossible ».
TEST(Solveur, UnePieceIsoleeDansSesColonnesNeDisparaitJamais) {
  std::mt19937 hasard(22);
  int confirmees = 0, avec_miroir = 0, trop_grandes = 0;
  for (int essai = 0; essai < 3000 && confirmees < 120; ++essai) {
    const int n = 1 + static_cast<int>(hasard() % nombre_de_niveaux);
    const plan_de_niveau& plan = table_des_niveaux(n);
    position p = position_du_plan(plan);
    const int longueur = 1 + static_cast<int>(hasard() % 16);
    for (int i = 0; i < longueur; ++i) {
      const coup c = static_cast<coup>(hasard() % nombre_de_coups);
      if (!coup_offert(plan, c) || !jouer(p, c)) continue;
      if (une_piece_seule(p) || !une_piece_isolee(plan, p)) continue;
      const std::optional<bool> fin = fin_atteignable(plan, p, 100000);
      if (!fin) {
        ++trop_grandes;
        break;
      }
      SCOPED_TRACE(testing::Message() << "niveau " << n << ", essai " << essai);
      EXPECT_FALSE(*fin);
      EXPECT_FALSE(resoudre_position(plan, p, n).possible);
      ++confirmees;
      if (coup_offert(plan, coup::H1) || coup_offert(plan, coup::H2) || coup_offert(plan, coup::H3))
        ++avec_miroir;
      break;
    }
  }
  EXPECT_GE(confirmees, 100) << trop_grandes << " positions trop grandes pour l'exploration";
  EXPECT_GT(avec_miroir, 30);
}

TEST(Solveur, ResoutLesPremiersNiveauxCommeLeJoueur) {
  EXPECT_EQ(textes(resoudre(1).coups), (suite{"P1", "P2"}));
  EXPECT_LE(resoudre(4).coups.size(), 3u);   // lever, retourner, reposer
  EXPECT_LE(resoudre(10).coups.size(), 5u);  // lever, poser, lever, retourner, poser
}

// Un petit plan : les rangées du bas des paniers 1 et 2, les portes et les retournements.
plan_de_niveau plan_de(const char* bas1, const char* bas2, std::array<octet, 6> retournements,
                       std::array<octet, 3> portes = {1, 1, 0}) {
  plan_de_niveau plan{};
  for (int i = 0; i < 6; ++i) plan.retournements_permis[i] = retournements[i];
  for (int i = 0; i < 3; ++i) plan.portes_visibles[i] = portes[i];
  for (int c = 0; c < cote_du_panier; ++c) {
    plan.paniers[0][4][c] = static_cast<piece>(bas1[c] - '0');
    plan.paniers[1][4][c] = static_cast<piece>(bas2[c] - '0');
  }
  return plan;
}

TEST(Solveur, PlansFaitsALaMain) {
  struct cas {
    const char* nom;
    plan_de_niveau plan;
    bool possible;
    suite coups;
    std::size_t etats_visites;  // 0 : sans importance
  };
  const cas table[] = {
      {"déjà vide", plan_de("00000", "00000", {}), true, {}, 1},
      {"une paire à réunir", plan_de("10000", "10000", {}), true, {"P1", "P2"}, 0},
      // Une pièce seule de sa sorte ne s'efface jamais : rien n'est rangé après le départ.
      {"rien ne s'efface jamais", plan_de("12000", "00000", {}), false, {}, 1},
      {"une paire, mais un 2 seul", plan_de("10200", "10000", {}), false, {}, 1},
      // Une pièce ne change de colonne que par un miroir : sans lui, les 1 des colonnes 1
      // et 5 ne se rencontrent jamais.
      {"miroir nécessaire et permis",
       plan_de("12000", "00021", {0, 0, 0, 1, 0, 0}),
       true,
       {"P1", "H2", "P2"},
       0},
      {"miroir nécessaire et refusé", plan_de("12000", "00021", {0, 0, 0, 0, 0, 0}), false, {}, 0},
      {"miroir permis mais porte cachée",
       plan_de("12000", "00000", {0, 1, 0, 0, 0, 0}, {0, 0, 0}),
       false,
       {},
       1},
  };
  for (const cas& c : table) {
    SCOPED_TRACE(c.nom);
    const solution s = resoudre_plan(c.plan, 7);
    EXPECT_EQ(s.niveau, 7);
    EXPECT_EQ(s.possible, c.possible);
    EXPECT_EQ(textes(s.coups), c.coups);
    if (c.etats_visites != 0) {
      EXPECT_EQ(s.etats_visites, c.etats_visites);
    }
  }
}

// Depuis une position quelconque, ligne tenue comprise : la même suite et le même compte
// que la recherche sans astuce. La ligne tenue peut finir le niveau en même temps qu'elle
// vide son panier, ou seule dans un panier vide.
TEST(Solveur, ResoutDepuisUnePositionAvecUneLigneTenue) {
  struct cas {
    const char* nom;
    plan_de_niveau plan;
    const char* ligne;
    bool possible;
    std::size_t longueur;
  };
  const cas table[] = {
      {"la ligne posée sur sa paire", plan_de("10000", "00000", {}), "10000", true, 1},
      {"une paire dans la ligne, paniers vides", plan_de("00000", "00000", {}), "11000", true, 1},
      {"la ligne à poser dans le second panier", plan_de("00000", "10000", {}), "01000", true, 1},
      {"la ligne tenue sans issue", plan_de("12000", "12000", {}), "30000", false, 0},
      {"un niveau commencé", table_des_niveaux(12), "", true, 0},
  };
  for (const cas& c : table) {
    SCOPED_TRACE(c.nom);
    position depart = position_du_plan(c.plan);
    if (c.ligne[0] == '\0') {
      // Le premier panier du niveau 12 levé : le milieu d'une partie.
      jouer(depart, coup::P1);
    } else {
      piece ligne[cote_du_panier];
      for (int k = 0; k < cote_du_panier; ++k) ligne[k] = static_cast<piece>(c.ligne[k] - '0');
      depart.haut = ligne_de(ligne);
    }
    const solution s = resoudre_position(c.plan, depart, 3);
    const solution_sans_astuce attendue = en_largeur_sans_astuce(c.plan, depart);
    EXPECT_EQ(s.niveau, 3);
    EXPECT_EQ(s.possible, c.possible);
    if (c.longueur != 0) {
      EXPECT_EQ(s.coups.size(), c.longueur);
    }
    EXPECT_EQ(textes(s.coups), attendue.coups);
    EXPECT_EQ(s.etats_visites, positions_rangees_attendues(attendue));
  }
}

}  // namespace
}  // namespace veltor::solveur

namespace veltor::solveur {
namespace {

// Une recherche arrêtée (un coup joué pendant l'indice, le jeu quitté) le dit, et ne prétend
// rien du niveau : ni solution ni impossibilité. L'arrêt demandé d'avance rend la main dès la
// première position ; demandé en cours de route, pendant la plus longue recherche des 80
// niveaux, il la coupe avant sa fin.
TEST(Solveur, UneRechercheArreteeLeDitSansConclure) {
  const plan_de_niveau plan = table_des_niveaux(52);
  const piece rien[cote_du_panier] = {};
  const solution complete = resoudre(52);
  ASSERT_TRUE(complete.possible);
  ASSERT_FALSE(complete.interrompue);

  std::atomic<bool> arret{true};
  const solution aussitot = resoudre_position(plan, rien, 52, &arret);
  EXPECT_TRUE(aussitot.interrompue);
  EXPECT_FALSE(aussitot.possible);
  EXPECT_TRUE(aussitot.coups.empty());
  EXPECT_LT(aussitot.etats_visites, complete.etats_visites / 100);

#ifndef __EMSCRIPTEN__  // la construction WebAssembly est sans fils
  arret = false;
  std::thread arreteur([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    arret = true;
  });
  const solution coupee = resoudre_position(plan, rien, 52, &arret);
  arreteur.join();
  EXPECT_TRUE(coupee.interrompue);
  EXPECT_FALSE(coupee.possible);
  EXPECT_LT(coupee.etats_visites, complete.etats_visites);
#endif
}

}  // namespace
}  // namespace veltor::solveur

#ifdef __EMSCRIPTEN__
#include <emscripten/heap.h>

namespace veltor::solveur {
namespace {

// Sous WebAssembly, la mémoire d'un indice revient à l'allocateur : après le premier, la
// mémoire du programme ne grandit plus, indice après indice (la plus longue recherche des 80
// niveaux, répétée quarante fois en tout).
TEST(Solveur, LaMemoireNeGranditPasDIndiceEnIndice) {
  resoudre(52);
  const std::size_t apres_le_premier = emscripten_get_heap_size();
  for (int i = 1; i < 40; ++i) EXPECT_TRUE(resoudre(52).possible);
  EXPECT_EQ(emscripten_get_heap_size(), apres_le_premier);
}

}  // namespace
}  // namespace veltor::solveur
#endif
