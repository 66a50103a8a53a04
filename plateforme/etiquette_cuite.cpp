#include "plateforme/etiquette_cuite.h"

#include <QPainter>

#include "plateforme/textes_cuits.h"

namespace veltor::plateforme {

void etiquette_cuite::paintEvent(QPaintEvent* e) {
  // L'image cuite couvre toute la place de l'étiquette, fond compris, pour un texte actif.
  const QPixmap cuite = isEnabled() ? textes_cuits::image_du_controle(*this, text()) : QPixmap();
  if (cuite.isNull()) {
    QLabel::paintEvent(e);
    return;
  }
  QPainter p(this);
  p.drawPixmap(0, 0, cuite);
}

}  // namespace veltor::plateforme
