// Une étiquette de texte qui montre, quand la construction l'a cuit pour elle (voir
// plateforme/textes_cuits), l'image de son texte au lieu de le dessiner avec sa police.
#pragma once

#include <QLabel>

namespace veltor::plateforme {

class etiquette_cuite : public QLabel {
  Q_OBJECT
 public:
  using QLabel::QLabel;

 protected:
  void paintEvent(QPaintEvent* e) override;
};

}  // namespace veltor::plateforme
