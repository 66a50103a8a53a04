#include "accessibilite.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QStringList>

#include "Demarage.h"
#include "plateforme/panneau.h"
#include "session/textes.h"

namespace veltor::fenetres {
namespace {

// Un panier ou la ligne du haut : un seul objet, sans enfants, que l'on peut « appuyer »
// (les paniers) comme on clique dessus.
class contenu_accessible : public QAccessibleWidget {
 public:
  contenu_accessible(QWidget* w, QAccessible::Role role, bool appuyable)
      : QAccessibleWidget(w, role), appuyable_(appuyable) {}

  int childCount() const override { return 0; }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }

  QStringList actionNames() const override {
    return appuyable_ ? QStringList{pressAction()} : QStringList{};
  }
  void doAction(const QString& action) override {
    // Le même signal qu'un appui de la souris : le même gestionnaire.
    if (appuyable_ && action == pressAction() && widget()->isEnabled())
      QMetaObject::invokeMethod(widget(), "appui");
  }
  QStringList keyBindingsForAction(const QString& action) const override {
    // La touche du panier : panier0 est le panier 1.
    if (appuyable_ && action == pressAction())
      return {QString::number(widget()->objectName().right(1).toInt() + 1)};
    return {};
  }

 private:
  bool appuyable_;
};

QAccessibleInterface* fabrique(const QString& classe, QObject* objet) {
  if (!objet->isWidgetType()) return nullptr;
  auto* w = static_cast<QWidget*>(objet);
  // La fenêtre principale est un cadre nommé par sa légende.
  if (classe == QLatin1String("Tfenetre_principale"))
    return new QAccessibleWidget(w, QAccessible::Window);
  if (objet->objectName() == QLatin1String("annonce"))
    return new QAccessibleWidget(w, QAccessible::Notification);
  if (classe != QLatin1String("veltor::plateforme::panneau")) return nullptr;
  const QString nom = objet->objectName();
  if (nom.startsWith(QLatin1String("panier")))
    return new contenu_accessible(w, QAccessible::Button, true);
  // La ligne du haut n'est pas une étiquette : le lecteur d'écran tairait sa description
  // quand elle prend le focus.
  if (nom == QLatin1String("Panel6"))
    return new contenu_accessible(w, QAccessible::Grouping, false);
  if (nom == QLatin1String("Panel2")) return new QAccessibleWidget(w, QAccessible::ToolBar);
  if (nom.startsWith(QLatin1String("porte")))
    return new QAccessibleWidget(w, QAccessible::Grouping);
  return nullptr;
}

}  // namespace

accessibilite_principale::accessibilite_principale(Tfenetre_principale& fenetre)
    : QObject(&fenetre), fenetre_(fenetre) {
  static const bool fabrique_installee = [] {
    QAccessible::installFactory(fabrique);
    return true;
  }();
  (void)fabrique_installee;

  fenetre.setAccessibleDescription({});
  for (int place = 0; place < disposition::places_de_la_barre; ++place) {
    const auto o = static_cast<disposition::outil>(place);
    QAbstractButton* bouton = fenetre.outil(o);
    bouton->setAccessibleName(QString::fromStdString(textes::bulle_de_l_outil(o)));
    bouton->setAccessibleDescription(QString::fromStdString(textes::description_de_l_outil(o)));
  }
  for (int b = 1; b <= nombre_de_paniers; ++b) {
    for (int sens = 0; sens < 2; ++sens) {
      QWidget* bouton =
          fenetre.controle_du_coup({sens == 0 ? sorte_de_coup::retournement_vertical
                                              : sorte_de_coup::retournement_horizontal,
                                    b});
      const auto sens_du_bouton = static_cast<sens_du_retournement>(sens);
      bouton->setAccessibleName(
          QString::fromStdString(textes::nom_du_retournement(b, sens_du_bouton)));
      bouton->setAccessibleDescription(
          QString::fromStdString(textes::description_du_retournement(b, sens_du_bouton)));
    }
    fenetre.panier(b)->parentWidget()->setAccessibleName(
        QString::fromStdString(textes::nom_de_la_porte(b)));
    fenetre.panier(b)->setAccessibleName(QString::fromStdString(textes::nom_du_panier(b)));
    fenetre.panier(b)->setFocusPolicy(Qt::TabFocus);
  }
  fenetre.ligne_du_haut()->setAccessibleName(QString::fromUtf8(textes::nom_de_la_ligne_du_haut));
  fenetre.ligne_du_haut()->setFocusPolicy(Qt::TabFocus);
  if (auto* barre = fenetre.findChild<QWidget*>(QStringLiteral("Panel2")))
    barre->setAccessibleName(QString::fromUtf8(textes::nom_de_la_barre_d_outils));
  if (auto* fond = fenetre.findChild<QWidget*>(QStringLiteral("Image16")))
    fond->setAccessibleName(QString::fromUtf8(textes::nom_du_fond));
  // La notification : sans taille ni dessin, elle n'existe que pour le lecteur d'écran.
  annonce_ = new QWidget(&fenetre);
  annonce_->setObjectName(QStringLiteral("annonce"));
  annonce_->setAttribute(Qt::WA_TransparentForMouseEvents);
  annonce_->setGeometry(0, 0, 0, 0);
  annonce_->setAccessibleName(QStringLiteral("Annonce"));
  annonce_->hide();
  connect(&fenetre, &Tfenetre_principale::plateau_modifie, this,
          &accessibilite_principale::demander_mise_a_jour);
  // La vitesse change sans toucher au plateau ; l'ouverture d'une partie la rend.
  for (disposition::outil o : {disposition::outil::vitesse, disposition::outil::ouvrir})
    connect(fenetre.outil(o), &QAbstractButton::clicked, this,
            &accessibilite_principale::demander_mise_a_jour);
  mettre_a_jour();
}

void accessibilite_principale::demander_mise_a_jour() {
  if (mise_a_jour_demandee_) return;
  mise_a_jour_demandee_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        mise_a_jour_demandee_ = false;
        mettre_a_jour();
      },
      Qt::QueuedConnection);
}

// Qt prévient lui-même le lecteur d'écran, à chaque description ou nom donné, même
// inchangé : seul ce qui change est redonné.
void accessibilite_principale::decrire(QWidget* objet, const QString& description) {
  if (objet != nullptr && objet->accessibleDescription() != description)
    objet->setAccessibleDescription(description);
}

void accessibilite_principale::jouer_au_clavier(const std::function<void()>& coup) {
  fenetre_.definir_au_clavier(true);
  coup();
  fenetre_.definir_au_clavier(false);
}

void accessibilite_principale::mettre_a_jour() {
  using plateforme::panneau;
  const etat_du_jeu& etat = fenetre_.etat();
  // La ligne du haut puis les paniers 1..3, et leurs descriptions d'après l'état.
  panneau* objets[nombre_de_paniers + 1] = {fenetre_.ligne_du_haut(), fenetre_.panier(1),
                                            fenetre_.panier(2), fenetre_.panier(3)};
  QString descriptions[nombre_de_paniers + 1];
  descriptions[0] = QString::fromStdString(textes::description_de_la_ligne_du_haut(etat));
  for (int b = 1; b <= nombre_de_paniers; ++b)
    descriptions[b] = QString::fromStdString(textes::description_du_panier(etat, b));
  for (int k = 0; k <= nombre_de_paniers; ++k) decrire(objets[k], descriptions[k]);

  // Après un coup au clavier, le focus va à ce qu'il a changé ; s'il y était déjà, la
  // notification dit son nom et son contenu.
  if (const std::optional<int> cible = fenetre_.session().prendre_la_cible_a_lire()) {
    panneau* objet = objets[*cible];
    if (!objet->hasFocus()) {
      objet->setFocus(Qt::OtherFocusReason);
    } else {
      objet->marquer_le_focus();
      notifier(objet->accessibleName() + QStringLiteral(" : ") + descriptions[*cible]);
    }
  }
  const QString nom = QString::fromStdString(textes::nom_du_niveau(etat.numero_niveau));
  if (fenetre_.numero_du_niveau()->accessibleName() != nom)
    fenetre_.numero_du_niveau()->setAccessibleName(nom);
  decrire(fenetre_.bouton_de_vitesse(), QString::fromStdString(textes::description_de_la_vitesse(
                                            fenetre_.session().vue().chiffre_de_vitesse)));
}

void accessibilite_principale::notifier(const QString& phrase) {
  // Le lecteur dit une notification quand elle se montre : cachée puis montrée à chaque
  // phrase, la même redemandée est redite.
  annonce_->hide();
  if (phrase.isEmpty()) return;
  annonce_->setAccessibleName(phrase);
  annonce_->show();
}

void accessibilite_principale::annoncer(const QString& phrase) {
  decrire(&fenetre_, phrase);
  notifier(phrase);
}

}  // namespace veltor::fenetres
