/*
 * Builds a QIcon whose pixmaps are drawn on request: the engine keeps a list of image descriptions
 * (pixel size and ratio) and a function that draws one of them. Each request, whether plain,
 * painted or scaled for a high-density screen, goes through choisir to pick one description, then
 * through faire_a to draw it and shrink it to the requested size. A copied engine shares the same
 * list and drawing function.
 */
#include "plateforme/icone_a_la_demande.h"

#include <QIconEngine>
#include <QPainter>
#include <cmath>
#include <utility>

namespace veltor::plateforme {

namespace {

class moteur_a_la_demande : public QIconEngine {
 public:
  moteur_a_la_demande(QList<image_d_icone> images,
                      std::function<QPixmap(const image_d_icone&)> faire)
      : images_(std::move(images)), faire_(std::move(faire)) {}

  // Mode and state are ignored, and the ratio is always 1, so disabled or selected icons look the
  // same as normal ones.
  QPixmap pixmap(const QSize& taille, QIcon::Mode, QIcon::State) override {
    return faire_a(taille, 1.0);
  }

  void paint(QPainter* peintre, const QRect& rect, QIcon::Mode mode, QIcon::State etat) override {
    peintre->drawPixmap(rect, pixmap(rect.size(), mode, etat));
  }

  // Reports the chosen image fitted into the request without enlarging it. For example, a 64x32
  // image asked for at 32x32 gives 32x16, and asked for at 128x128 stays 64x32.
  QSize actualSize(const QSize& taille, QIcon::Mode, QIcon::State) override {
    const image_d_icone* source = choisir(taille, 1.0);
    if (source == nullptr) return QSize();
    return source->pixels.scaled(taille, Qt::KeepAspectRatio).boundedTo(source->pixels);
  }

  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
    QList<QSize> tailles;
    for (const image_d_icone& i : images_) tailles.append(i.pixels);
    return tailles;
  }

  QIconEngine* clone() const override { return new moteur_a_la_demande(images_, faire_); }

  QString key() const override { return QStringLiteral("veltor_a_la_demande"); }

  // Requests for a scale other than 1 arrive here, so choisir sees the screen's real ratio.
  void virtual_hook(int id, void* donnees) override {
    if (id == QIconEngine::ScaledPixmapHook) {
      auto& demande = *static_cast<QIconEngine::ScaledPixmapArgument*>(donnees);
      demande.pixmap = faire_a(demande.size, demande.scale);
      return;
    }
    QIconEngine::virtual_hook(id, donnees);
  }

 private:
  // Les images du rapport le plus proche de celui demandé, en préférant un rapport plus
  // grand (plus de détail) à un plus petit ; parmi elles, la plus petite qui contient la
  // taille demandée (en pixels de l'écran), sinon la plus grande.
  const image_d_icone* choisir(const QSize& taille, qreal rapport) const {
    const image_d_icone* choisie = nullptr;
    const auto ecart = [rapport](const image_d_icone& i) { return i.rapport - rapport; };
    const auto contient = [&taille](const image_d_icone& i) {
      return i.pixels.width() >= taille.width() && i.pixels.height() >= taille.height();
    };
    for (const image_d_icone& i : images_) {
      if (choisie == nullptr) {
        choisie = &i;
        continue;
      }
      // With a requested ratio of 1.5 and images at 1 and 2, the gaps are -0.5 and +0.5. Their
      // signs differ, so the image at 2 wins.
      const qreal a = ecart(*choisie), b = ecart(i);
      if (a != b) {
        if ((a < 0) != (b < 0)) {
          if (a < 0) choisie = &i;
        } else if (std::abs(b) < std::abs(a)) {
          choisie = &i;
        }
        continue;
      }
      if (contient(i) && contient(*choisie)) {
        if (i.pixels.width() < choisie->pixels.width()) choisie = &i;
      } else if (i.pixels.width() > choisie->pixels.width()) {
        choisie = &i;
      }
    }
    return choisie;
  }

  QPixmap faire_a(const QSize& taille, qreal rapport) const {
    const image_d_icone* source = choisir(taille, rapport);
    if (source == nullptr || taille.isEmpty()) return QPixmap();
    QPixmap image = faire_(*source);
    // The size is then read in device pixels, whatever ratio faire_ set.
    image.setDevicePixelRatio(1.0);
    const QSize voulue = image.size().scaled(taille, Qt::KeepAspectRatio);
    // An image that already fits is returned unchanged and never enlarged. A larger one is shrunk
    // smoothly, keeping its proportions.
    if (image.isNull() || (image.width() <= taille.width() && image.height() <= taille.height()))
      return image;
    return image.scaled(voulue, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  }

  QList<image_d_icone> images_;
  std::function<QPixmap(const image_d_icone&)> faire_;
};

}  // namespace

// The QIcon takes ownership of the engine it is given.
QIcon icone_a_la_demande(QList<image_d_icone> images,
                         std::function<QPixmap(const image_d_icone&)> faire) {
  return QIcon(new moteur_a_la_demande(std::move(images), std::move(faire)));
}

}  // namespace veltor::plateforme
