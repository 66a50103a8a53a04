// La session du jeu : tout ce qui se passe entre un clic et une image, sans fenêtre. Elle
// tient l'état et son historique, les interrupteurs (son, mode, vitesse), la file de ce que
// le joueur fait pendant qu'un coup s'anime, le dialogue ouvert et la tenue de l'indice.
//
// Une face du jeu (la fenêtre Qt, la console, le navigateur) lui donne des entrées (un
// contrôle pressé, une touche lue, un dialogue fermé) et le temps qui passe ; elle en reçoit
// ce qu'il faut dessiner (la vue), les sons à jouer et les fenêtres à ouvrir. Les règles
// jouent un coup d'un seul trait ; ce qu'elles demandent de montrer devient une suite
// d'étapes que la session déroule au rythme des trames : chaque étape d'animation ou
// d'effacement reste au moins une trame à l'écran, et ce qui arrive pendant ce temps attend
// son tour, dans l'ordre.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "jeu/coup.h"
#include "jeu/etat_du_jeu.h"
#include "jeu/historique.h"
#include "jeu/requetes.h"
#include "outils/solveur/solveur.h"

namespace veltor {

// Une trame d'un affichage à 60 Hz : la durée minimale d'une étape d'animation à l'écran.
inline constexpr std::chrono::nanoseconds trame_60hz{1'000'000'000 / 60};

// Ce que montre une place d'image : la pièce, dans le jeu d'images du mode où elle a été
// dessinée, et de combien de pixels elle est rétrécie de chaque côté vers son centre.
struct image_d_une_place {
  octet mode = 2;
  piece v = 0;
  octet retrait = 0;
  friend bool operator==(const image_d_une_place&, const image_d_une_place&) = default;
};

// Les fenêtres qui s'ouvrent par-dessus le jeu, modales : tant que l'une l'est, la fenêtre
// principale ne reçoit rien.
enum class dialogue_du_jeu : std::uint8_t {
  aucun,
  niveau_suivant,  // « Niveau : N », à la fin d'un niveau
  fin,             // après le niveau 80
  a_propos,
  sauver,
  ouvrir,
  quitter,  // « Voulez-vous quitter ... »
};

// Tout ce que la fenêtre principale montre à un instant.
struct vue_du_jeu {
  image_d_une_place cases[nombre_de_paniers][cote_du_panier][cote_du_panier]{};
  image_d_une_place haut[cote_du_panier]{};
  int numero_niveau = 1;
  bool portes_visibles[nombre_de_paniers]{};
  bool retournements_actifs[nombre_de_paniers][nombre_de_sens]{};
  int chiffre_de_vitesse = 6;
  bool son_coupe = false;     // l'interrupteur du son, enfoncé
  bool mode_enfonce = false;  // l'interrupteur graphique / simplifié, enfoncé
  dialogue_du_jeu dialogue = dialogue_du_jeu::aucun;
  std::string legende_du_dialogue;  // « Niveau : 4 » pour la fenêtre du niveau suivant

  image_d_une_place& image(lieu l) {
    return l.est_du_haut() ? haut[l.colonne - 1] : cases[l.panier - 1][l.rangee - 1][l.colonne - 1];
  }
  const image_d_une_place& image(lieu l) const {
    return l.est_du_haut() ? haut[l.colonne - 1] : cases[l.panier - 1][l.rangee - 1][l.colonne - 1];
  }
  friend bool operator==(const vue_du_jeu&, const vue_du_jeu&) = default;
};

// Les deux sons : l'effacement (A.wav) et la fin du niveau (B.wav).
enum class son_du_jeu : std::uint8_t { effacement, niveau };
struct ordre_de_son {
  son_du_jeu son = son_du_jeu::effacement;
  bool jouer = false;  // faux : l'arrêter
  friend bool operator==(const ordre_de_son&, const ordre_de_son&) = default;
};

// Ce que le joueur presse : un coup (un panier, un retournement, U, R, T, M) ou l'un des
// autres boutons de la barre d'outils, ou la touche de l'indice.
enum class commande : std::uint8_t { coup, son, aide, a_propos, sauver, ouvrir, quitter, indice };
struct entree {
  commande quoi = commande::coup;
  veltor::coup c{};  // pour commande::coup
  // Tapée au clavier : le lecteur d'écran suit alors le coup (prendre_la_cible_a_lire).
  bool au_clavier = false;
  friend bool operator==(const entree&, const entree&) = default;
};

// Ce que la face doit faire à son tour, dans l'ordre où la session le décide.
enum class effet : std::uint8_t {
  montrer_l_aide,
  ouvrir_a_propos,  // la face ouvre la boîte, puis le dit par dialogue_montre
  ouvrir_sauver,
  ouvrir_ouvrir,
  demander_de_quitter,  // la face pose la question, puis répond par repondre_a_quitter
  chercher_un_indice,   // la face demande la recherche par demander_indice
  fermer_le_jeu,        // la partie est finie : le programme s'arrête
};

// Une recherche d'indice à faire, hors de la session (sur un fil, dans un travailleur).
struct demande_d_indice {
  plan_de_niveau plan{};
  piece ligne_du_haut[cote_du_panier]{};  // vide quand rien n'est tenu
  int niveau = 0;
  std::uint64_t numero = 0;  // à rendre avec le résultat
};

// Ce que la face fait d'un indice trouvé.
struct reponse_d_indice {
  bool a_montrer = false;  // faux : l'indice ne vaut plus (un coup a été joué entre-temps)
  std::string phrase;      // à dire au lecteur d'écran
  std::optional<coup> coup_a_marquer;       // le premier coup, à marquer à l'écran
  bool dans_une_boite = false;              // la phrase est aussi montrée dans une boîte
  std::optional<demande_d_indice> relance;  // une recherche à lancer sur la position d'aujourd'hui
};

class session_de_jeu {
 public:
  using duree = std::chrono::nanoseconds;

  // trame : la durée minimale d'une étape à l'écran ; nulle, les étapes passent d'un coup.
  explicit session_de_jeu(duree trame = trame_60hz);
  session_de_jeu(const session_de_jeu&) = delete;
  session_de_jeu& operator=(const session_de_jeu&) = delete;
  ~session_de_jeu();

  // --- Les entrées ---------------------------------------------------------------------

  // Jouée tout de suite quand rien n'attend (ses étapes restent à dérouler par avancer) ;
  // sinon mise en file, derrière ce qui attend. Perdue quand un dialogue est ouvert ou que la
  // partie est finie, comme un clic sur une fenêtre bloquée.
  void recevoir(const entree& e);
  // La face a ouvert la fenêtre qu'un effet lui demandait.
  void dialogue_montre(dialogue_du_jeu d);
  // La fenêtre ouverte est fermée ; après « Niveau : N », le niveau suivant commence.
  void dialogue_ferme();
  // La réponse à « Voulez-vous quitter ... » ; oui finit la partie.
  void repondre_a_quitter(bool oui);
  // Un niveau commencé d'ailleurs (les essais, un niveau choisi au lancement).
  void commencer_niveau(int n);

  // --- Le temps ------------------------------------------------------------------------

  // Montre l'étape suivante si son heure est venue (`maintenant` : une horloge régulière, à
  // l'origine au choix de la face), en jouant d'abord l'entrée qui attend s'il n'y a plus
  // d'étape ; faux quand rien n'a changé.
  bool avancer_d_une_etape(duree maintenant);
  // Vrai si l'étape montrée par le dernier avancer_d_une_etape est une étape d'animation ou
  // d'effacement (elle reste une trame à l'écran).
  bool etape_animee() const { return etape_animee_; }
  // L'heure où l'étape suivante pourra être montrée, quand c'est le temps qui la retient.
  std::optional<duree> prochaine_echeance() const;
  // Des étapes restent à montrer ou des entrées à jouer.
  bool occupee() const { return !etapes_.empty() || !file_.empty() || a_propos_apres_; }
  duree trame() const { return trame_; }

  // --- Ce qu'il faut montrer -----------------------------------------------------------

  const vue_du_jeu& vue() const { return vue_; }
  // Les sons à arrêter puis jouer, et les effets, depuis le dernier appel.
  std::vector<ordre_de_son> prendre_les_sons();
  std::vector<effet> prendre_les_effets();
  // Avance à chaque changement du plateau : un indice attendu ou montré ne vaut plus, et le
  // lecteur d'écran a peut-être à dire.
  std::uint64_t compte_des_changements() const { return changements_; }
  // Après un coup joué au clavier, ce que le lecteur d'écran doit lire : le panier 1..3 ou la
  // ligne du haut (0) que le coup a changé ; rien quand il n'a rien changé. Donnée une fois.
  std::optional<int> prendre_la_cible_a_lire() { return std::exchange(cible_a_lire_, {}); }

  // --- L'indice ------------------------------------------------------------------------

  // La recherche à lancer sur la position d'aujourd'hui ; rien quand la partie est finie, ou
  // qu'une recherche est déjà en cours (celle d'aujourd'hui suivra, par la réponse).
  std::optional<demande_d_indice> demander_indice();
  // Le résultat de la recherche `numero` (vide quand elle a échoué).
  reponse_d_indice indice_trouve(std::uint64_t numero,
                                 const std::optional<solveur::solution>& resultat);
  bool recherche_en_cours() const { return recherche_en_cours_; }

  // --- L'état --------------------------------------------------------------------------

  etat_du_jeu& etat() { return etat_; }
  const etat_du_jeu& etat() const { return etat_; }
  const historique& historique_memorise() const { return historique_; }
  bool partie_finie() const { return partie_finie_; }
  // Les requêtes par lesquelles les règles appelées d'ailleurs (l'ouverture d'une partie)
  // montrent ce qu'elles font, comme celles de la session.
  requetes& requetes_des_regles();
  // Chaque requête des règles lui est aussi passée, avant d'être faite (la trace).
  void definir_observateur(requetes* observateur);

 private:
  class enregistreur;
  struct etape {
    etape(bool a, vue_du_jeu v) : animee(a), vue(std::move(v)) {}
    bool animee = false;
    vue_du_jeu vue;
    std::optional<son_du_jeu> son;
    dialogue_du_jeu dialogue = dialogue_du_jeu::aucun;
    std::string legende;
    bool fin_de_partie = false;
  };

  void jouer(const entree& e);
  void jouer_coup(const coup& c);
  demande_d_indice lancer_la_recherche();
  void pousser(etape e);
  void pousser_la_vue(bool animee);
  void montrer(etape&& e);
  bool ouvre_une_fenetre() const;
  void noter_les_interrupteurs();
  void changement() { ++changements_; }

  duree trame_;
  etat_du_jeu etat_{};
  historique historique_{};
  bool partie_finie_ = false;
  bool son_coupe_ = false;
  bool mode_enfonce_ = false;

  vue_du_jeu vue_;          // ce qui est montré
  vue_du_jeu vue_a_venir_;  // ce que montrera la dernière étape enregistrée
  std::deque<etape> etapes_;
  std::deque<entree> file_;
  // La boîte « A propos... » demandée derrière d'autres entrées : elle s'ouvre quand ce
  // nombre d'entrées ont été jouées (ou perdues sous une fenêtre), et leurs étapes montrées.
  std::optional<std::size_t> a_propos_apres_;
  std::optional<duree> derniere_trame_;
  bool etape_animee_ = false;
  std::vector<ordre_de_son> sons_;
  std::vector<effet> effets_;
  std::uint64_t changements_ = 0;
  std::optional<int> cible_a_lire_;

  bool recherche_en_cours_ = false;
  std::uint64_t numero_de_la_recherche_ = 0;
  std::uint64_t changements_a_la_recherche_ = 0;
  bool redemander_ = false;

  std::unique_ptr<enregistreur> enregistreur_;
};

}  // namespace veltor
