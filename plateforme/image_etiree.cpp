#include "plateforme/image_etiree.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <utility>

#include "plateforme/image_au_rapport.h"
#include "ressources/images.h"

namespace veltor::plateforme {

image_etiree::image_etiree(QWidget* parent) : QWidget(parent) {}

void image_etiree::definir_image(const QPixmap& image) {
  source_ = nullptr;
  nom_cuit_.clear();
  // QPixmap est partagé implicitement : la copie diverge de la source dès que l'une change.
  image_ = image;
  definir_opacite();
  update();
}

void image_etiree::definir_image_a_la_demande(std::function<QPixmap()> source) {
  image_ = QPixmap();
  nom_cuit_.clear();
  source_ = std::move(source);
  update();
}

void image_etiree::definir_image_cuite(const QString& nom) {
  image_ = QPixmap();
  source_ = nullptr;
  nom_cuit_ = nom;
  // Une image opaque couvre tout le contrôle, comme dans definir_opacite.
  setAttribute(
      Qt::WA_OpaquePaintEvent,
      peinte_depuis_la_cuisson() && ressources::image_cuite_opaque(nom, devicePixelRatioF()));
  update();
}

bool image_etiree::peinte_depuis_la_cuisson() const {
  return !nom_cuit_.isEmpty() && size() == ressources::taille(nom_cuit_);
}

const QPixmap& image_etiree::image() const {
  // Demandée, l'image cuite est prise entière, une fois, comme une autre.
  if (!nom_cuit_.isEmpty() && image_.isNull()) {
    image_ = ressources::image(nom_cuit_, devicePixelRatioF());
    const_cast<image_etiree*>(this)->definir_opacite();
  }
  if (source_) {
    image_ = std::exchange(source_, nullptr)();
    const_cast<image_etiree*>(this)->definir_opacite();
  }
  return image_;
}

void image_etiree::definir_opacite() {
  // Une image sans transparence couvre tout le contrôle : Qt peut alors se dispenser de
  // repeindre le panneau dessous, ce qui compte quand l'animation repeint trente images.
  const bool opaque = !image_.isNull() && !image_.hasAlphaChannel();
  setAttribute(Qt::WA_OpaquePaintEvent, opaque);
}

void image_etiree::paintEvent(QPaintEvent* e) {
  if (width() <= 0 || height() <= 0) return;
  if (peinte_depuis_la_cuisson() && image_.isNull()) {
    QPainter p(this);
    if (ressources::peindre_image_cuite(p, nom_cuit_, devicePixelRatioF(), e->rect())) return;
  }
  if (image().isNull()) return;
  // L'écran de la fenêtre a pu changer de rapport de pixels depuis que l'image a été donnée.
  image_ = image_au_rapport(image_, devicePixelRatioF());
  QPainter p(this);
  // Pas de lissage : à sa taille (28 × 28 au rapport de l'écran) l'image est recopiée pixel
  // pour pixel, et réduite par l'animation elle reste nette, au plus proche voisin, comme
  // l'étirement d'origine.
  p.setRenderHint(QPainter::SmoothPixmapTransform, false);
  p.drawPixmap(rect(), image_);
}

void image_etiree::changeEvent(QEvent* e) {
  if (e->type() == QEvent::EnabledChange)
    setAttribute(Qt::WA_TransparentForMouseEvents, !isEnabled());
  QWidget::changeEvent(e);
}

}  // namespace veltor::plateforme
