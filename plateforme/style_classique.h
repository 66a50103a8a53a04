// Le style de l'époque pour toutes les commandes du jeu : face argent unie, biseaux d'un
// pixel relevés (enfoncés sous l'appui), rectangle de focus pointillé, ni dégradé ni coin
// arrondi. Les boutons et les boîtes de message ont ainsi l'aspect des boutons rapides et
// des panneaux, que le jeu peint lui-même.
#pragma once

#include <QPalette>
#include <QProxyStyle>

class QApplication;

namespace veltor::plateforme {

class style_classique : public QProxyStyle {
  Q_OBJECT
 public:
  // Au-dessus du style « Windows » de Qt (les biseaux classiques), ou du style commun de Qt
  // s'il manquait.
  style_classique();

  // L'argent des faces, le blanc et les gris des biseaux, le bleu marine de la sélection.
  QPalette standardPalette() const override;
};

// Pose le style, sa palette et la police des boîtes de message sur toute l'application.
void poser_style_classique(QApplication& application);

}  // namespace veltor::plateforme
