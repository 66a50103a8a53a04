// Les pièces : une boule brillante éclairée d'en haut à gauche sur des coins noirs, ou un
// carré plat cerné de noir.
#include <QPainterPath>
#include <QRadialGradient>
#include <utility>

#include "ressources/dessins.h"

namespace veltor::ressources::dessins {

namespace {

QColor melange(QColor a, QColor b, double t) {
  return QColor::fromRgbF(static_cast<float>(a.redF() * (1 - t) + b.redF() * t),
                          static_cast<float>(a.greenF() * (1 - t) + b.greenF() * t),
                          static_cast<float>(a.blueF() * (1 - t) + b.blueF() * t));
}

// Les teintes d'une boule autour de sa couleur exacte : la lumière, le bord dans l'ombre et
// le reflet renvoyé par le bas. Les boules de couleurs voisines s'en distinguent à 28 pixels :
// le blanc s'ombre d'un gris neutre et garde ses reflets cernés, la lavande d'un violet
// profond ; le cyan tire vers le vert d'eau, le bleu ciel vers l'azur.
struct teintes {
  QColor lumiere;
  QColor ombre;
  QColor rebond;
  double fin_de_la_couleur = 0.62;  // où le corps commence à s'assombrir
  bool reflets_cernes = false;
};

teintes teintes_de(QColor corps) {
  teintes t{melange(corps, Qt::white, 0.55), melange(corps, Qt::black, 0.75),
            melange(corps, Qt::white, 0.3)};
  const QRgb c = corps.rgb();
  if (c == qRgb(251, 251, 251)) {  // blanc (7)
    t.lumiere = QColor(255, 255, 255);
    t.ombre = QColor(104, 104, 104);
    t.rebond = QColor(255, 255, 255);
    t.fin_de_la_couleur = 0.5;
    t.reflets_cernes = true;
  } else if (c == qRgb(189, 189, 251)) {  // lavande (13)
    t.lumiere = QColor(226, 222, 255);
    t.ombre = QColor(48, 24, 150);
    t.rebond = QColor(214, 200, 255);
    t.fin_de_la_couleur = 0.55;
  } else if (c == qRgb(0, 251, 251)) {  // cyan (3)
    t.lumiere = QColor(200, 255, 236);
    t.ombre = QColor(0, 96, 64);
    t.rebond = QColor(150, 255, 220);
  } else if (c == qRgb(0, 208, 255)) {  // bleu ciel (8)
    t.lumiere = QColor(196, 236, 255);
    t.ombre = QColor(0, 22, 128);
    t.rebond = QColor(120, 200, 255);
    t.fin_de_la_couleur = 0.5;
  }
  return t;
}

}  // namespace

void boule(QPainter& p, QColor corps) {
  const teintes t = teintes_de(corps);
  p.fillRect(QRectF(0, 0, 28, 28), Qt::black);
  // Le corps garde sa couleur exacte sur une large bande, autour du centre ; plus clair
  // vers la lumière, plus sombre au bord opposé.
  QRadialGradient degrade(QPointF(12.5, 12.5), 17.5, QPointF(9, 9));
  degrade.setColorAt(0.0, t.lumiere);
  degrade.setColorAt(0.25, corps);
  degrade.setColorAt(t.fin_de_la_couleur, corps);
  degrade.setColorAt(0.86, melange(corps, t.ombre, 0.55));
  degrade.setColorAt(1.0, t.ombre);
  p.setPen(Qt::NoPen);
  p.setBrush(degrade);
  p.drawEllipse(QRectF(0.3, 0.3, 27.4, 27.4));
  // Un reflet de la lumière renvoyé par le bas, à droite.
  QRadialGradient rebond(QPointF(21, 22), 5);
  QColor lueur = t.rebond;
  lueur.setAlphaF(0.35f);
  rebond.setColorAt(0, lueur);
  rebond.setColorAt(1, QColor(0, 0, 0, 0));
  p.setBrush(rebond);
  p.drawEllipse(QPointF(21, 22), 5, 5);
  // Deux petits reflets blancs ; sur une boule blanche, une ombre douce en croissant, en bas
  // à droite de chacun, les détache du corps.
  if (t.reflets_cernes) {
    for (const auto& [centre, rayon] :
         {std::pair{QPointF(9.3, 8.8), 3.9}, {QPointF(13.5, 6.1), 2.2}}) {
      QRadialGradient voile(centre, rayon);
      voile.setColorAt(0, QColor(110, 110, 120, 120));
      voile.setColorAt(0.6, QColor(110, 110, 120, 70));
      voile.setColorAt(1, QColor(110, 110, 120, 0));
      p.setBrush(voile);
      p.drawEllipse(centre, rayon, rayon);
    }
  }
  QRadialGradient reflet(QPointF(8.5, 8), 3.2);
  reflet.setColorAt(0, Qt::white);
  reflet.setColorAt(0.55, QColor(255, 255, 255, 230));
  reflet.setColorAt(1, QColor(255, 255, 255, 0));
  p.setBrush(reflet);
  p.drawEllipse(QPointF(8.5, 8), 3.2, 3.2);
  QRadialGradient petit(QPointF(13, 5.6), 1.5);
  petit.setColorAt(0, Qt::white);
  petit.setColorAt(1, QColor(255, 255, 255, 0));
  p.setBrush(petit);
  p.drawEllipse(QPointF(13, 5.6), 1.5, 1.5);
}

void carre(QPainter& p, QColor remplissage) {
  p.fillRect(QRectF(0, 0, 28, 28), Qt::black);
  p.fillRect(QRectF(1, 1, 26, 26), remplissage);
}

}  // namespace veltor::ressources::dessins
