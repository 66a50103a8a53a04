#include "Demarage.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QScreen>
#include <QShowEvent>

#include "A_propos.h"
#include "Suivant.h"
#include "accessibilite.h"
#include "afficher_fenetre.h"
#include "clavier.h"
#include "demarrage_application.h"
#include "fin.h"
#include "indice.h"
#include "jeu/regles.h"
#include "ouvrir.h"
#include "plateforme/boites.h"
#include "plateforme/bouton_glyphe.h"
#include "plateforme/donnees.h"
#include "plateforme/image_etiree.h"
#include "plateforme/lecteur_son.h"
#include "plateforme/panneau.h"
#include "plateforme/polices.h"
#include "plateforme/visionneuse_aide.h"
#include "ressources/images.h"
#include "sauver.h"
#include "session/disposition.h"

namespace dispo = veltor::disposition;
using veltor::lieu;
using veltor::plateforme::bouton_glyphe;
using veltor::plateforme::image_etiree;
using veltor::plateforme::panneau;

namespace {

constexpr QColor argent{192, 192, 192};
constexpr QColor marron{128, 0, 0};
constexpr QColor noir{0, 0, 0};

QRect en_qrect(const dispo::rectangle& r) { return QRect(r.x, r.y, r.largeur, r.hauteur); }

QFont police(const char* famille, int pixels) {
  return veltor::plateforme::police_du_jeu(QString::fromLatin1(famille), pixels);
}

}  // namespace

Tfenetre_principale::Tfenetre_principale(std::filesystem::path repertoire_de_depart,
                                         std::chrono::nanoseconds trame, QWidget* parent,
                                         const fabrique_de_lecteurs& fabrique)
    : QWidget(parent), repertoire_de_depart_(std::move(repertoire_de_depart)), moteur_(trame) {
  setObjectName(QStringLiteral("fenetre_principale"));
  FormCreate(fabrique);

  accessibilite_ = new veltor::fenetres::accessibilite_principale(*this);
  indice_ = new veltor::fenetres::indice_de_la_fenetre(*this, *accessibilite_);
  clavier_ = new veltor::fenetres::clavier_principal(*this);
  connect(clavier_, &veltor::fenetres::clavier_principal::indice_demande, indice_,
          &veltor::fenetres::indice_de_la_fenetre::demander);
  connect(this, &Tfenetre_principale::plateau_modifie, indice_,
          &veltor::fenetres::indice_de_la_fenetre::annuler);
}

std::unique_ptr<veltor::plateforme::lecteur> Tfenetre_principale::lecteur_reel() {
  return std::make_unique<veltor::plateforme::lecteur_son>();
}

Tfenetre_principale::~Tfenetre_principale() = default;

void Tfenetre_principale::definir_fenetres(Tfenetre_suivant* suivant,
                                           Tfenetre_ouvrir_une_partie* ouvrir,
                                           Tfenetre_sauver_la_partie_en_cours* sauver,
                                           Tfenetre_fin* fin) {
  fenetre_suivant_ = suivant;
  fenetre_ouvrir_ = ouvrir;
  fenetre_sauver_ = sauver;
  fenetre_fin_ = fin;
}

void Tfenetre_principale::ouvrir_son(std::unique_ptr<veltor::plateforme::lecteur>& lecteur,
                                     const QString& nom) {
  // Le chemin reste en octets : un dossier de départ au nom qui n'est pas de l'UTF-8 garde
  // l'A.wav du joueur.
  const std::filesystem::path chemin =
      veltor::plateforme::chercher_donnee(repertoire_de_depart_, nom.toStdString());
  if (auto erreur = lecteur->ouvrir(chemin)) {
    // Dit une fois ici ; le son qui n'a pu être ouvert est ensuite passé sous silence.
    lecteur.reset();
    QString texte = nom + QStringLiteral(" : ") + *erreur;
    if (!texte.endsWith(QLatin1Char('.'))) texte += QLatin1Char('.');
    // La boîte vient avant la fenêtre principale, qui poserait l'icône : elle la pose.
    veltor::fenetres::poser_l_icone_des_fenetres();
    veltor::plateforme::boite_erreur(this, QStringLiteral("VELTOR95"), texte);
  }
}

void Tfenetre_principale::FormCreate(const fabrique_de_lecteurs& fabrique) {
  rapport_ = screen() != nullptr ? screen()->devicePixelRatio() : 1.0;

  MediaPlayer1_ = fabrique();
  MediaPlayer2_ = fabrique();
  ouvrir_son(MediaPlayer1_, QStringLiteral("A.wav"));
  ouvrir_son(MediaPlayer2_, QStringLiteral("B.wav"));

  setWindowTitle(QString::fromUtf8(legende_principale));
  creer_les_controles();
  veltor::demarrer_partie(etat_, *this);
}

void Tfenetre_principale::creer_les_controles() {
  regler_la_fenetre();
  creer_le_fond_et_le_numero();
  const QPixmap glyphe_v = image_du_jeu(QStringLiteral("bouton_v"));
  const QPixmap glyphe_h = image_du_jeu(QStringLiteral("bouton_h"));
  for (int b = 1; b <= veltor::nombre_de_paniers; ++b) creer_la_porte(b, glyphe_v, glyphe_h);
  creer_la_ligne_du_haut();
  creer_la_barre_d_outils();
  charger_les_images_des_pieces();
}

QPixmap Tfenetre_principale::image_du_jeu(const QString& nom) const {
  return veltor::ressources::image(nom, rapport_);
}

void Tfenetre_principale::regler_la_fenetre() {
  setFixedSize(dispo::largeur_de_la_fenetre, dispo::hauteur_de_la_fenetre);
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, argent);
  // La face des boutons et de la barre d'outils : l'argent des boutons de l'époque.
  pal.setColor(QPalette::Button, argent);
  setPalette(pal);
  setFont(police("System", 13));
}

void Tfenetre_principale::creer_le_fond_et_le_numero() {
  auto* fond = new image_etiree(this);
  fond->setObjectName(QStringLiteral("Image16"));
  fond->setGeometry(en_qrect(dispo::fond));
  fond->definir_image(image_du_jeu(QStringLiteral("Image16")));
  fond->setEnabled(false);

  texte_numero_niveau_ = new QLabel(QStringLiteral("1"), this);
  texte_numero_niveau_->setObjectName(QStringLiteral("texte_numero_niveau"));
  texte_numero_niveau_->setGeometry(en_qrect(dispo::numero_du_niveau));
  texte_numero_niveau_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  texte_numero_niveau_->setFont(police("Times New Roman", 27));
  texte_numero_niveau_->setAttribute(Qt::WA_TranslucentBackground);
  texte_numero_niveau_->setAttribute(Qt::WA_TransparentForMouseEvents);
  QPalette p = texte_numero_niveau_->palette();
  p.setColor(QPalette::WindowText, Qt::white);
  texte_numero_niveau_->setPalette(p);
}

// Une image de case : sans clic, à sa place dans son conteneur, place que l'effet de
// rétrécissement repeint.
image_etiree* Tfenetre_principale::creer_une_case(QWidget* conteneur, const QString& nom,
                                                  const QRect& bornes) {
  auto* image = new image_etiree(conteneur);
  image->setObjectName(nom);
  image->setGeometry(bornes);
  image->setProperty("bornes_dessinees", bornes);
  image->setEnabled(false);
  return image;
}

// La porte du panier b : le panier noir et ses 5 × 5 cases, puis ses deux boutons de
// retournement.
void Tfenetre_principale::creer_la_porte(int b, const QPixmap& glyphe_v, const QPixmap& glyphe_h) {
  auto* porte = new panneau(this);
  porte->setObjectName(QStringLiteral("porte%1").arg(b));
  porte->setGeometry(en_qrect(dispo::porte(b)));
  porte->definir_couleur(marron);
  porte->definir_biseaux(panneau::biseau::releve, panneau::biseau::abaisse, 0);
  portes_[b - 1] = porte;

  auto* panier = new panneau(porte);
  panier->setObjectName(QStringLiteral("panier%1").arg(b - 1));
  panier->setProperty("tag", b);
  paniers_[b - 1] = panier;
  panier->setGeometry(en_qrect(dispo::panier_dans_sa_porte));
  panier->definir_couleur(noir);
  panier->definir_biseaux(panneau::biseau::releve, panneau::biseau::aucun, 0);
  connect(panier, &panneau::appui, this, [this, b] { panier0MouseDown(b); });
  for (int rangee = 1; rangee <= veltor::cote_du_panier; ++rangee) {
    for (int colonne = 1; colonne <= veltor::cote_du_panier; ++colonne) {
      images_des_cases_[b - 1][rangee - 1][colonne - 1] =
          creer_une_case(panier, QStringLiteral("a%1%2%3").arg(b).arg(rangee).arg(colonne),
                         en_qrect(dispo::case_dans_son_panier(rangee, colonne)));
    }
  }

  auto bouton = [&](const char* sorte, veltor::sens_du_retournement sens, const QPixmap& glyphe) {
    auto* bouton = new bouton_glyphe(porte);
    bouton->setObjectName(QStringLiteral("bouton_%1%2").arg(QLatin1String(sorte)).arg(b));
    bouton->setProperty("tag", b);
    bouton->setGeometry(en_qrect(dispo::retournement_dans_sa_porte(sens)));
    bouton->definir_glyphe(glyphe, 2);
    return bouton;
  };
  auto* v = bouton("v", veltor::sens_du_retournement::vertical, glyphe_v);
  connect(v, &QToolButton::clicked, this, [this, b] { bouton_v1Click(b); });
  auto* h = bouton("h", veltor::sens_du_retournement::horizontal, glyphe_h);
  connect(h, &QToolButton::clicked, this, [this, b] { bouton_h1Click(b); });
  boutons_de_retournement_[b - 1][static_cast<int>(veltor::sens_du_retournement::vertical)] = v;
  boutons_de_retournement_[b - 1][static_cast<int>(veltor::sens_du_retournement::horizontal)] = h;
}

// La ligne tenue, au-dessus des paniers.
void Tfenetre_principale::creer_la_ligne_du_haut() {
  auto* panel6 = new panneau(this);
  panel6->setObjectName(QStringLiteral("Panel6"));
  panel6->setGeometry(en_qrect(dispo::ligne_du_haut));
  panel6->definir_couleur(noir);
  panel6->definir_biseaux(panneau::biseau::releve, panneau::biseau::releve, 3);
  for (int k = 1; k <= veltor::cote_du_panier; ++k) {
    images_du_haut_[k - 1] = creer_une_case(panel6, QStringLiteral("image_du_haut%1").arg(k),
                                            en_qrect(dispo::case_dans_la_ligne_du_haut(k)));
  }
}

// La barre d'outils : deux colonnes de cinq boutons, dans l'ordre de leurs places.
void Tfenetre_principale::creer_la_barre_d_outils() {
  auto* barre = new panneau(this);
  barre->setObjectName(QStringLiteral("Panel2"));
  barre->setGeometry(en_qrect(dispo::barre_d_outils));
  barre->definir_couleur(argent);
  barre->definir_biseaux(panneau::biseau::releve, panneau::biseau::aucun, 0);

  using clic = void (Tfenetre_principale::*)();
  using garde = bouton_glyphe* Tfenetre_principale::*;
  struct outil {
    const char* nom;
    const char* bulle;
    const char* glyphe;
    clic quand_clique;
    garde gardien;  // le membre qui garde le bouton, pour ceux que la fenêtre relit
  };
  const outil outils[] = {
      {"speed_bouton_ouvrir_une_partie", "Ouvrir un niveau", "speed_bouton_ouvrir_une_partie",
       &Tfenetre_principale::speed_bouton_ouvrir_une_partieClick, nullptr},
      {"speed_bouton_sauver_la_partie_en_cours", "Enregistrer le niveau actuel",
       "speed_bouton_sauver_la_partie_en_cours",
       &Tfenetre_principale::speed_bouton_sauver_la_partie_en_coursClick, nullptr},
      {"speed_bouton_revenir_en_arriere", "Revenir un coup en arrière",
       "speed_bouton_revenir_en_arriere",
       &Tfenetre_principale::speed_bouton_revenir_en_arriereClick, nullptr},
      {"speed_bouton_recommencer_le_niveau_en_cours", "Recommencer le niveau en cours",
       "speed_bouton_recommencer_le_niveau_en_cours",
       &Tfenetre_principale::speed_bouton_recommencer_le_niveau_en_coursClick, nullptr},
      {"speed_bouton_mode_graphique_simplifie", "Mode Graphique/Simplifié",
       "speed_bouton_mode_graphique",
       &Tfenetre_principale::speed_bouton_mode_graphique_simplifieClick,
       &Tfenetre_principale::speed_bouton_mode_graphique_simplifie_},
      {"speed_bouton_son_on_off", "Son OUI/NON", "son_on",
       &Tfenetre_principale::speed_bouton_son_on_offClick,
       &Tfenetre_principale::speed_bouton_son_on_off_},
      {"speed_bouton_aide", "Aide", "speed_bouton_aide",
       &Tfenetre_principale::speed_bouton_aideClick, nullptr},
      {"speed_bouton_a_propos", "A propos...", "speed_bouton_a_propos",
       &Tfenetre_principale::speed_bouton_a_proposClick, nullptr},
      {"speed_bouton_vitesse_du_jeu", "Vitesse du jeu", "speed_bouton_vitesse_du_jeu",
       &Tfenetre_principale::speed_bouton_vitesse_du_jeuClick,
       &Tfenetre_principale::speed_bouton_vitesse_du_jeu_},
      {"speed_bouton_quitter", "Quitter le jeu", "speed_bouton_quitter",
       &Tfenetre_principale::speed_bouton_quitterClick, nullptr},
  };
  int place = 0;
  for (const outil& o : outils) {
    auto* bouton = new bouton_glyphe(barre);
    bouton->setObjectName(QString::fromLatin1(o.nom));
    bouton->setGeometry(en_qrect(dispo::bouton_de_la_barre(place)));
    bouton->setToolTip(QString::fromUtf8(o.bulle));
    bouton->definir_glyphe(image_du_jeu(QString::fromLatin1(o.glyphe)));
    connect(bouton, &QToolButton::clicked, this, o.quand_clique);
    if (o.gardien != nullptr) this->*o.gardien = bouton;
    ++place;
  }

  speed_bouton_mode_graphique_simplifie_->setCheckable(true);
  speed_bouton_son_on_off_->setCheckable(true);
  speed_bouton_vitesse_du_jeu_->setFont(police("Times New Roman", 21));
  speed_bouton_vitesse_du_jeu_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  speed_bouton_vitesse_du_jeu_->setText(QStringLiteral("6"));

  // Les sources des glyphes des deux interrupteurs.
  son_on_ = image_du_jeu(QStringLiteral("son_on"));
  son_off_ = image_du_jeu(QStringLiteral("son_off"));
  speed_bouton_mode_graphique_ = image_du_jeu(QStringLiteral("speed_bouton_mode_graphique"));
  speed_bouton_mode_simplifie_ = image_du_jeu(QStringLiteral("speed_bouton_mode_simplifie"));
}

// Les deux jeux d'images, par numéro de pièce : en mode simplifié « image<v>a » (la case vide
// s'écrit « Image0a »), en mode graphique « image<v> ».
void Tfenetre_principale::charger_les_images_des_pieces() {
  auto& simplifiees = images_des_pieces_[0];
  auto& graphiques = images_des_pieces_[1];
  simplifiees[0] = image_du_jeu(QStringLiteral("Image0a"));
  graphiques[0] = image_du_jeu(QStringLiteral("image0"));
  for (int v = 1; v < nombre_d_images_de_pieces; ++v) {
    simplifiees[v] = image_du_jeu(QStringLiteral("image%1a").arg(v));
    graphiques[v] = image_du_jeu(QStringLiteral("image%1").arg(v));
  }
}

image_etiree* Tfenetre_principale::image_de(lieu l) const {
  if (l.est_du_haut()) return images_du_haut_[l.colonne - 1];
  return images_des_cases_[l.panier - 1][l.rangee - 1][l.colonne - 1];
}

bool Tfenetre_principale::son_coupe() const { return speed_bouton_son_on_off_->isChecked(); }

void Tfenetre_principale::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  if (!e->spontaneous()) FormShow();
}

void Tfenetre_principale::FormShow() { mettre_a_jour_boutons(); }

void Tfenetre_principale::mettre_a_jour_boutons() {
  speed_bouton_son_on_off_->definir_glyphe(son_coupe() ? son_off_ : son_on_);
  speed_bouton_mode_graphique_simplifie_->definir_glyphe(
      speed_bouton_mode_graphique_simplifie_->isChecked() ? speed_bouton_mode_simplifie_
                                                          : speed_bouton_mode_graphique_);
  speed_bouton_vitesse_du_jeu_->setText(QString::number(veltor::chiffre_de_vitesse(etat_)));
}

// --- Les clics ---------------------------------------------------------------------------

void Tfenetre_principale::panier0MouseDown(int panier) {
  if (partie_finie_) return;
  veltor::choisir_panier(etat_, *this, panier);
}

bool Tfenetre_principale::jouer_coup(const veltor::coup& c) {
  if (!c.sur_un_panier() || !veltor::coup_offert(etat_.plan, c)) return false;
  switch (c.sorte) {
    case veltor::sorte_de_coup::panier:
      panier0MouseDown(c.chiffre);
      break;
    case veltor::sorte_de_coup::retournement_vertical:
      bouton_v1Click(c.chiffre);
      break;
    default:
      bouton_h1Click(c.chiffre);
      break;
  }
  return true;
}

QWidget* Tfenetre_principale::controle_du_coup(const veltor::coup& c) const {
  if (!c.sur_un_panier()) return nullptr;
  if (c.sorte == veltor::sorte_de_coup::panier) return paniers_[c.chiffre - 1];
  return boutons_de_retournement_[c.chiffre - 1][static_cast<int>(veltor::sens_du_coup(c))];
}

void Tfenetre_principale::bouton_v1Click(int panier) {
  if (partie_finie_) return;
  veltor::retourner_vertical(etat_, *this, panier);
}

void Tfenetre_principale::bouton_h1Click(int panier) {
  if (partie_finie_) return;
  veltor::retourner_horizontal(etat_, *this, panier);
}

void Tfenetre_principale::speed_bouton_revenir_en_arriereClick() {
  if (partie_finie_) return;
  veltor::revenir_en_arriere(etat_, historique_, *this);
}

void Tfenetre_principale::speed_bouton_recommencer_le_niveau_en_coursClick() {
  if (partie_finie_) return;
  veltor::recommencer_le_niveau(etat_, *this);
}

void Tfenetre_principale::speed_bouton_mode_graphique_simplifieClick() {
  if (partie_finie_) return;
  veltor::changer_mode_affichage(etat_, *this, speed_bouton_mode_graphique_simplifie_->isChecked());
  mettre_a_jour_boutons();
}

void Tfenetre_principale::speed_bouton_son_on_offClick() { mettre_a_jour_boutons(); }

void Tfenetre_principale::speed_bouton_vitesse_du_jeuClick() {
  veltor::changer_vitesse(etat_);
  speed_bouton_vitesse_du_jeu_->setText(QString::number(veltor::chiffre_de_vitesse(etat_)));
}

void Tfenetre_principale::speed_bouton_quitterClick() { close(); }

void Tfenetre_principale::closeEvent(QCloseEvent* e) {
  if (partie_finie_ || FormCloseQuery()) {
    e->accept();
  } else {
    e->ignore();
  }
}

bool Tfenetre_principale::FormCloseQuery() {
  return veltor::plateforme::boite_confirmation(
      this, QStringLiteral("Voulez-vous quitter ") + QString::fromUtf8(legende_principale));
}

// --- Les requêtes des règles -----------------------------------------------------------

void Tfenetre_principale::memoriser_historique() {
  if (observateur_) observateur_->memoriser_historique();
  emit plateau_modifie();
  veltor::memoriser_historique(etat_, historique_);
}

void Tfenetre_principale::vider_liste_des_deplacements() {
  if (observateur_) observateur_->vider_liste_des_deplacements();
  moteur_.vider_liste_des_deplacements();
}

void Tfenetre_principale::ajouter_deplacement(lieu premiere_image, lieu seconde_image) {
  if (observateur_) observateur_->ajouter_deplacement(premiere_image, seconde_image);
  moteur_.ajouter_deplacement(image_de(premiere_image), image_de(seconde_image));
}

void Tfenetre_principale::animer_deplacements() {
  if (observateur_) observateur_->animer_deplacements();
  emit plateau_modifie();
  moteur_.animer_deplacements(etat_.nombre_de_pas);
}

void Tfenetre_principale::repeindre_en_attente() {
  if (observateur_) observateur_->repeindre_en_attente();
  // Le dessin que la fenêtre attend encore est fait tout de suite.
  QCoreApplication::sendPostedEvents(this, QEvent::UpdateRequest);
}

void Tfenetre_principale::effacer_cases() {
  if (observateur_) observateur_->effacer_cases();
  emit plateau_modifie();
  veltor::rayer_cases_repetees(etat_);
  const int n = etat_.nombre_de_pas;
  auto active = [this](int i) { return etat_.cases_a_effacer[i].panier != 0; };
  auto image_de_l_entree = [this](int i) {
    const auto& c = etat_.cases_a_effacer[i];
    return images_des_cases_[c.panier - 1][c.rangee - 1][c.colonne - 1];
  };
  auto repeindre_les_entrees = [&] {
    for (int i = 1; i <= etat_.nombre_a_effacer; ++i) {
      if (active(i)) veltor::fenetres::repeindre_la_place_de(image_de_l_entree(i));
    }
  };

  QCoreApplication::sendPostedEvents(this, QEvent::UpdateRequest);
  for (int pas = 0; pas < n; ++pas) {
    for (int i = 1; i <= etat_.nombre_a_effacer; ++i) {
      if (!active(i)) continue;
      veltor::fenetres::retrecir(image_de_l_entree(i));
    }
    moteur_.rythme().avant_l_etape();
    repeindre_les_entrees();
    if (moteur_.apres_chaque_etape) moteur_.apres_chaque_etape();
  }
  for (int i = 1; i <= etat_.nombre_a_effacer; ++i) {
    if (!active(i)) continue;
    image_etiree* image = image_de_l_entree(i);
    image->setGeometry(image->geometry().adjusted(-n, -n, n, n));
    image->definir_image(images_des_pieces_[etat_.mode_affichage - 1][0]);
  }
  // Les cases sont vidées par la règle : la fenêtre ne fait que montrer l'effet.
  veltor::vider_cases_a_effacer(etat_);
  if (n > 0) moteur_.rythme().avant_l_etape();  // la dernière étape rétrécie reste une trame
  repeindre_les_entrees();
  if (!son_coupe() && MediaPlayer1_) {
    MediaPlayer1_->arreter();
    MediaPlayer1_->jouer();
  }
}

void Tfenetre_principale::redessiner_plateau() {
  if (observateur_) observateur_->redessiner_plateau();
  emit plateau_modifie();
  texte_numero_niveau_->setText(QString::number(etat_.numero_niveau));
  if (isVisible()) repaint(texte_numero_niveau_->geometry());

  const auto& jeu_d_images = images_des_pieces_[etat_.mode_affichage - 1];
  for (int b = 1; b <= 3; ++b) {
    for (int c = 1; c <= 5; ++c) {
      for (int r = 1; r <= 5; ++r) {
        images_des_cases_[b - 1][r - 1][c - 1]->definir_image(jeu_d_images[etat_.cellule(b, r, c)]);
      }
    }
  }
  for (int k = 1; k <= 5; ++k) images_du_haut_[k - 1]->definir_image(jeu_d_images[etat_.haut(k)]);

  using veltor::sens_du_retournement;
  for (int b = 1; b <= veltor::nombre_de_paniers; ++b) {
    for (sens_du_retournement sens :
         {sens_du_retournement::vertical, sens_du_retournement::horizontal}) {
      boutons_de_retournement_[b - 1][static_cast<int>(sens)]->setEnabled(
          etat_.plan.retournement_permis(b, sens));
    }
  }
  for (int b = 1; b <= veltor::nombre_de_paniers; ++b)
    portes_[b - 1]->setVisible(etat_.plan.porte_visible(b));
}

void Tfenetre_principale::jouer_son_niveau() {
  if (observateur_) observateur_->jouer_son_niveau();
  if (son_coupe()) return;
  if (MediaPlayer1_) MediaPlayer1_->arreter();
  if (!MediaPlayer2_) return;
  MediaPlayer2_->arreter();
  MediaPlayer2_->jouer();
}

void Tfenetre_principale::montrer_fenetre_suivant(const std::string& legende) {
  if (observateur_) observateur_->montrer_fenetre_suivant(legende);
  if (fenetre_suivant_ == nullptr) return;
  fenetre_suivant_->setWindowTitle(QString::fromStdString(legende));
  veltor::fenetres::centrer(fenetre_suivant_);
  fenetre_suivant_->exec();
}

void Tfenetre_principale::montrer_fenetre_fin() {
  if (observateur_) observateur_->montrer_fenetre_fin();
  if (fenetre_fin_ == nullptr) return;
  veltor::fenetres::centrer(fenetre_fin_);
  fenetre_fin_->exec();
}

void Tfenetre_principale::terminer_programme() {
  if (observateur_) observateur_->terminer_programme();
  // Le programme s'arrête une fois le clic en cours traité ; plus aucune règle ne joue.
  partie_finie_ = true;
  QMetaObject::invokeMethod(
      this, [this] { close(); }, Qt::QueuedConnection);
}

void Tfenetre_principale::speed_bouton_ouvrir_une_partieClick() {
  if (partie_finie_) return;
  if (fenetre_ouvrir_ != nullptr) {
    fenetre_ouvrir_->centrer();
    fenetre_ouvrir_->exec();
  }
  mettre_a_jour_boutons();
}

void Tfenetre_principale::speed_bouton_sauver_la_partie_en_coursClick() {
  if (partie_finie_) return;
  if (fenetre_sauver_ != nullptr) {
    fenetre_sauver_->centrer();
    fenetre_sauver_->exec();
  }
  mettre_a_jour_boutons();
}

void Tfenetre_principale::speed_bouton_aideClick() {
  const std::filesystem::path fichier = veltor::plateforme::chercher_donnee(
      repertoire_de_depart_, veltor::fenetres::fichier_d_aide_html);
  if (aide_ == nullptr) aide_ = new veltor::plateforme::visionneuse_aide(fichier, this);
  if (!aide_->montrer_sommaire()) {
    veltor::plateforme::boite_erreur(
        this, QStringLiteral("VELTOR95"),
        QStringLiteral("Le fichier d'aide %1 est introuvable ou illisible.")
            .arg(QString::fromLatin1(veltor::fenetres::fichier_d_aide_html)));
  }
}

void Tfenetre_principale::speed_bouton_a_proposClick() {
  veltor::fenetres::afficher_fenetre<Tboite_a_propos>(this, this);
}
