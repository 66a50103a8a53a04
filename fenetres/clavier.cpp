#include "clavier.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QKeyEvent>
#include <string>

#include "Demarage.h"
#include "accessibilite.h"

namespace veltor::fenetres {
namespace {

// Les codes xkb des touches (code evdev + 8), les mêmes sous X11 et Wayland : la rangée
// des chiffres commence à 10 (la touche 1), la rangée sous elle à 24, la suivante à 38.
constexpr quint32 code_de_la_touche_1 = 10;
constexpr quint32 code_de_la_rangee_q_w_e = 24;
constexpr quint32 code_de_la_rangee_a_s_d = 38;

// La place d'une touche dans les termes de la session, d'après son code xkb : seules les places
// dont le jeu se sert ont un nom.
std::string place_du_code(quint32 code) {
  if (code >= code_de_la_touche_1 && code < code_de_la_touche_1 + 9)
    return "Digit" + std::to_string(code - code_de_la_touche_1 + 1);
  if (code >= code_de_la_rangee_q_w_e && code < code_de_la_rangee_q_w_e + 3)
    return std::string("Key") + "QWE"[code - code_de_la_rangee_q_w_e];
  if (code >= code_de_la_rangee_a_s_d && code < code_de_la_rangee_a_s_d + 3)
    return std::string("Key") + "ASD"[code - code_de_la_rangee_a_s_d];
  return "Unidentified";
}

// Ce que produit une touche de Qt, dans les termes de la session.
std::string cle_de(int touche) {
  if (touche >= Qt::Key_A && touche <= Qt::Key_Z)
    return std::string(1, static_cast<char>('A' + (touche - Qt::Key_A)));
  if (touche >= Qt::Key_0 && touche <= Qt::Key_9)
    return std::string(1, static_cast<char>('0' + (touche - Qt::Key_0)));
  switch (touche) {
    case Qt::Key_Backspace:
      return "Backspace";
    case Qt::Key_F1:
      return "F1";
    case Qt::Key_End:
      return "End";
    case Qt::Key_Down:
      return "ArrowDown";
    case Qt::Key_PageDown:
      return "PageDown";
    default:
      return {};
  }
}

veltor::touche touche_de_qt(int touche, Qt::KeyboardModifiers modificateurs, quint32 code_physique,
                            bool code_physique_fiable) {
  veltor::touche t;
  t.cle = cle_de(touche);
  if (code_physique_fiable && code_physique != 0) t.place = place_du_code(code_physique);
  t.ctrl = modificateurs.testFlag(Qt::ControlModifier);
  t.maj = modificateurs.testFlag(Qt::ShiftModifier);
  t.alt = modificateurs.testAnyFlags(Qt::AltModifier | Qt::MetaModifier | Qt::GroupSwitchModifier);
  t.pave = modificateurs.testFlag(Qt::KeypadModifier);
  return t;
}

}  // namespace

bool codes_physiques_fiables() {
  const QString plateforme = QGuiApplication::platformName();
  return plateforme == QLatin1String("xcb") || plateforme.startsWith(QLatin1String("wayland"));
}

int chiffre_de_la_touche(int touche, Qt::KeyboardModifiers modificateurs, quint32 code_physique,
                         bool code_physique_fiable) {
  return veltor::chiffre_de_la_touche(
      touche_de_qt(touche, modificateurs, code_physique, code_physique_fiable));
}

touche_lue lire_touche(int touche, Qt::KeyboardModifiers modificateurs, quint32 code_physique,
                       bool code_physique_fiable) {
  return veltor::lire_touche(
      touche_de_qt(touche, modificateurs, code_physique, code_physique_fiable));
}

clavier_principal::clavier_principal(Tfenetre_principale& fenetre)
    : QObject(&fenetre), fenetre_(fenetre) {
  fenetre.installEventFilter(this);
}

bool clavier_principal::eventFilter(QObject* objet, QEvent* evenement) {
  if (objet != &fenetre_ || evenement->type() != QEvent::KeyPress) return false;
  auto* e = static_cast<QKeyEvent*>(evenement);
  const touche_lue t =
      lire_touche(e->key(), e->modifiers(), e->nativeScanCode(), codes_physiques_fiables());
  if (t.action == action_clavier::aucune) return false;
  // Une touche tenue enfoncée ne rejoue pas le coup à chaque répétition.
  if (!e->isAutoRepeat()) agir(t);
  return true;
}

void clavier_principal::cliquer(disposition::outil o) {
  QAbstractButton* bouton = fenetre_.outil(o);
  // Un bouton caché (la porte de son panier l'est) ne peut pas être cliqué ; click() ne
  // fait rien sur un bouton désactivé.
  if (bouton != nullptr && bouton->isVisibleTo(&fenetre_)) bouton->click();
}

void clavier_principal::agir(const touche_lue& t) {
  using a = action_clavier;
  switch (t.action) {
    case a::aucune:
      return;
    case a::panier:
    case a::vertical:
    case a::horizontal:
    case a::revenir_en_arriere:
    case a::recommencer:
      // Le focus suit le coup, et le lecteur d'écran dit ce qu'il a changé.
      fenetre_.accessibilite().jouer_au_clavier([&] { jouer(t); });
      return;
    case a::sauver:
      return cliquer(disposition::outil::sauver);
    case a::ouvrir:
      return cliquer(disposition::outil::ouvrir);
    case a::mode:
      return cliquer(disposition::outil::mode);
    case a::son:
      return cliquer(disposition::outil::son);
    case a::vitesse:
      return cliquer(disposition::outil::vitesse);
    case a::aide:
      return cliquer(disposition::outil::aide);
    case a::a_propos:
      return cliquer(disposition::outil::a_propos);
    case a::quitter:
      return cliquer(disposition::outil::quitter);
    case a::indice:
      emit indice_demande();
      return;
  }
}

void clavier_principal::jouer(const touche_lue& t) {
  using a = action_clavier;
  switch (t.action) {
    // Un coup sur un panier, joué par la fenêtre s'il est offert (le panier montré, le
    // bouton de retournement permis).
    case a::panier:
      fenetre_.jouer_coup({sorte_de_coup::panier, t.panier});
      return;
    case a::vertical:
      fenetre_.jouer_coup({sorte_de_coup::retournement_vertical, t.panier});
      return;
    case a::horizontal:
      fenetre_.jouer_coup({sorte_de_coup::retournement_horizontal, t.panier});
      return;
    case a::revenir_en_arriere:
      return cliquer(disposition::outil::revenir);
    case a::recommencer:
      return cliquer(disposition::outil::recommencer);
    default:
      return;
  }
}

clavier_des_emplacements::clavier_des_emplacements(QWidget& dialogue)
    : QObject(&dialogue), dialogue_(dialogue) {
  dialogue.installEventFilter(this);
}

bool clavier_des_emplacements::eventFilter(QObject* objet, QEvent* evenement) {
  if (objet != &dialogue_ || evenement->type() != QEvent::KeyPress) return false;
  auto* e = static_cast<QKeyEvent*>(evenement);
  const int k = chiffre_de_la_touche(e->key(), e->modifiers(), e->nativeScanCode(),
                                     codes_physiques_fiables());
  if (k < 1 || k > 6) return false;
  auto* bouton =
      dialogue_.findChild<QAbstractButton*>(QStringLiteral("speed_bouton_sauver_%1").arg(k));
  if (bouton != nullptr && !e->isAutoRepeat()) bouton->click();
  return true;
}

}  // namespace veltor::fenetres
