/*
 * The game's main window: it builds every control once, turns clicks into entries for the
 * session_de_jeu, and shows what the session returns. Each entry goes through presser, which hands
 * it to the session and then calls faire_avancer. faire_avancer runs every step that is due, and
 * for each one it draws the difference from the last drawn view, plays the ordered sounds, signals
 * board changes and handles effects such as dialogs and help. It then arms a single-shot timer for
 * the next deadline. vue_dessinee_ and changements_vus_ hold what was last shown, so each pass
 * only touches what changed.
 */
#include "Demarage.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QScreen>

#include "A_propos.h"
#include "Suivant.h"
#include "accessibilite.h"
#include "afficher_fenetre.h"
#include "clavier.h"
#include "demarrage_application.h"
#include "fin.h"
#include "indice.h"
#include "ouvrir.h"
#include "plateforme/boites.h"
#include "plateforme/bouton_glyphe.h"
#include "plateforme/decodage_son.h"
#include "plateforme/donnees.h"
#include "plateforme/etiquette_cuite.h"
#include "plateforme/image_etiree.h"
#include "plateforme/lecteur_son.h"
#include "plateforme/panneau.h"
#include "plateforme/polices.h"
#include "plateforme/visionneuse_aide.h"
#include "ressources/images.h"
#include "sauver.h"
#include "session/disposition.h"
#include "session/textes.h"

namespace dispo = veltor::disposition;
using veltor::lieu;
using veltor::plateforme::bouton_glyphe;
using veltor::plateforme::image_etiree;
using veltor::plateforme::panneau;

namespace {

// The silver of the window, buttons and toolbar, the maroon of the doors, and the black of the
// baskets and the top line.
constexpr QColor argent{192, 192, 192};
constexpr QColor marron{128, 0, 0};
constexpr QColor noir{0, 0, 0};

// Layout rectangles are given as x, y, width, height, which is the same order QRect's constructor
// takes.
QRect en_qrect(const dispo::rectangle& r) { return QRect(r.x, r.y, r.largeur, r.hauteur); }

// The family is a Latin-1 C string; police_du_jeu picks the font for that family and pixel size.
QFont police(const char* famille, int pixels) {
  return veltor::plateforme::police_du_jeu(QString::fromLatin1(famille), pixels);
}

}  // namespace

// The timer is set up before FormCreate, and the accessibility, hint and keyboard helpers are
// created after it, so all the controls already exist when those helpers receive the window.
Tfenetre_principale::Tfenetre_principale(std::filesystem::path repertoire_de_depart,
                                         std::chrono::nanoseconds trame, QWidget* parent,
                                         const fabrique_de_lecteurs& fabrique)
    : QWidget(parent),
      repertoire_de_depart_(std::move(repertoire_de_depart)),
      session_(std::make_unique<veltor::session_de_jeu>(trame)) {
  // The bench's watcher in banc_fenetre.cpp waits for the first paint of a window with this name.
  setObjectName(QStringLiteral("fenetre_principale"));
  // faire_avancer rearms this timer for each next deadline. Single-shot means there is at most one
  // pending wake-up, and the precise type keeps the step close to its deadline.
  minuterie_des_etapes_.setSingleShot(true);
  minuterie_des_etapes_.setTimerType(Qt::PreciseTimer);
  connect(&minuterie_des_etapes_, &QTimer::timeout, this, &Tfenetre_principale::faire_avancer);
  FormCreate(fabrique);

  accessibilite_ = new veltor::fenetres::accessibilite_principale(*this);
  indice_ = new veltor::fenetres::indice_de_la_fenetre(*this, *accessibilite_);
  clavier_ = new veltor::fenetres::clavier_principal(*this);
  connect(clavier_, &veltor::fenetres::clavier_principal::indice_demande, this,
          &Tfenetre_principale::demander_indice);
  // Any board change cancels a hint that is pending or being shown.
  connect(this, &Tfenetre_principale::plateau_modifie, indice_,
          &veltor::fenetres::indice_de_la_fenetre::annuler);
}

// The factory that makes a real sound player; FormCreate calls the factory given to it once for
// each of the two sounds.
std::unique_ptr<veltor::plateforme::lecteur> Tfenetre_principale::lecteur_reel() {
  return std::make_unique<veltor::plateforme::lecteur_son>();
}

Tfenetre_principale::~Tfenetre_principale() = default;

void Tfenetre_principale::definir_fenetres(Tfenetre_suivant* suivant,
                                           Tfenetre_ouvrir_une_partie* ouvrir,
                                           Tfenetre_sauver_la_partie_en_cours* sauver,
                                           Tfenetre_fin* fin) {
  // Hands ready-made dialogs to the four holders, one each for next level, open, save and end.
  suivant_.donner(suivant);
  ouvrir_.donner(ouvrir);
  sauver_.donner(sauver);
  fin_.donner(fin);
}

void Tfenetre_principale::definir_fabriques(fabriques_des_fenetres fabriques) {
  // Each holder is reset to no window plus its factory, so a window given earlier through
  // definir_fenetres is dropped from it.
  suivant_ = {nullptr, std::move(fabriques.suivant)};
  ouvrir_ = {nullptr, std::move(fabriques.ouvrir)};
  sauver_ = {nullptr, std::move(fabriques.sauver)};
  fin_ = {nullptr, std::move(fabriques.fin)};
}

void Tfenetre_principale::ouvrir_son(std::unique_ptr<veltor::plateforme::lecteur>& lecteur,
                                     const QString& nom) {
  // Le chemin reste en octets : un dossier de départ au nom qui n'est pas de l'UTF-8 garde
  // l'A.wav du joueur.
  const std::filesystem::path chemin =
      veltor::plateforme::chercher_donnee(repertoire_de_depart_, nom.toStdString());
  // A failed open empties the player, and jouer_les_sons then skips it. For example, the error
  // "fichier introuvable" for A.wav becomes the box text "A.wav : fichier introuvable.", with the
  // final period added only when it is missing.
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
  // The screen's pixel ratio, or 1.0 when the window has no screen yet. image_du_jeu uses it for
  // every image it loads.
  rapport_ = screen() != nullptr ? screen()->devicePixelRatio() : 1.0;

  // Player 1 plays only the erasing sound and player 2 plays every other sound (see
  // jouer_les_sons).
  MediaPlayer1_ = fabrique();
  MediaPlayer2_ = fabrique();
  {
    // Les sons du jeu sont cuits : leur ouverture ne charge ni le décodeur ni libsndfile. Un
    // son du joueur (un A.wav du dossier de départ) le charge, une fois pour les deux sons, et
    // il est déchargé avant la création des contrôles : la mémoire qu'il occupait leur sert.
    const veltor::plateforme::decodeur_tenu decodeur;
    ouvrir_son(MediaPlayer1_, QStringLiteral("A.wav"));
    ouvrir_son(MediaPlayer2_, QStringLiteral("B.wav"));
  }

  setWindowTitle(QString::fromUtf8(legende_principale));
  creer_les_controles();
  // vue_dessinee_ has not yet been drawn at this point, so tout forces every place, the level
  // number and all the glyphs to be set.
  dessiner(true);
}

void Tfenetre_principale::creer_les_controles() {
  // The order matters: Qt stacks sibling widgets in the order they are created, so the background
  // made first stays under the doors, the top line and the toolbar. The two flip glyphs are loaded
  // once and shared by every door.
  regler_la_fenetre();
  creer_le_fond_et_le_numero();
  const QPixmap glyphe_v = image_du_jeu(QStringLiteral("bouton_v"));
  const QPixmap glyphe_h = image_du_jeu(QStringLiteral("bouton_h"));
  for (int b = 1; b <= veltor::nombre_de_paniers; ++b) creer_la_porte(b, glyphe_v, glyphe_h);
  creer_la_ligne_du_haut();
  creer_la_barre_d_outils();
}

QPixmap Tfenetre_principale::image_du_jeu(const QString& nom) const {
  return veltor::ressources::image(nom, rapport_);
}

void Tfenetre_principale::regler_la_fenetre() {
  setFixedSize(dispo::largeur_de_la_fenetre, dispo::hauteur_de_la_fenetre);
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  // Without auto-fill, the silver of the palette's Window role would not be painted behind the
  // children.
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, argent);
  // La face des boutons et de la barre d'outils : l'argent des boutons de l'époque.
  pal.setColor(QPalette::Button, argent);
  setPalette(pal);
  // The children inherit this font unless they are given their own, as the level number and the
  // speed button are.
  setFont(police("System", 13));
}

void Tfenetre_principale::creer_le_fond_et_le_numero() {
  auto* fond = new image_etiree(this);
  fond->setObjectName(QStringLiteral("Image16"));
  fond->setGeometry(en_qrect(dispo::fond));
  // Le fond n'est pas gardé : il est peint de l'image cuite à chaque fois que l'écran le
  // découvre, ce qui épargne ses 560 Kio (2,2 Mio au double) pour toute la partie.
  fond->definir_image_cuite(QStringLiteral("Image16"));
  fond->setEnabled(false);

  // It starts at "1"; dessiner(true) sets the real level number right after.
  texte_numero_niveau_ = new veltor::plateforme::etiquette_cuite(QStringLiteral("1"), this);
  texte_numero_niveau_->setObjectName(QStringLiteral("texte_numero_niveau"));
  texte_numero_niveau_->setGeometry(en_qrect(dispo::numero_du_niveau));
  texte_numero_niveau_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  texte_numero_niveau_->setFont(police("Times New Roman", 27));
  // The label lets the background show through and lets clicks pass to what lies beneath it.
  // Because it is translucent, dessiner repaints the window region under it rather than the label
  // alone.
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
  // The full place is kept in bornes_dessinees. dessiner shrinks the geometry inside it by the
  // piece's inset: bounds 0,0,32,32 with inset 3 become 3,3,26,26. repeindre_la_place_de later
  // repaints the whole 32×32 place.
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
  // The doors, baskets, cells and flip buttons are all stored at index b-1, while b itself runs
  // from 1.
  portes_[b - 1] = porte;

  auto* panier = new panneau(porte);
  panier->setObjectName(QStringLiteral("panier%1").arg(b - 1));
  panier->setProperty("tag", b);
  paniers_[b - 1] = panier;
  panier->setGeometry(en_qrect(dispo::panier_dans_sa_porte));
  panier->definir_couleur(noir);
  panier->definir_biseaux(panneau::biseau::releve, panneau::biseau::aucun, 0);
  // A press anywhere on basket b, including on its disabled cell images, becomes a basket move
  // whose chiffre is b.
  connect(panier, &panneau::appui, this, [this, b] { panier0MouseDown(b); });
  for (int rangee = 1; rangee <= veltor::cote_du_panier; ++rangee) {
    for (int colonne = 1; colonne <= veltor::cote_du_panier; ++colonne) {
      // The name is a, then the basket, then the row, then the column; row 2, column 3 of basket 1
      // gives "a123".
      images_des_cases_[b - 1][rangee - 1][colonne - 1] =
          creer_une_case(panier, QStringLiteral("a%1%2%3").arg(b).arg(rangee).arg(colonne),
                         en_qrect(dispo::case_dans_son_panier(rangee, colonne)));
    }
  }

  // The object name is bouton_v or bouton_h followed by the basket number, and the position comes
  // from the layout for that direction.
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
  // They are indexed by the direction cast to int. controle_du_coup (through sens_du_coup) and the
  // loop over nombre_de_sens in dessiner use the same index.
  boutons_de_retournement_[b - 1][static_cast<int>(veltor::sens_du_retournement::vertical)] = v;
  boutons_de_retournement_[b - 1][static_cast<int>(veltor::sens_du_retournement::horizontal)] = h;
}

// La ligne tenue, au-dessus des paniers.
void Tfenetre_principale::creer_la_ligne_du_haut() {
  auto* panel6 = new panneau(this);
  ligne_du_haut_ = panel6;
  panel6->setObjectName(QStringLiteral("Panel6"));
  panel6->setGeometry(en_qrect(dispo::ligne_du_haut));
  panel6->definir_couleur(noir);
  panel6->definir_biseaux(panneau::biseau::releve, panneau::biseau::releve, 3);
  for (int k = 1; k <= veltor::cote_du_panier; ++k) {
    // The top-line cells are indexed by column alone; image_de reads them back the same way.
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
  // Each table row ties a name, a glyph image, a click handler and, for three buttons only, the
  // member that dessiner must reach.
  struct outil {
    const char* nom;
    const char* glyphe;
    clic quand_clique;
    garde gardien;  // le membre qui garde le bouton, pour ceux que la fenêtre relit
  };
  // The table order is the place order. Button number place gets dispo::bouton_de_la_barre(place)
  // and the tooltip of dispo::outil(place), and outil() reads outils_ by casting a
  // disposition::outil to int. The rows must therefore stay in the order of that enumeration.
  const outil outils[] = {
      {"speed_bouton_ouvrir_une_partie", "speed_bouton_ouvrir_une_partie",
       &Tfenetre_principale::speed_bouton_ouvrir_une_partieClick, nullptr},
      {"speed_bouton_sauver_la_partie_en_cours", "speed_bouton_sauver_la_partie_en_cours",
       &Tfenetre_principale::speed_bouton_sauver_la_partie_en_coursClick, nullptr},
      {"speed_bouton_revenir_en_arriere", "speed_bouton_revenir_en_arriere",
       &Tfenetre_principale::speed_bouton_revenir_en_arriereClick, nullptr},
      {"speed_bouton_recommencer_le_niveau_en_cours", "speed_bouton_recommencer_le_niveau_en_cours",
       &Tfenetre_principale::speed_bouton_recommencer_le_niveau_en_coursClick, nullptr},
      {"speed_bouton_mode_graphique_simplifie", "speed_bouton_mode_graphique",
       &Tfenetre_principale::speed_bouton_mode_graphique_simplifieClick,
       &Tfenetre_principale::speed_bouton_mode_graphique_simplifie_},
      {"speed_bouton_son_on_off", "son_on", &Tfenetre_principale::speed_bouton_son_on_offClick,
       &Tfenetre_principale::speed_bouton_son_on_off_},
      {"speed_bouton_aide", "speed_bouton_aide", &Tfenetre_principale::speed_bouton_aideClick,
       nullptr},
      {"speed_bouton_a_propos", "speed_bouton_a_propos",
       &Tfenetre_principale::speed_bouton_a_proposClick, nullptr},
      {"speed_bouton_vitesse_du_jeu", "speed_bouton_vitesse_du_jeu",
       &Tfenetre_principale::speed_bouton_vitesse_du_jeuClick,
       &Tfenetre_principale::speed_bouton_vitesse_du_jeu_},
      {"speed_bouton_quitter", "speed_bouton_quitter",
       &Tfenetre_principale::speed_bouton_quitterClick, nullptr},
  };
  int place = 0;
  for (const outil& o : outils) {
    auto* bouton = new bouton_glyphe(barre);
    bouton->setObjectName(QString::fromLatin1(o.nom));
    bouton->setGeometry(en_qrect(dispo::bouton_de_la_barre(place)));
    bouton->setToolTip(
        QString::fromStdString(veltor::textes::bulle_de_l_outil(dispo::outil(place))));
    bouton->definir_glyphe(image_du_jeu(QString::fromLatin1(o.glyphe)));
    connect(bouton, &QToolButton::clicked, this, o.quand_clique);
    // This assigns through a pointer to member, which fills the three gardien members as their
    // buttons are made.
    if (o.gardien != nullptr) this->*o.gardien = bouton;
    outils_[place] = bouton;
    ++place;
  }

  // These three members are set only by the loop above, so these lines must come after it.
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

// Les deux jeux d'images, par numéro de pièce, chacune prise à son premier usage : en mode
// simplifié « image<v>a » (la case vide s'écrit « Image0a »), en mode graphique « image<v> ».
const QPixmap& Tfenetre_principale::image_de_piece(int mode, int piece) const {
  // The cache is filled lazily by a const method; a null pixmap means not yet loaded. Mode 1 takes
  // the names ending in "a": piece 0 gives "Image0a" and piece 7 gives "image7a". Mode 2 gives
  // "image7".
  QPixmap& image = images_des_pieces_[mode - 1][piece];
  if (image.isNull()) {
    const QString nom =
        mode == 1 ? (piece == 0 ? QStringLiteral("Image0a") : QStringLiteral("image%1a").arg(piece))
                  : QStringLiteral("image%1").arg(piece);
    image = image_du_jeu(nom);
  }
  return image;
}

image_etiree* Tfenetre_principale::image_de(lieu l) const {
  if (l.est_du_haut()) return images_du_haut_[l.colonne - 1];
  return images_des_cases_[l.panier - 1][l.rangee - 1][l.colonne - 1];
}

// --- Les clics ---------------------------------------------------------------------------

void Tfenetre_principale::presser(const veltor::entree& e) {
  // The copy is tagged with whether it came from the keyboard. faire_avancer then shows the result
  // at once instead of waiting for the timer.
  veltor::entree marquee = e;
  marquee.au_clavier = au_clavier_;
  session_->recevoir(marquee);
  faire_avancer();
}

QWidget* Tfenetre_principale::bouton_de_vitesse() const { return speed_bouton_vitesse_du_jeu_; }

QAbstractButton* Tfenetre_principale::outil(veltor::disposition::outil o) const {
  return outils_[static_cast<int>(o)];
}

namespace {

// Moves that are not on a basket, such as undo, restart, mode and speed, keep chiffre 0.
veltor::entree coup_de(veltor::sorte_de_coup sorte, int chiffre = 0) {
  return {veltor::commande::coup, {sorte, chiffre}};
}

}  // namespace

void Tfenetre_principale::panier0MouseDown(int panier) {
  presser(coup_de(veltor::sorte_de_coup::panier, panier));
}

void Tfenetre_principale::bouton_v1Click(int panier) {
  presser(coup_de(veltor::sorte_de_coup::retournement_vertical, panier));
}

void Tfenetre_principale::bouton_h1Click(int panier) {
  presser(coup_de(veltor::sorte_de_coup::retournement_horizontal, panier));
}

bool Tfenetre_principale::jouer_coup(const veltor::coup& c) {
  // A move that is not on a basket, or not offered by the current plan, is refused before the
  // session sees it.
  if (!c.sur_un_panier() || !veltor::coup_offert(etat().plan, c)) return false;
  presser({veltor::commande::coup, c});
  return true;
}

QWidget* Tfenetre_principale::controle_du_coup(const veltor::coup& c) const {
  // Returns the basket panel for a basket move and the matching flip button for a flip move.
  if (!c.sur_un_panier()) return nullptr;
  if (c.sorte == veltor::sorte_de_coup::panier) return paniers_[c.chiffre - 1];
  return boutons_de_retournement_[c.chiffre - 1][static_cast<int>(veltor::sens_du_coup(c))];
}

void Tfenetre_principale::speed_bouton_revenir_en_arriereClick() {
  presser(coup_de(veltor::sorte_de_coup::revenir));
}

void Tfenetre_principale::speed_bouton_recommencer_le_niveau_en_coursClick() {
  presser(coup_de(veltor::sorte_de_coup::recommencer));
}

void Tfenetre_principale::speed_bouton_mode_graphique_simplifieClick() {
  presser(coup_de(veltor::sorte_de_coup::mode));
}

void Tfenetre_principale::speed_bouton_son_on_offClick() { presser({veltor::commande::son}); }

void Tfenetre_principale::speed_bouton_vitesse_du_jeuClick() {
  presser(coup_de(veltor::sorte_de_coup::vitesse));
}

void Tfenetre_principale::speed_bouton_ouvrir_une_partieClick() {
  presser({veltor::commande::ouvrir});
}

void Tfenetre_principale::speed_bouton_sauver_la_partie_en_coursClick() {
  presser({veltor::commande::sauver});
}

void Tfenetre_principale::speed_bouton_aideClick() { presser({veltor::commande::aide}); }

void Tfenetre_principale::speed_bouton_a_proposClick() { presser({veltor::commande::a_propos}); }

void Tfenetre_principale::demander_indice() { presser({veltor::commande::indice}); }

// « Quitter » ferme la fenêtre comme sa case de fermeture : la session pose la question.
void Tfenetre_principale::speed_bouton_quitterClick() { close(); }

void Tfenetre_principale::closeEvent(QCloseEvent* e) {
  // When the game is not over, quitter goes through faire_avancer to the demander_de_quitter
  // effect, which asks the question and passes the answer on. The window closes only if the
  // session then considers the game over. A game that is already over closes without the question.
  if (!session_->partie_finie()) presser({veltor::commande::quitter});
  if (session_->partie_finie()) {
    e->accept();
  } else {
    e->ignore();
  }
}

bool Tfenetre_principale::FormCloseQuery() {
  return veltor::plateforme::boite_confirmation(
      this, QString::fromUtf8(veltor::textes::question_de_quitter));
}

// commencer_niveau and redessiner_plateau each end with faire_avancer, so whatever the session
// produces is drawn at once.
void Tfenetre_principale::commencer_niveau(int n) {
  session_->commencer_niveau(n);
  faire_avancer();
}

void Tfenetre_principale::redessiner_plateau() {
  session_->requetes_des_regles().redessiner_plateau();
  faire_avancer();
}

// --- Ce que rend la session ----------------------------------------------------------------

void Tfenetre_principale::faire_avancer() {
  // Each pass runs every step due at the current time, then handles the effects. A pass that found
  // effects starts over, since a closed dialog may have queued steps. With no deadline the loop
  // returns and stays idle until the next entry.
  for (;;) {
    const auto depuis_l_origine = [this] { return maintenant().time_since_epoch(); };
    while (session_->avancer_d_une_etape(depuis_l_origine())) {
      dessiner(false);
      jouer_les_sons();
      // The bench hook is called only for animated steps, after they are drawn.
      if (session_->etape_animee() && apres_chaque_etape) apres_chaque_etape();
      signaler_les_changements();
      traiter_les_effets();
      ouvrir_la_fenetre_de_la_vue();
    }
    signaler_les_changements();
    // Une fenêtre fermée a pu laisser des étapes (une partie ouverte se redessine).
    if (traiter_les_effets()) continue;
    const std::optional<veltor::session_de_jeu::duree> echeance = session_->prochaine_echeance();
    if (!echeance) return;
    const horloge::time_point heure{std::chrono::duration_cast<horloge::duration>(*echeance)};
    // A deadline already reached is run at once instead of being put on the timer.
    if (heure <= maintenant()) continue;
    // When attendre_jusqu_a is set, it waits in place and the loop goes on without the timer.
    if (attendre_jusqu_a) {
      attendre_jusqu_a(heure);
      continue;
    }
    // Rounded up so the timer never fires early: 2.3 ms left gives 3 ms. The max guards against a
    // negative count.
    const auto reste = std::chrono::ceil<std::chrono::milliseconds>(heure - maintenant());
    minuterie_des_etapes_.start(static_cast<int>(std::max<std::int64_t>(0, reste.count())));
    return;
  }
}

namespace {

// Repeint tout de suite la place pleine de l'image : elle contient toutes ses tailles
// rétrécies, et le bord que l'image vient de quitter est effacé.
void repeindre_la_place_de(image_etiree* image) {
  // Nothing is painted while the container is hidden. The rectangle is in the container's
  // coordinates because bornes_dessinees was the child's geometry there.
  QWidget* conteneur = image->parentWidget();
  if (conteneur == nullptr || !conteneur->isVisible()) return;
  conteneur->repaint(image->property("bornes_dessinees").toRect());
}

}  // namespace

// Ce qui a changé depuis le dernier dessin. Une étape animée est montrée tout de suite, ce
// qui attendait encore d'être peint d'abord ; le reste l'est au prochain tour de la boucle.
void Tfenetre_principale::dessiner(bool tout) {
  const veltor::vue_du_jeu& v = session_->vue();
  // Only steps that the session marks as animated are painted synchronously; every other change
  // waits for Qt's batched update.
  const bool animee = !tout && session_->etape_animee();
  if (animee) QCoreApplication::sendPostedEvents(this, QEvent::UpdateRequest);

  std::vector<image_etiree*> changees;
  const auto place = [&](lieu l) {
    const veltor::image_d_une_place& i = v.image(l);
    const veltor::image_d_une_place& avant = vue_dessinee_.image(l);
    // An unchanged place is skipped unless everything is being redrawn.
    if (!tout && i == avant) return;
    image_etiree* image = image_de(l);
    // The pixmap is replaced only when the mode or the piece changed; a change of inset alone only
    // moves the geometry.
    if (tout || i.mode != avant.mode || i.v != avant.v)
      image->definir_image(image_de_piece(i.mode, i.v));
    if (tout || i.retrait != avant.retrait) {
      const int r = i.retrait;
      image->setGeometry(image->property("bornes_dessinees").toRect().adjusted(r, r, -r, -r));
    }
    changees.push_back(image);
  };
  for (int b = 1; b <= veltor::nombre_de_paniers; ++b)
    for (int c = 1; c <= veltor::cote_du_panier; ++c)
      for (int r = 1; r <= veltor::cote_du_panier; ++r) place(lieu::case_du_panier(b, r, c));
  for (int k = 1; k <= veltor::cote_du_panier; ++k) place(lieu::case_du_haut(k));

  // The window region is repainted rather than the label, because the label's translucent
  // background leaves the old digits on the window behind it.
  if (tout || v.numero_niveau != vue_dessinee_.numero_niveau) {
    texte_numero_niveau_->setText(QString::number(v.numero_niveau));
    if (isVisible()) repaint(texte_numero_niveau_->geometry());
  }
  // Button states and door visibility are set on every pass, without comparing them to the last
  // view.
  for (int b = 1; b <= veltor::nombre_de_paniers; ++b) {
    for (int s = 0; s < veltor::nombre_de_sens; ++s)
      boutons_de_retournement_[b - 1][s]->setEnabled(v.retournements_actifs[b - 1][s]);
    portes_[b - 1]->setVisible(v.portes_visibles[b - 1]);
  }
  if (tout || v.son_coupe != vue_dessinee_.son_coupe) {
    speed_bouton_son_on_off_->definir_glyphe(v.son_coupe ? son_off_ : son_on_);
  }
  speed_bouton_son_on_off_->setChecked(v.son_coupe);
  if (tout || v.mode_enfonce != vue_dessinee_.mode_enfonce) {
    speed_bouton_mode_graphique_simplifie_->definir_glyphe(
        v.mode_enfonce ? speed_bouton_mode_simplifie_ : speed_bouton_mode_graphique_);
  }
  speed_bouton_mode_graphique_simplifie_->setChecked(v.mode_enfonce);
  if (tout || v.chiffre_de_vitesse != vue_dessinee_.chiffre_de_vitesse)
    speed_bouton_vitesse_du_jeu_->setText(QString::number(v.chiffre_de_vitesse));

  // After the flush above, each changed place is repainted in full, so the step is on screen
  // before the next one is timed.
  if (animee)
    for (image_etiree* image : changees) repeindre_la_place_de(image);
  // This copy becomes the baseline for the next comparison.
  vue_dessinee_ = v;
}

void Tfenetre_principale::jouer_les_sons() {
  // The session hands over its pending sound orders; each one either starts or stops the chosen
  // player.
  for (const veltor::ordre_de_son& o : session_->prendre_les_sons()) {
    const auto& lecteur = o.son == veltor::son_du_jeu::effacement ? MediaPlayer1_ : MediaPlayer2_;
    if (!lecteur) continue;  // le son qui n'a pu être ouvert est passé sous silence
    if (o.jouer) {
      lecteur->jouer();
    } else {
      lecteur->arreter();
    }
  }
}

void Tfenetre_principale::signaler_les_changements() {
  // Several changes between two calls produce a single signal; only a different count emits.
  if (session_->compte_des_changements() == changements_vus_) return;
  changements_vus_ = session_->compte_des_changements();
  emit plateau_modifie();
}

// La fenêtre du niveau suivant ou de fin, quand une étape l'ouvre ; revient quand elle est
// fermée, et le niveau suivant commence.
void Tfenetre_principale::ouvrir_la_fenetre_de_la_vue() {
  const veltor::vue_du_jeu& v = session_->vue();
  QDialog* fenetre = nullptr;
  if (v.dialogue == veltor::dialogue_du_jeu::niveau_suivant) {
    fenetre = fenetre_suivant();
    // The next-level window takes its title from the view each time it opens.
    if (fenetre != nullptr) fenetre->setWindowTitle(QString::fromStdString(v.legende_du_dialogue));
  } else if (v.dialogue == veltor::dialogue_du_jeu::fin) {
    fenetre = fenetre_fin();
  } else {
    return;
  }
  if (fenetre != nullptr) {
    veltor::fenetres::centrer(fenetre);
    // exec is modal and blocks here until the window is closed.
    fenetre->exec();
  }
  // The session is told the dialog closed even when no window could be made, so it does not keep
  // waiting.
  session_->dialogue_ferme();
}

void Tfenetre_principale::ouvrir_le_dialogue(QDialog* dialogue, veltor::dialogue_du_jeu d) {
  // Unlike ouvrir_la_fenetre_de_la_vue, a missing dialog leaves the session untouched: neither
  // dialogue_montre nor dialogue_ferme is called.
  if (dialogue == nullptr) return;
  session_->dialogue_montre(d);
  veltor::fenetres::centrer(dialogue);
  dialogue->exec();
  session_->dialogue_ferme();
}

bool Tfenetre_principale::traiter_les_effets() {
  // Taking the effects empties the session's queue; they are handled in the order given.
  const std::vector<veltor::effet> effets = session_->prendre_les_effets();
  for (const veltor::effet e : effets) {
    switch (e) {
      case veltor::effet::montrer_l_aide:
        montrer_l_aide();
        break;
      case veltor::effet::ouvrir_a_propos:
        // Ce qui attend encore passe d'abord ; la boîte s'ouvre ensuite sur la fenêtre à jour.
        QCoreApplication::processEvents();
        session_->dialogue_montre(veltor::dialogue_du_jeu::a_propos);
        // A new box is built for each request, shown, and freed once closed.
        veltor::fenetres::afficher_fenetre<Tboite_a_propos>(this, this);
        session_->dialogue_ferme();
        break;
      case veltor::effet::ouvrir_sauver:
        ouvrir_le_dialogue(fenetre_sauver(), veltor::dialogue_du_jeu::sauver);
        break;
      case veltor::effet::ouvrir_ouvrir:
        ouvrir_le_dialogue(fenetre_ouvrir(), veltor::dialogue_du_jeu::ouvrir);
        break;
      case veltor::effet::demander_de_quitter:
        // The answer to the confirmation box goes straight back to the session, which decides
        // whether the game ends.
        session_->dialogue_montre(veltor::dialogue_du_jeu::quitter);
        session_->repondre_a_quitter(FormCloseQuery());
        break;
      case veltor::effet::chercher_un_indice:
        indice_->demander();
        break;
      case veltor::effet::fermer_le_jeu:
        // Le programme s'arrête une fois le clic en cours traité.
        QMetaObject::invokeMethod(
            this, [this] { close(); }, Qt::QueuedConnection);
        break;
    }
  }
  // True tells faire_avancer to run another pass, since an effect may have produced steps.
  return !effets.empty();
}

void Tfenetre_principale::montrer_l_aide() {
  const std::filesystem::path fichier = veltor::plateforme::chercher_donnee(
      repertoire_de_depart_, veltor::fenetres::fichier_d_aide_html);
  // The help viewer is created on the first request and reused afterwards; an error box is shown
  // when it cannot show the contents page.
  if (aide_ == nullptr) aide_ = new veltor::plateforme::visionneuse_aide(fichier, this);
  if (!aide_->montrer_sommaire()) {
    veltor::plateforme::boite_erreur(
        this, QStringLiteral("VELTOR95"),
        QStringLiteral("Le fichier d'aide %1 est introuvable ou illisible.")
            .arg(QString::fromLatin1(veltor::fenetres::fichier_d_aide_html)));
  }
}
