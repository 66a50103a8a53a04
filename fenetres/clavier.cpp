#include "clavier.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QKeyEvent>

#include "Demarage.h"
#include "accessibilite.h"

namespace veltor::fenetres {
namespace {

// Les codes xkb des touches (code evdev + 8), les mêmes sous X11 et Wayland : la rangée
// des chiffres commence à 10 (la touche 1), la rangée sous elle à 24, la suivante à 38.
constexpr quint32 code_de_la_touche_1 = 10;
constexpr quint32 code_de_la_rangee_a_z_e = 24;
constexpr quint32 code_de_la_rangee_q_s_d = 38;

bool sans_autre_que(Qt::KeyboardModifiers modificateurs, Qt::KeyboardModifiers permis) {
  return (modificateurs & ~permis) == Qt::NoModifier;
}

// Le retournement de la touche à sa place sous les chiffres : 1..3, ou 0.
int panier_de_la_place(quint32 code_physique, quint32 debut_de_rangee) {
  if (code_physique >= debut_de_rangee && code_physique < debut_de_rangee + 3)
    return static_cast<int>(code_physique - debut_de_rangee) + 1;
  return 0;
}

}  // namespace

bool codes_physiques_fiables() {
  const QString plateforme = QGuiApplication::platformName();
  return plateforme == QLatin1String("xcb") || plateforme.startsWith(QLatin1String("wayland"));
}

int chiffre_de_la_touche(int touche, Qt::KeyboardModifiers modificateurs, quint32 code_physique,
                         bool code_physique_fiable) {
  if (!sans_autre_que(modificateurs, Qt::ShiftModifier | Qt::KeypadModifier)) return 0;
  if (touche >= Qt::Key_1 && touche <= Qt::Key_9) return touche - Qt::Key_0;
  if (modificateurs.testFlag(Qt::KeypadModifier)) {
    // Le pavé sans verrouillage numérique : Fin, Bas et Page suivante sont ses 1, 2, 3.
    switch (touche) {
      case Qt::Key_End:
        return 1;
      case Qt::Key_Down:
        return 2;
      case Qt::Key_PageDown:
        return 3;
      default:
        return 0;
    }
  }
  // Sur un clavier français, la touche 1 sans Maj donne « & » : sa place la trahit.
  if (code_physique_fiable && code_physique >= code_de_la_touche_1 &&
      code_physique < code_de_la_touche_1 + 9)
    return static_cast<int>(code_physique - code_de_la_touche_1) + 1;
  return 0;
}

touche_lue lire_touche(int touche, Qt::KeyboardModifiers modificateurs, quint32 code_physique,
                       bool code_physique_fiable) {
  using a = action_clavier;
  const int chiffre =
      chiffre_de_la_touche(touche, modificateurs, code_physique, code_physique_fiable);
  if (chiffre >= 1 && chiffre <= 3) return {a::panier, chiffre};

  const Qt::KeyboardModifiers sans_pave = modificateurs & ~Qt::KeypadModifier;
  if (sans_pave == Qt::ControlModifier) {
    switch (touche) {
      case Qt::Key_Z:
        return {a::revenir_en_arriere};
      case Qt::Key_S:
        return {a::sauver};
      case Qt::Key_O:
        return {a::ouvrir};
      case Qt::Key_Q:
        return {a::quitter};
      default:
        return {};
    }
  }
  if (!sans_autre_que(sans_pave, Qt::ShiftModifier)) return {};

  if (touche == Qt::Key_Backspace) return {a::revenir_en_arriere};
  if (touche == Qt::Key_F1) return {a::aide};

  // Les retournements, par leur place quand elle est connue, par leur lettre sinon.
  if (code_physique_fiable && code_physique != 0) {
    if (const int b = panier_de_la_place(code_physique, code_de_la_rangee_a_z_e))
      return {a::vertical, b};
    if (const int b = panier_de_la_place(code_physique, code_de_la_rangee_q_s_d))
      return {a::horizontal, b};
  } else {
    switch (touche) {
      case Qt::Key_A:
        return {a::vertical, 1};
      case Qt::Key_Z:
        return {a::vertical, 2};
      case Qt::Key_E:
        return {a::vertical, 3};
      case Qt::Key_Q:
        return {a::horizontal, 1};
      case Qt::Key_S:
        return {a::horizontal, 2};
      case Qt::Key_D:
        return {a::horizontal, 3};
      default:
        break;
    }
  }
  switch (touche) {
    case Qt::Key_R:
      return {a::recommencer};
    case Qt::Key_M:
      return {a::mode};
    case Qt::Key_C:
      return {a::son};  // couper le son, ou le remettre
    case Qt::Key_V:
      return {a::vitesse};
    case Qt::Key_P:
      return {a::a_propos};
    case Qt::Key_I:
      return {a::indice};
    default:
      return {};
  }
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

void clavier_principal::cliquer(const QString& nom_du_bouton) {
  auto* bouton = fenetre_.findChild<QAbstractButton*>(nom_du_bouton);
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
      return cliquer(QStringLiteral("speed_bouton_sauver_la_partie_en_cours"));
    case a::ouvrir:
      return cliquer(QStringLiteral("speed_bouton_ouvrir_une_partie"));
    case a::mode:
      return cliquer(QStringLiteral("speed_bouton_mode_graphique_simplifie"));
    case a::son:
      return cliquer(QStringLiteral("speed_bouton_son_on_off"));
    case a::vitesse:
      return cliquer(QStringLiteral("speed_bouton_vitesse_du_jeu"));
    case a::aide:
      return cliquer(QStringLiteral("speed_bouton_aide"));
    case a::a_propos:
      return cliquer(QStringLiteral("speed_bouton_a_propos"));
    case a::quitter:
      return cliquer(QStringLiteral("speed_bouton_quitter"));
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
      return cliquer(QStringLiteral("speed_bouton_revenir_en_arriere"));
    case a::recommencer:
      return cliquer(QStringLiteral("speed_bouton_recommencer_le_niveau_en_cours"));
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
