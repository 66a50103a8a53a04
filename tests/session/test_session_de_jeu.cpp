// La session : les étapes d'un coup au rythme des trames, la file de ce que le joueur fait
// pendant ce temps, les fenêtres qui bloquent, les sons et la tenue de l'indice. Sans fenêtre :
// ces tests passent aussi sous node.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "jeu/niveaux.h"
#include "outils/solveur/solveur.h"
#include "session/session_de_jeu.h"

namespace veltor {
namespace {

using namespace std::chrono_literals;

entree coup_de(const char* texte) { return {commande::coup, *lire_coup(texte)}; }

// Déroule tout, le temps allant d'échéance en échéance depuis `t`, en fermant les fenêtres
// du niveau suivant et de fin ; rend le nombre d'étapes animées montrées.
int derouler(session_de_jeu& s, session_de_jeu::duree t = 0ns) {
  int animees = 0;
  for (;;) {
    while (s.avancer_d_une_etape(t)) animees += s.etape_animee() ? 1 : 0;
    if (const auto echeance = s.prochaine_echeance()) {
      t = std::max(t, *echeance);
      continue;
    }
    if (s.vue().dialogue != dialogue_du_jeu::niveau_suivant &&
        s.vue().dialogue != dialogue_du_jeu::fin)
      return animees;
    s.dialogue_ferme();
  }
}

// Au repos, la vue est l'état : chaque place montre sa pièce dans le mode de l'état, à sa
// taille pleine, et le numéro, les portes et les boutons sont ceux du plan.
void verifier_la_vue_suit_l_etat(const session_de_jeu& s) {
  const etat_du_jeu& e = s.etat();
  const vue_du_jeu& v = s.vue();
  EXPECT_EQ(v.numero_niveau, e.numero_niveau);
  for (int b = 1; b <= 3; ++b) {
    EXPECT_EQ(v.portes_visibles[b - 1], e.plan.porte_visible(b));
    for (int r = 1; r <= 5; ++r)
      for (int c = 1; c <= 5; ++c) {
        const image_d_une_place attendue{e.mode_affichage, e.cellule(b, r, c), 0};
        ASSERT_EQ(v.cases[b - 1][r - 1][c - 1], attendue) << b << r << c;
      }
  }
  for (int k = 1; k <= 5; ++k) {
    const image_d_une_place attendue{e.mode_affichage, e.haut(k), 0};
    ASSERT_EQ(v.haut[k - 1], attendue) << k;
  }
}

TEST(SessionDeJeu, UneLeveeSeMontreEnEtapesTenuesChacuneUneTrame) {
  session_de_jeu s(16ms);
  s.etat().nombre_de_pas = 7;
  s.recevoir(coup_de("P1"));
  EXPECT_EQ(s.etat().ligne_prise, 1) << "la règle joue tout de suite";
  // Sept étapes de rétrécissement, l'échange, sept de croissance ; une par trame.
  int etapes = 0;
  int plus_petite = 28;
  session_de_jeu::duree t = 0ns;
  while (s.occupee()) {
    if (s.avancer_d_une_etape(t)) {
      if (s.etape_animee()) ++etapes;
      plus_petite = std::min(plus_petite, 28 - 2 * s.vue().cases[0][4][0].retrait);
      EXPECT_FALSE(s.avancer_d_une_etape(t + 15ms)) << "une étape reste une trame";
      ASSERT_EQ(s.prochaine_echeance(), s.occupee() ? std::optional(t + 16ms) : std::nullopt);
    }
    t += 16ms;
  }
  EXPECT_EQ(etapes, 15);
  EXPECT_EQ(plus_petite, 14);
  verifier_la_vue_suit_l_etat(s);
}

// À la vitesse 7, rien ne s'anime ni n'attend, même en finissant le niveau.
TEST(SessionDeJeu, LaVitesse7NeMontreAucuneEtapeAnimee) {
  session_de_jeu s(16ms);
  s.recevoir(coup_de("T"));
  ASSERT_EQ(s.vue().chiffre_de_vitesse, 6) << "rien n'est montré avant d'avancer";
  derouler(s);
  ASSERT_EQ(s.vue().chiffre_de_vitesse, 7);
  s.recevoir(coup_de("P1"));
  s.recevoir(coup_de("P2"));
  EXPECT_EQ(derouler(s), 0);
  EXPECT_EQ(s.etat().numero_niveau, 2);
  verifier_la_vue_suit_l_etat(s);
}

// Toute la solution d'un niveau donnée pendant l'animation du premier coup : chaque coup est
// joué après celui d'avant, dans l'ordre, et le niveau est fini.
TEST(SessionDeJeu, CeQuiArrivePendantUnCoupEstJoueApresLuiDansLOrdre) {
  session_de_jeu s(16ms);
  s.etat().nombre_de_pas = 3;
  s.commencer_niveau(5);
  derouler(s);
  const auto solution = solveur::resoudre(5);
  ASSERT_GE(solution.coups.size(), 3U);
  s.recevoir({commande::coup, solution.coups.front()});
  ASSERT_TRUE(s.avancer_d_une_etape(0ns));
  const plan_de_niveau apres_le_premier = s.etat().plan;
  for (std::size_t i = 1; i < solution.coups.size(); ++i)
    s.recevoir({commande::coup, solution.coups[i]});
  EXPECT_EQ(s.etat().plan, apres_le_premier) << "les suivants attendent leur tour";
  std::vector<std::string> fenetres;
  session_de_jeu::duree t = 0ns;
  while (s.occupee() || s.vue().dialogue != dialogue_du_jeu::aucun) {
    while (s.avancer_d_une_etape(t)) {
    }
    if (s.vue().dialogue != dialogue_du_jeu::aucun) {
      fenetres.push_back(s.vue().legende_du_dialogue);
      s.dialogue_ferme();
    }
    t += 16ms;
  }
  EXPECT_EQ(fenetres, std::vector<std::string>{"Niveau : 5"});
  EXPECT_EQ(s.etat().numero_niveau, 6);
  EXPECT_EQ(s.etat().plan, table_des_niveaux(6));
  verifier_la_vue_suit_l_etat(s);
}

// Ce qui arrive pendant le coup qui finit le niveau tombe sur « Niveau : 1 » et se perd ;
// ce qui arrive pendant que la fenêtre est ouverte aussi.
TEST(SessionDeJeu, UneFenetreOuverteBloqueEtPerdCeQuiAttendait) {
  session_de_jeu s(16ms);
  s.recevoir(coup_de("P1"));
  derouler(s, 1h);
  s.recevoir(coup_de("P2"));
  s.recevoir(coup_de("P1"));
  s.recevoir(coup_de("P3"));
  session_de_jeu::duree t = 2h;
  while (s.vue().dialogue == dialogue_du_jeu::aucun) {
    s.avancer_d_une_etape(t);
    t += 16ms;
  }
  EXPECT_EQ(s.vue().legende_du_dialogue, "Niveau : 1");
  EXPECT_FALSE(s.occupee() && s.etat().ligne_prise == 1);
  s.recevoir(coup_de("P1"));
  s.dialogue_ferme();
  derouler(s, 3h);
  EXPECT_EQ(s.etat().numero_niveau, 2);
  EXPECT_EQ(s.etat().ligne_prise, 0);
  EXPECT_EQ(s.etat().plan, table_des_niveaux(2));
  verifier_la_vue_suit_l_etat(s);
}

// « A propos... » pressé derrière d'autres clics s'ouvre après eux ; pressé au repos, tout de
// suite. Les fenêtres de la barre passent avant l'entrée suivante.
TEST(SessionDeJeu, LesFenetresDeLaBarreSOuvrentDansLOrdreDesEntrees) {
  session_de_jeu s(0ns);
  s.recevoir({commande::a_propos});
  EXPECT_EQ(s.prendre_les_effets(), std::vector{effet::ouvrir_a_propos});

  s.etat().nombre_de_pas = 2;
  s.recevoir(coup_de("P1"));
  s.recevoir({commande::a_propos});
  s.recevoir(coup_de("P2"));
  derouler(s);
  EXPECT_EQ(s.prendre_les_effets(), std::vector{effet::ouvrir_a_propos});
  EXPECT_EQ(s.etat().numero_niveau, 2) << "le clic d'après a été joué avant la boîte";

  s.recevoir(coup_de("P1"));
  s.recevoir({commande::sauver});
  s.recevoir(coup_de("P2"));
  std::vector<effet> effets;
  while (effets.empty() && s.avancer_d_une_etape(0ns)) effets = s.prendre_les_effets();
  EXPECT_EQ(effets, std::vector{effet::ouvrir_sauver});
  s.dialogue_montre(dialogue_du_jeu::sauver);
  s.dialogue_ferme();
  derouler(s);
  EXPECT_EQ(s.etat().ligne_prise, 1) << "le clic d'après est tombé sur le dialogue";
}

TEST(SessionDeJeu, LesSonsSuiventLEffacementEtLaFinDuNiveauSaufCoupes) {
  struct cas {
    bool coupe;
    std::vector<ordre_de_son> attendus;
  };
  const ordre_de_son arreter_a{son_du_jeu::effacement, false},
      jouer_a{son_du_jeu::effacement, true}, arreter_b{son_du_jeu::niveau, false},
      jouer_b{son_du_jeu::niveau, true};
  for (const cas& c :
       {cas{false, {arreter_a, jouer_a, arreter_a, jouer_a, arreter_a, arreter_b, jouer_b}},
        cas{true, {}}}) {
    session_de_jeu s(0ns);
    if (c.coupe) s.recevoir({commande::son});
    derouler(s);
    EXPECT_EQ(s.vue().son_coupe, c.coupe);
    s.prendre_les_sons();
    s.recevoir(coup_de("P1"));
    s.recevoir(coup_de("P2"));  // deux effacements, puis le niveau fini
    derouler(s);
    EXPECT_EQ(s.prendre_les_sons(), c.attendus);
  }
}

TEST(SessionDeJeu, QuitterDemandeEtNeFinitQueSurOui) {
  session_de_jeu s(0ns);
  s.recevoir({commande::quitter});
  EXPECT_EQ(s.prendre_les_effets(), std::vector{effet::demander_de_quitter});
  s.dialogue_montre(dialogue_du_jeu::quitter);
  s.repondre_a_quitter(false);
  EXPECT_FALSE(s.partie_finie());
  s.recevoir({commande::quitter});
  s.prendre_les_effets();
  s.repondre_a_quitter(true);
  EXPECT_TRUE(s.partie_finie());
  EXPECT_EQ(s.prendre_les_effets(), std::vector{effet::fermer_le_jeu});
  s.recevoir(coup_de("P1"));
  EXPECT_EQ(s.etat().ligne_prise, 0) << "plus rien ne joue";
}

// Le dernier niveau fini : la fenêtre de fin, puis l'arrêt.
TEST(SessionDeJeu, LeDernierNiveauFiniOuvreLaFinPuisArrete) {
  session_de_jeu s(0ns);
  s.commencer_niveau(80);
  derouler(s);
  s.prendre_les_effets();
  for (const coup& c : solveur::resoudre(80).coups) s.recevoir({commande::coup, c});
  while (s.avancer_d_une_etape(0ns)) {
  }
  EXPECT_EQ(s.vue().dialogue, dialogue_du_jeu::fin);
  EXPECT_FALSE(s.partie_finie());
  s.dialogue_ferme();
  while (s.avancer_d_une_etape(0ns)) {
  }
  EXPECT_TRUE(s.partie_finie());
  EXPECT_EQ(s.prendre_les_effets(), std::vector{effet::fermer_le_jeu});
}

TEST(SessionDeJeu, UnIndicePerimeNEstPasMontreEtLaDemandeDAujourdHuiSuit) {
  session_de_jeu s(0ns);
  const auto premiere = s.demander_indice();
  ASSERT_TRUE(premiere);
  EXPECT_FALSE(s.demander_indice()) << "une seule recherche à la fois";
  const auto solution = solveur::resoudre_position(premiere->plan, premiere->ligne_du_haut, 1);

  s.recevoir(coup_de("P1"));
  derouler(s);
  EXPECT_FALSE(s.demander_indice()) << "elle suivra la recherche en cours";
  const reponse_d_indice perimee = s.indice_trouve(premiere->numero, solution);
  EXPECT_FALSE(perimee.a_montrer);
  ASSERT_TRUE(perimee.relance);
  EXPECT_EQ(perimee.relance->ligne_du_haut[0], s.etat().ligne_du_haut[0]);

  const reponse_d_indice r = s.indice_trouve(
      perimee.relance->numero,
      solveur::resoudre_position(perimee.relance->plan, perimee.relance->ligne_du_haut, 1));
  EXPECT_TRUE(r.a_montrer);
  EXPECT_EQ(r.coup_a_marquer, lire_coup("P2"));
  EXPECT_EQ(r.phrase, "Indice : le panier 2 ; ce coup finit le niveau.");
  EXPECT_FALSE(r.dans_une_boite);

  const auto echouee = s.demander_indice();
  const reponse_d_indice sans = s.indice_trouve(echouee->numero, std::nullopt);
  EXPECT_EQ(sans.phrase, "Aucun indice n'a pu être cherché ici.");
  EXPECT_TRUE(sans.dans_une_boite);
}

// Quoi que le joueur fasse, une fois tout déroulé la vue est l'état, et l'historique est la
// position d'avant le dernier coup.
TEST(SessionDeJeu, AuReposLaVueEstLEtatApresDesPartiesAuHasard) {
  std::mt19937 hasard(2026);
  const char* coups[] = {"P1", "P2", "P3", "V1", "V2", "V3", "H1", "H2", "H3", "U", "R", "T", "M"};
  for (int partie = 0; partie < 20; ++partie) {
    session_de_jeu s(16ms);
    s.commencer_niveau(1 + static_cast<int>(hasard() % 80));
    session_de_jeu::duree t = 0ns;
    for (int i = 0; i < 60 && !s.partie_finie(); ++i) {
      s.recevoir(coup_de(coups[hasard() % std::size(coups)]));
      if (hasard() % 3 == 0) {
        t += 1h;
        derouler(s, t);
        verifier_la_vue_suit_l_etat(s);
      }
    }
    derouler(s, t + 1h);
    verifier_la_vue_suit_l_etat(s);
  }
}

}  // namespace
}  // namespace veltor
