#include "afficher_fenetre.h"

#include <QCoreApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "plateforme/boites.h"
#include "plateforme/cadre_fenetre.h"

namespace veltor::fenetres {

void centrer(QWidget* fenetre) {
  QScreen* ecran = QGuiApplication::primaryScreen();
  if (ecran == nullptr || !plateforme::fenetres_placables()) return;
  const QRect dispo = ecran->availableGeometry();
  // Le cadre avec son bord et sa barre de titre, dès la première montrée.
  const QSize taille = plateforme::cadre_en(fenetre, QPoint()).size();
  plateforme::placer_cadre(fenetre, QPoint(dispo.x() + (dispo.width() - taille.width()) / 2,
                                           dispo.y() + (dispo.height() - taille.height()) / 2));
}

void montrer_centree_et_modale(QDialog& fenetre) {
  QCoreApplication::processEvents();
  centrer(&fenetre);
  fenetre.exec();
}

void dire_creation_impossible(QWidget* parent) {
  QCoreApplication::processEvents();
  // Les trois lignes du message, chacune à la ligne.
  plateforme::boite_information(parent, QStringLiteral("Création de fenêtre IMPOSSIBLE\n"
                                                       "fermez des fenêtres pour liberer\n"
                                                       "de la mémoire et recommencez"));
}

}  // namespace veltor::fenetres
