// La fenêtre principale : les trois paniers dans leurs portes, les boutons de retournement,
// la ligne du haut, le numéro du niveau et la barre d'outils. Une face de la session du jeu :
// elle lui passe les clics et les touches, et dessine ce qu'elle lui rend, étape par étape
// au rythme de ses trames ; elle joue ses sons et ouvre ses fenêtres.
#pragma once

#include <QPixmap>
#include <QWidget>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <utility>

#include <QTimer>

#include "jeu/coup.h"
#include "jeu/etat_du_jeu.h"
#include "jeu/historique.h"
#include "jeu/requetes.h"
#include "plateforme/lecteur.h"
#include "session/disposition.h"
#include "session/session_de_jeu.h"
#include "session/textes.h"

class QAbstractButton;
class QLabel;
class QDialog;

namespace veltor::plateforme {
class panneau;
class image_etiree;
class bouton_glyphe;
class visionneuse_aide;
}  // namespace veltor::plateforme

namespace veltor::fenetres {
class clavier_principal;
class accessibilite_principale;
class indice_de_la_fenetre;
}  // namespace veltor::fenetres

class Tfenetre_suivant;
class Tfenetre_fin;
class Tfenetre_ouvrir_une_partie;
class Tfenetre_sauver_la_partie_en_cours;

class Tfenetre_principale : public QWidget {
  Q_OBJECT
 public:
  static constexpr const char* legende_principale = veltor::textes::legende_principale;
  // Les deux modes d'affichage, et dans chacun la case vide et les quinze sortes de pièces.
  static constexpr int nombre_de_modes = 2;
  static constexpr int nombre_d_images_de_pieces = 16;

  // Fait un lecteur pour chacun des deux sons ; par défaut un vrai lecteur_son.
  using fabrique_de_lecteurs = std::function<std::unique_ptr<veltor::plateforme::lecteur>()>;
  static std::unique_ptr<veltor::plateforme::lecteur> lecteur_reel();

  // trame : la durée minimale d'une étape d'animation à l'écran (0 dans les tests).
  explicit Tfenetre_principale(std::filesystem::path repertoire_de_depart,
                               std::chrono::nanoseconds trame = veltor::trame_60hz,
                               QWidget* parent = nullptr,
                               const fabrique_de_lecteurs& fabrique = lecteur_reel);
  ~Tfenetre_principale() override;

  // Les fenêtres qu'elle ouvre, toutes faites. Ce sont ses enfants Qt : elle les possède, et
  // les libère avec elle. Une fenêtre nulle n'est pas ouverte.
  void definir_fenetres(Tfenetre_suivant* suivant, Tfenetre_ouvrir_une_partie* ouvrir,
                        Tfenetre_sauver_la_partie_en_cours* sauver, Tfenetre_fin* fin);
  // Ou leurs fabriques, chacune appelée une fois, à la première ouverture de sa fenêtre (ou au
  // premier appel de son accesseur) : aucune n'est créée avant d'être demandée. Chaque fabrique
  // rend une fenêtre dont celle-ci est le parent.
  struct fabriques_des_fenetres {
    std::function<Tfenetre_suivant*()> suivant;
    std::function<Tfenetre_ouvrir_une_partie*()> ouvrir;
    std::function<Tfenetre_sauver_la_partie_en_cours*()> sauver;
    std::function<Tfenetre_fin*()> fin;
  };
  void definir_fabriques(fabriques_des_fenetres fabriques);
  // Chacune de ces fenêtres, créée s'il le faut ; nulle quand elle n'a été ni donnée ni
  // fabriquée.
  Tfenetre_suivant* fenetre_suivant() { return suivant_.obtenir(); }
  Tfenetre_ouvrir_une_partie* fenetre_ouvrir() { return ouvrir_.obtenir(); }
  Tfenetre_sauver_la_partie_en_cours* fenetre_sauver() { return sauver_.obtenir(); }
  Tfenetre_fin* fenetre_fin() { return fin_.obtenir(); }

  veltor::session_de_jeu& session() { return *session_; }
  veltor::etat_du_jeu& etat() { return session_->etat(); }
  const veltor::historique& historique_memorise() const { return session_->historique_memorise(); }
  const std::filesystem::path& repertoire_de_depart() const { return repertoire_de_depart_; }
  bool partie_finie() const { return session_->partie_finie(); }
  veltor::plateforme::image_etiree* image_de(veltor::lieu l) const;
  // Prise au premier besoin : une partie n'en montre souvent que quelques-unes.
  const QPixmap& image_de_piece(int mode, int piece) const;
  bool son_coupe() const { return session_->vue().son_coupe; }

  // Pour les tests et la comparaison avec la console : chaque requête des règles lui est
  // aussi passée, avant d'être faite.
  void definir_observateur(veltor::requetes* observateur) {
    session_->definir_observateur(observateur);
  }

  // Un niveau commencé, ou le plateau redessiné d'après l'état, comme par les règles ; montré
  // aussitôt.
  void commencer_niveau(int n);
  void redessiner_plateau();

  // Montre ce que la session a de prêt : chaque étape dont l'heure est venue, ses sons et
  // ses fenêtres ; la suite attend sa trame sur une minuterie.
  void faire_avancer();

  // L'horloge des étapes ; les tests y mettent la leur, et une attente qui la fait avancer
  // au lieu de la minuterie.
  using horloge = std::chrono::steady_clock;
  std::function<horloge::time_point()> maintenant = [] { return horloge::now(); };
  std::function<void(horloge::time_point)> attendre_jusqu_a;
  // Pour les tests : appelé après chaque étape d'animation ou d'effacement montrée.
  std::function<void()> apres_chaque_etape;

  // Le contrôle pressé, passé à la session, puis ce qu'elle a de prêt montré.
  void presser(const veltor::entree& e);

  // Un coup sur un panier (un appui sur lui, un clic sur l'un de ses boutons de retournement),
  // joué s'il est offert ; faux, et rien de joué, sinon.
  bool jouer_coup(const veltor::coup& c);
  // Le contrôle d'un coup sur un panier : le panier, ou son bouton de retournement.
  QWidget* controle_du_coup(const veltor::coup& c) const;
  // Les contrôles que le lecteur d'écran lit.
  veltor::plateforme::panneau* panier(int b) const { return paniers_[b - 1]; }
  veltor::plateforme::panneau* ligne_du_haut() const { return ligne_du_haut_; }
  QLabel* numero_du_niveau() const { return texte_numero_niveau_; }
  QWidget* bouton_de_vitesse() const;
  QAbstractButton* outil(veltor::disposition::outil o) const;
  // Pendant un coup tapé au clavier : la session saura que le lecteur d'écran le suit.
  void definir_au_clavier(bool oui) { au_clavier_ = oui; }

  // Le clavier, le lecteur d'écran et l'indice, posés sur la fenêtre telle que dessinée.
  veltor::fenetres::accessibilite_principale& accessibilite() { return *accessibilite_; }
  veltor::fenetres::indice_de_la_fenetre& indice() { return *indice_; }

 signals:
  // Le plateau vient de changer : un coup, ou un dessin entier (niveau, ouverture...).
  void plateau_modifie();

 public slots:
  void panier0MouseDown(int panier);
  void bouton_v1Click(int panier);
  void bouton_h1Click(int panier);
  void speed_bouton_ouvrir_une_partieClick();
  void speed_bouton_sauver_la_partie_en_coursClick();
  void speed_bouton_revenir_en_arriereClick();
  void speed_bouton_recommencer_le_niveau_en_coursClick();
  void speed_bouton_mode_graphique_simplifieClick();
  void speed_bouton_son_on_offClick();
  void speed_bouton_aideClick();
  void speed_bouton_a_proposClick();
  void speed_bouton_vitesse_du_jeuClick();
  void speed_bouton_quitterClick();
  void demander_indice();

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  void FormCreate(const fabrique_de_lecteurs& fabrique);
  bool FormCloseQuery();
  void dessiner(bool tout);
  void jouer_les_sons();
  bool traiter_les_effets();
  void ouvrir_la_fenetre_de_la_vue();
  void signaler_les_changements();
  void montrer_l_aide();
  void ouvrir_le_dialogue(QDialog* dialogue, veltor::dialogue_du_jeu d);
  void creer_les_controles();
  void regler_la_fenetre();
  void creer_le_fond_et_le_numero();
  void creer_la_porte(int panier, const QPixmap& glyphe_v, const QPixmap& glyphe_h);
  void creer_la_ligne_du_haut();
  void creer_la_barre_d_outils();
  veltor::plateforme::image_etiree* creer_une_case(QWidget* conteneur, const QString& nom,
                                                   const QRect& bornes);
  QPixmap image_du_jeu(const QString& nom) const;
  void ouvrir_son(std::unique_ptr<veltor::plateforme::lecteur>& lecteur, const QString& nom);

  std::filesystem::path repertoire_de_depart_;
  std::unique_ptr<veltor::session_de_jeu> session_;
  veltor::vue_du_jeu vue_dessinee_;
  std::uint64_t changements_vus_ = 0;
  QTimer minuterie_des_etapes_;
  qreal rapport_ = 1.0;

  // Les tables d'index par lesquelles tout le jeu atteint les contrôles par leur numéro :
  // par mode d'affichage (simplifié, graphique) et numéro de pièce ; par panier, rangée et
  // colonne ; par case de la ligne du haut ; par panier et sens du retournement.
  mutable QPixmap images_des_pieces_[nombre_de_modes][nombre_d_images_de_pieces];
  veltor::plateforme::image_etiree* images_des_cases_[veltor::nombre_de_paniers]
                                                     [veltor::cote_du_panier]
                                                     [veltor::cote_du_panier]{};
  veltor::plateforme::image_etiree* images_du_haut_[veltor::cote_du_panier]{};
  veltor::plateforme::bouton_glyphe* boutons_de_retournement_[veltor::nombre_de_paniers]
                                                             [veltor::nombre_de_sens]{};
  veltor::plateforme::panneau* portes_[veltor::nombre_de_paniers]{};
  veltor::plateforme::panneau* paniers_[veltor::nombre_de_paniers]{};
  veltor::plateforme::panneau* ligne_du_haut_ = nullptr;
  QAbstractButton* outils_[veltor::disposition::places_de_la_barre]{};
  bool au_clavier_ = false;

  QLabel* texte_numero_niveau_ = nullptr;
  veltor::plateforme::bouton_glyphe* speed_bouton_mode_graphique_simplifie_ = nullptr;
  veltor::plateforme::bouton_glyphe* speed_bouton_son_on_off_ = nullptr;
  veltor::plateforme::bouton_glyphe* speed_bouton_vitesse_du_jeu_ = nullptr;
  // Les sources des glyphes des deux interrupteurs.
  QPixmap son_on_, son_off_, speed_bouton_mode_graphique_, speed_bouton_mode_simplifie_;

  // Le son de l'effacement (A.wav) et le son du niveau (B.wav) ; vide quand le fichier n'a pu
  // être ouvert, et le son est alors passé sous silence.
  std::unique_ptr<veltor::plateforme::lecteur> MediaPlayer1_;
  std::unique_ptr<veltor::plateforme::lecteur> MediaPlayer2_;
  veltor::plateforme::visionneuse_aide* aide_ = nullptr;

  // Une fenêtre ouverte par celle-ci, donnée toute faite ou fabriquée à la première demande.
  template <typename F>
  struct a_la_demande {
    F* fenetre = nullptr;
    std::function<F*()> fabrique;
    F* obtenir() {
      if (fenetre == nullptr && fabrique) fenetre = std::exchange(fabrique, nullptr)();
      return fenetre;
    }
    void donner(F* f) {
      fenetre = f;
      fabrique = nullptr;
    }
  };
  a_la_demande<Tfenetre_suivant> suivant_;
  a_la_demande<Tfenetre_ouvrir_une_partie> ouvrir_;
  a_la_demande<Tfenetre_sauver_la_partie_en_cours> sauver_;
  a_la_demande<Tfenetre_fin> fin_;

  veltor::fenetres::clavier_principal* clavier_ = nullptr;
  veltor::fenetres::accessibilite_principale* accessibilite_ = nullptr;
  veltor::fenetres::indice_de_la_fenetre* indice_ = nullptr;
};
