// Les pièces : une boule brillante éclairée d'en haut à gauche sur des coins noirs, ou un
// carré plat cerné de noir.
#include <QPainterPath>
#include <QRadialGradient>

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
// le blanc reste blanc presque jusqu'au bord, s'ombre d'un gris bleuté clair et reflète un
// ciel pâle autour de ses reflets ; la lavande s'ombre d'un violet profond ; le cyan tire vers
// le vert d'eau, le bleu ciel vers l'azur.
struct teintes {
  QColor lumiere;
  QColor ombre;
  QColor rebond;
  double fin_de_la_couleur = 0.62;  // où le corps commence à s'assombrir
  QColor demi_ombre = QColor();     // à mi-chemin du corps à l'ombre
  bool reflete_le_ciel = false;     // autour des reflets, pour un corps trop clair
};

teintes teintes_de(QColor corps) {
  teintes t{melange(corps, Qt::white, 0.55), melange(corps, Qt::black, 0.75),
            melange(corps, Qt::white, 0.3)};
  const QRgb c = corps.rgb();
  if (c == qRgb(251, 251, 251)) {  // blanc (7)
    t.lumiere = QColor(255, 255, 255);
    t.ombre = QColor(136, 142, 158);
    t.rebond = QColor(255, 255, 255);
    t.fin_de_la_couleur = 0.68;
    t.demi_ombre = QColor(226, 228, 234);
    t.reflete_le_ciel = true;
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
  if (!t.demi_ombre.isValid()) t.demi_ombre = melange(corps, t.ombre, 0.55);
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
  degrade.setColorAt(0.86, t.demi_ombre);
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
  // Deux petits reflets blancs. Sur une boule blanche, ils ne peuvent être plus clairs que le
  // corps : le ciel que la boule reflète autour d'eux, d'un gris bleuté léger, les en détache,
  // et leur blanc reste net jusqu'au bord.
  struct reflet {
    QPointF centre;
    qreal rayon;
  };
  const reflet grand{QPointF(8.5, 8), 3.2}, petit{QPointF(13, 5.6), 1.5};
  if (t.reflete_le_ciel) {
    QRadialGradient ciel(QPointF(9, 8.2), 7.2);
    ciel.setColorAt(0, QColor(196, 204, 224, 120));
    ciel.setColorAt(0.5, QColor(196, 204, 224, 80));
    ciel.setColorAt(1, QColor(196, 204, 224, 0));
    p.setBrush(ciel);
    p.drawEllipse(QPointF(9, 8.2), 7.2, 7.2);
  }
  for (const reflet& r : {grand, petit}) {
    QRadialGradient g(r.centre, r.rayon);
    g.setColorAt(0, Qt::white);
    if (t.reflete_le_ciel) {
      g.setColorAt(0.7, Qt::white);
      g.setColorAt(0.85, QColor(255, 255, 255, 200));
    } else if (r.rayon > 2) {
      g.setColorAt(0.55, QColor(255, 255, 255, 230));
    }
    g.setColorAt(1, QColor(255, 255, 255, 0));
    p.setBrush(g);
    p.drawEllipse(r.centre, r.rayon, r.rayon);
  }
}

void carre(QPainter& p, QColor remplissage) {
  p.fillRect(QRectF(0, 0, 28, 28), Qt::black);
  p.fillRect(QRectF(1, 1, 26, 26), remplissage);
}

}  // namespace veltor::ressources::dessins
