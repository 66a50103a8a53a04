#include "plateforme/cadre_fenetre.h"

#include <QtGui/qguiapplication_platform.h>
#include <qpa/qplatformwindow.h>
#include <xcb/xcb.h>

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QThread>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace veltor::plateforme {

namespace {

bool sous_x11() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

// Les réponses de xcb sont à libérer par free().
struct liberer_xcb {
  void operator()(void* p) const { std::free(p); }
};
template <typename T>
using reponse = std::unique_ptr<T, liberer_xcb>;

xcb_atom_t atome(xcb_connection_t* c, const char* nom) {
  const auto demande = xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(nom)), nom);
  const reponse<xcb_intern_atom_reply_t> r(xcb_intern_atom_reply(c, demande, nullptr));
  return r ? r->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

// Les valeurs CARDINAL ou ATOM (32 bits) de la propriété `propriete` de la fenêtre `w`.
std::vector<uint32_t> propriete_32(xcb_connection_t* c, xcb_window_t w, xcb_atom_t propriete,
                                   xcb_atom_t type) {
  const auto demande = xcb_get_property(c, 0, w, propriete, type, 0, 1024);
  const reponse<xcb_get_property_reply_t> r(xcb_get_property_reply(c, demande, nullptr));
  if (!r || r->format != 32) return {};
  const auto* valeurs = static_cast<const uint32_t*>(xcb_get_property_value(r.get()));
  return std::vector<uint32_t>(valeurs, valeurs + xcb_get_property_value_length(r.get()) / 4);
}

// Vrai quand un gestionnaire de fenêtres conforme tourne et sait répondre à la demande.
bool gestionnaire_repond(xcb_connection_t* c, xcb_window_t racine, xcb_atom_t demande) {
  const auto verif = propriete_32(c, racine, atome(c, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW);
  if (verif.empty()) return false;
  // La fenêtre témoin doit se désigner elle-même : sinon l'indication est périmée.
  const auto temoin =
      propriete_32(c, verif[0], atome(c, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW);
  if (temoin.empty() || temoin[0] != verif[0]) return false;
  const auto gere = propriete_32(c, racine, atome(c, "_NET_SUPPORTED"), XCB_ATOM_ATOM);
  return std::find(gere.begin(), gere.end(), demande) != gere.end();
}

// Demande au gestionnaire de fenêtres les marges du cadre qu'il mettra autour de la fenêtre,
// pas encore affichée, et les attend un court moment.
QMargins marges_demandees(QWidget* fenetre) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (x11 == nullptr) return {};
  xcb_connection_t* c = x11->connection();
  const xcb_setup_t* installation = xcb_get_setup(c);
  const xcb_window_t racine = xcb_setup_roots_iterator(installation).data->root;
  const xcb_atom_t demande = atome(c, "_NET_REQUEST_FRAME_EXTENTS");
  if (demande == XCB_ATOM_NONE || !gestionnaire_repond(c, racine, demande)) return {};

  // La fenêtre native existe dès lors, avec son type et ses indications : le gestionnaire en
  // déduit son cadre. winId() marque la fenêtre native, et Qt rend alors natifs, par défaut,
  // tous les enfants de sa propriétaire (la fenêtre principale pour un dialogue) : chacun
  // devient une fenêtre X à lui, et un enfant transparent comme le numéro du niveau n'est plus
  // repeint à l'écran. Le temps de cet appel, les voisins restent dessinés par leur parent.
  const bool voisins_natifs =
      !QCoreApplication::testAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
  QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings, true);
  const auto w = static_cast<xcb_window_t>(fenetre->winId());
  QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings, !voisins_natifs);
  const xcb_atom_t marges = atome(c, "_NET_FRAME_EXTENTS");
  xcb_delete_property(c, w, marges);
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = w;
  message.type = demande;
  xcb_send_event(c, 0, racine,
                 XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                 reinterpret_cast<const char*>(&message));
  xcb_flush(c);

  // Le gestionnaire répond en quelques millisecondes ; au-delà d'un quart de seconde, la
  // fenêtre est placée sans marges plutôt que d'attendre.
  QElapsedTimer attente;
  attente.start();
  while (attente.elapsed() < 250) {
    const auto valeurs = propriete_32(c, w, marges, XCB_ATOM_CARDINAL);
    if (valeurs.size() == 4) {
      // Le gestionnaire compte en pixels de l'écran, Qt en points : à diviser par le rapport.
      const qreal rapport = fenetre->devicePixelRatioF();
      auto en_points = [rapport](uint32_t v) { return qRound(static_cast<qreal>(v) / rapport); };
      return QMargins(en_points(valeurs[0]), en_points(valeurs[2]), en_points(valeurs[1]),
                      en_points(valeurs[3]));
    }
    QThread::msleep(2);
  }
  return {};
}

QMargins marges_connues(const QWidget* fenetre) {
  const QRect cadre = fenetre->frameGeometry();
  const QRect interieur = fenetre->geometry();
  return QMargins(interieur.left() - cadre.left(), interieur.top() - cadre.top(),
                  cadre.right() - interieur.right(), cadre.bottom() - interieur.bottom());
}

}  // namespace

QMargins marges_du_cadre(QWidget* fenetre) {
  const QMargins connues = marges_connues(fenetre);
  if (!connues.isNull()) return connues;
  // Pas encore de cadre connu : sous X11, on le demande au gestionnaire de fenêtres.
  if (sous_x11()) return marges_demandees(fenetre);
  // Ailleurs, celui de la fenêtre propriétaire, déjà montrée, en est la meilleure idée.
  const QWidget* proprietaire = fenetre->parentWidget();
  if (proprietaire != nullptr && proprietaire->window()->isVisible())
    return marges_connues(proprietaire->window());
  return {};
}

namespace {

// Ramène une fenêtre réduite qui ne devait pas l'être. La barre de titre que Qt 6.4 dessine
// sous Wayland offre le bouton de réduction à toutes les fenêtres, quelles que soient leurs
// indications, et le compositeur, sans barre des tâches, n'a plus de quoi les rendre au
// joueur : un dialogue réduit bloquerait le jeu. Le protocole ne sait pas défaire une
// réduction ; Qt, lui, a déjà oublié l'état. La fenêtre native est donc retirée puis remontrée,
// ce que le compositeur prend pour une nouvelle fenêtre. Le retrait se fait sous le widget,
// sur la fenêtre de la plateforme : cacher le widget ferait sortir un dialogue de sa boucle.
// Sous X11, c'est le gestionnaire de fenêtres qui réduit et qui rend : rien n'y change.
void ramener(QWidget* fenetre) {
  QWindow* native = fenetre->windowHandle();
  if (sous_x11() || native == nullptr) return;
  native->setWindowStates(native->windowStates() & ~Qt::WindowMinimized);
  if (!native->isVisible() || native->handle() == nullptr) return;
  native->handle()->setVisible(false);
  native->handle()->setVisible(true);
  native->requestActivate();
}

// Attache à chaque fenêtre, à sa première montrée, le retrait de l'agrandissement et de la
// réduction.
class gardien_des_tailles_fixes : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* objet, QEvent* e) override {
    if (e->type() != QEvent::Show || !objet->isWidgetType()) return false;
    auto* fenetre = static_cast<QWidget*>(objet);
    QWindow* native = fenetre->isWindow() ? fenetre->windowHandle() : nullptr;
    if (native == nullptr || native->property(propriete_).toBool()) return false;
    native->setProperty(propriete_, true);
    // Une fenêtre sans bouton de réduction dans ses indications (toutes celles du jeu, la
    // principale et l'aide exceptées) ne se réduit pas : elle revient aussitôt.
    if (!(fenetre->windowFlags() & Qt::WindowMinimizeButtonHint))
      QObject::connect(native, &QWindow::windowStateChanged, fenetre,
                       [fenetre](Qt::WindowState etat) {
                         if (etat == Qt::WindowMinimized)
                           QMetaObject::invokeMethod(
                               fenetre, [fenetre] { ramener(fenetre); }, Qt::QueuedConnection);
                       });
    // Une fenêtre sans bouton d'agrandissement dans ses indications (toutes celles du jeu,
    // l'aide exceptée) ne s'agrandit pas.
    if (fenetre->windowFlags() & Qt::WindowMaximizeButtonHint) return false;
    // Qt 6.4 sous Wayland garde à une fenêtre sa taille maximale même quand le compositeur
    // l'a agrandie, ce que celui-ci tient pour une faute qui coupe le jeu : le temps de
    // l'agrandissement, la fenêtre native n'a plus de taille maximale ; elle la retrouve quand
    // elle est revenue à sa taille.
    auto suivre = [fenetre, native] {
      const bool agrandie = native->windowStates() & Qt::WindowMaximized;
      const bool trop_grande =
          native->width() > fenetre->maximumWidth() || native->height() > fenetre->maximumHeight();
      if (agrandie) {
        native->setMaximumSize(QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
        if (trop_grande) native->setProperty(agrandie_par_le_compositeur_, true);
        // Retiré à la demande, puis encore quand le compositeur l'applique (la taille change) :
        // Qt ne renvoie au compositeur que ce qui diffère de l'état qu'il a déjà appliqué.
        QMetaObject::invokeMethod(
            native,
            [native] { native->setWindowStates(native->windowStates() & ~Qt::WindowMaximized); },
            Qt::QueuedConnection);
      } else if (!trop_grande && native->property(agrandie_par_le_compositeur_).toBool()) {
        native->setProperty(agrandie_par_le_compositeur_, false);
        native->setMaximumSize(fenetre->maximumSize());
      }
    };
    QObject::connect(native, &QWindow::windowStateChanged, fenetre, suivre);
    QObject::connect(native, &QWindow::widthChanged, fenetre, suivre);
    QObject::connect(native, &QWindow::heightChanged, fenetre, suivre);
    return false;
  }

 private:
  static constexpr const char* propriete_ = "veltor_taille_gardee";
  static constexpr const char* agrandie_par_le_compositeur_ = "veltor_agrandie";
};

}  // namespace

void garder_les_tailles_fixes(QApplication& application) {
  application.installEventFilter(new gardien_des_tailles_fixes(&application));
}

bool fenetres_placables() {
  return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

QRect cadre_en(QWidget* fenetre, QPoint coin) {
  const QMargins m = marges_du_cadre(fenetre);
  return QRect(coin, fenetre->size().grownBy(m));
}

void placer_cadre(QWidget* fenetre, QPoint coin) {
  if (!fenetres_placables()) return;
  // L'intérieur est placé, à sa place dans le cadre : QWidget::move, qui place le cadre, ne
  // le fait juste qu'une fois le cadre connu de Qt, après la première montrée.
  const QMargins m = marges_du_cadre(fenetre);
  fenetre->setGeometry(QRect(coin + QPoint(m.left(), m.top()), fenetre->size()));
}

}  // namespace veltor::plateforme
