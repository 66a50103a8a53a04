// La visionneuse de l'aide : une fenêtre non modale qui montre l'aide du jeu (du HTML en
// français) ouverte sur sa page de sommaire.
#pragma once

#include <QString>
#include <QWidget>

class QTextBrowser;

namespace veltor::plateforme {

class visionneuse_aide : public QWidget {
  Q_OBJECT
 public:
  // fichier : le chemin du fichier HTML de l'aide.
  visionneuse_aide(const QString& fichier, QWidget* proprietaire);
  // Montre la page de sommaire ; faux (et rien de montré) si le fichier ne peut être lu.
  // Fermée, la visionneuse s'ouvre à côté du jeu ; ouverte, elle revient devant.
  bool montrer_sommaire();

 private:
  // La taille qui montre la page de sommaire en entier, sans coupure de ligne, dans la
  // limite de l'écran.
  QSize taille_du_sommaire() const;
  // À droite du cadre du propriétaire si l'écran a la place, sinon à sa gauche, sinon au
  // centre de l'écran : le plateau reste visible autant que possible.
  void placer_a_cote_du_jeu();

  QString fichier_;
  QTextBrowser* navigateur_;
};

}  // namespace veltor::plateforme
