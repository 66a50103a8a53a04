/*
 * Runs the hint search on its own thread and shows what it finds. demander asks the session for a
 * request, and lancer starts the search with a fresh result slot and stop flag that the thread
 * shares. When the thread finishes, recherche_finie runs on this object's thread and gives the
 * session the result and its number. The session may relaunch the search, and it decides what to
 * show: a yellow frame around the move's control for one second, an announcement, the indice_donne
 * signal, and perhaps a box. annuler only raises the stop flag and clears the mark.
 */
#include "indice.h"

#include <QPainter>
#include <QThread>
#include <exception>

#include "Demarage.h"
#include "accessibilite.h"
#include "plateforme/boites.h"
#include "session/session_de_jeu.h"
#include "session/textes.h"

namespace veltor::fenetres {
namespace {

// Used twice: as the width of each painted border strip, and as the margin marquer adds on every
// side, so the frame sits just outside the control.
constexpr int epaisseur_de_la_marque = 3;

// Un cadre jaune, transparent au milieu et aux clics, posé sur la fenêtre.
class cadre_de_la_marque : public QWidget {
 public:
  explicit cadre_de_la_marque(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("marque_de_l_indice"));
    // Clicks pass through to the control underneath, so the marked basket or button can still be
    // pressed while it is framed.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleName(QString::fromUtf8(textes::nom_de_la_marque_de_l_indice));
    hide();
  }

 protected:
  // Paints four strips, 3 pixels thick, along the edges and leaves the middle unpainted.
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const QColor jaune(255, 255, 0);
    const int e = epaisseur_de_la_marque;
    p.fillRect(0, 0, width(), e, jaune);
    p.fillRect(0, height() - e, width(), e, jaune);
    p.fillRect(0, 0, e, height(), jaune);
    p.fillRect(width() - e, 0, e, height(), jaune);
  }
};

}  // namespace

indice_de_la_fenetre::indice_de_la_fenetre(Tfenetre_principale& fenetre,
                                           accessibilite_principale& accessibilite)
    : QObject(&fenetre), fenetre_(fenetre), accessibilite_(accessibilite) {
  marque_ = new cadre_de_la_marque(&fenetre);
  minuterie_du_curseur_.setSingleShot(true);
  minuterie_du_curseur_.setInterval(delai_du_curseur_occupe_ms);
  // Does nothing if the search already ended, or if the cursor is already busy.
  connect(&minuterie_du_curseur_, &QTimer::timeout, this, [this] {
    if (fil_ == nullptr || curseur_occupe_) return;
    fenetre_.setCursor(Qt::BusyCursor);
    curseur_occupe_ = true;
  });
  minuterie_de_la_marque_.setSingleShot(true);
  minuterie_de_la_marque_.setInterval(duree_de_la_marque_ms);
  connect(&minuterie_de_la_marque_, &QTimer::timeout, this,
          &indice_de_la_fenetre::effacer_la_marque);
}

indice_de_la_fenetre::~indice_de_la_fenetre() {
  // La recherche en cours est arrêtée, et attendue le temps qu'elle s'arrête : quitter le jeu
  // pendant un indice est immédiat.
  if (fil_ != nullptr) {
    // Disconnected first, so finished cannot call recherche_finie on an object that is being
    // destroyed; then the flag is raised and the thread is joined before it is deleted.
    fil_->disconnect(this);
    arret_->store(true);
    fil_->wait();
    delete fil_;
  }
}

void indice_de_la_fenetre::demander() {
  // An empty optional from the session means it declined the request, and no search starts.
  if (const std::optional<demande_d_indice> d = fenetre_.session().demander_indice()) lancer(*d);
}

void indice_de_la_fenetre::lancer(const demande_d_indice& d) {
  // Each launch gets its own result and stop flag. The thread holds its own copies, so whatever it
  // writes outlives any later replacement of resultat_ or arret_.
  auto resultat = std::make_shared<std::optional<solveur::solution>>();
  resultat_ = resultat;
  auto arret = std::make_shared<std::atomic<bool>>(false);
  arret_ = arret;
  numero_ = d.numero;
  // recherche_ is copied into the lambda, so a later definir_recherche does not affect a search
  // that is already running.
  fil_ = QThread::create([d, resultat, arret, chercher = recherche_] {
    // Une exception ne doit pas sortir du fil : le résultat reste vide, l'indice le dira.
    try {
      *resultat = chercher(d.plan, d.ligne_du_haut, d.niveau, arret.get());
    } catch (const std::exception&) {
      resultat->reset();
    }
  });
  // finished is emitted from the worker thread, so with this as the receiver the slot is queued to
  // this object's thread.
  connect(fil_, &QThread::finished, this, &indice_de_la_fenetre::recherche_finie);
  fil_->start(QThread::LowPriority);
  minuterie_du_curseur_.start();
}

void indice_de_la_fenetre::recherche_finie() {
  // finished comes just before the thread really returns; waiting first makes the delete safe.
  fil_->wait();
  delete fil_;
  fil_ = nullptr;
  minuterie_du_curseur_.stop();
  if (curseur_occupe_) {
    fenetre_.unsetCursor();
    curseur_occupe_ = false;
  }
  // Only the session knows whether the result for numero_ still applies. An empty optional stands
  // for a failed search.
  const reponse_d_indice r = fenetre_.session().indice_trouve(numero_, *resultat_);
  // fil_ is already null here, so a relaunch can start a new thread before this result is shown.
  if (r.relance) lancer(*r.relance);
  if (!r.a_montrer) return;
  const QString phrase = QString::fromStdString(r.phrase);
  if (r.coup_a_marquer) {
    // When the move has no control, nothing is framed, but the phrase is still announced and
    // emitted.
    if (QWidget* controle = fenetre_.controle_du_coup(*r.coup_a_marquer)) marquer(controle);
  }
  accessibilite_.annoncer(phrase);
  emit indice_donne(phrase, r.coup_a_marquer
                                ? QString::fromStdString(texte_du_coup(*r.coup_a_marquer))
                                : QString());
  if (r.dans_une_boite) veltor::plateforme::boite_information(&fenetre_, phrase);
}

void indice_de_la_fenetre::marquer(QWidget* controle) {
  const int e = epaisseur_de_la_marque;
  // The frame is a child of the main window, so the control's origin is mapped into window
  // coordinates. For example, a 50 × 50 control at (10, 20) gives a frame at (7, 17) of 56 × 56.
  const QRect bornes(controle->mapTo(&fenetre_, QPoint(0, 0)), controle->size());
  marque_->setGeometry(bornes.adjusted(-e, -e, e, e));
  marque_->raise();
  marque_->show();
  controle_marque_ = controle;
  // Restarting the timer gives a new mark its full second, even if an earlier one was still
  // showing.
  minuterie_de_la_marque_.start();
}

void indice_de_la_fenetre::effacer_la_marque() {
  // The timer is stopped so that clearing the mark early cannot leave a pending timeout behind.
  minuterie_de_la_marque_.stop();
  marque_->hide();
  controle_marque_ = nullptr;
}

QWidget* indice_de_la_fenetre::controle_marque() const { return controle_marque_; }

void indice_de_la_fenetre::annuler() {
  // La recherche en cours porte sur une position passée : elle s'arrête aussitôt.
  if (fil_ != nullptr) arret_->store(true);
  if (controle_marque_ != nullptr) effacer_la_marque();
  accessibilite_.annoncer(QString());
}

}  // namespace veltor::fenetres
