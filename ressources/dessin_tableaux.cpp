// Les grands tableaux : le fond de pierre de la fenêtre principale, BRAVO, la fin du jeu,
// la boîte « à propos », et l'icône. Les textures sont calculées pixel par pixel au rapport
// demandé ; le reste est peint par-dessus.
#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

#include "ressources/dessins.h"
#include "ressources/texture.h"

namespace veltor::ressources::dessins {

namespace {

double borne(double v) { return std::clamp(v, 0.0, 1.0); }

QColor rvb(double r, double v, double b) {
  return QColor::fromRgbF(static_cast<float>(borne(r)), static_cast<float>(borne(v)),
                          static_cast<float>(borne(b)));
}

// Une boule dorée et brillante ; `teinte` colore le bord tourné vers une lumière colorée
// venue de `cote_lumiere` (-1 gauche, +1 droite, 0 aucune).
void boule_doree(QPainter& p, QPointF centre, qreal r, QColor teinte = Qt::transparent,
                 int cote_lumiere = 0) {
  p.setPen(Qt::NoPen);
  // L'ombre portée, en bas à droite.
  QRadialGradient ombre(centre + QPointF(r * 0.35, r * 0.45), r * 1.15);
  ombre.setColorAt(0, QColor(0, 0, 0, 130));
  ombre.setColorAt(1, QColor(0, 0, 0, 0));
  p.setBrush(ombre);
  p.drawEllipse(centre + QPointF(r * 0.35, r * 0.45), r * 1.15, r * 1.15);

  QRadialGradient corps(centre, r, centre - QPointF(r * 0.4, r * 0.45));
  corps.setColorAt(0, QColor(255, 250, 205));
  corps.setColorAt(0.2, QColor(250, 210, 90));
  corps.setColorAt(0.6, QColor(205, 145, 25));
  corps.setColorAt(0.9, QColor(120, 70, 5));
  corps.setColorAt(1, QColor(70, 38, 0));
  p.setBrush(corps);
  p.drawEllipse(centre, r, r);
  if (cote_lumiere != 0 && teinte.alpha() != 0) {
    // La lumière colorée, rasante, ne touche que le bord tourné vers elle : un croissant
    // étroit, et le petit reflet vif qu'elle y allume.
    p.save();
    QPainterPath disque;
    disque.addEllipse(centre, r, r);
    p.setClipPath(disque);
    const QPointF source = centre + QPointF(cote_lumiere * r * 1.05, -r * 0.1);
    QRadialGradient bord(centre - QPointF(cote_lumiere * r * 0.45, -r * 0.05), r * 1.42);
    QColor t = teinte;
    t.setAlpha(0);
    bord.setColorAt(0.8, t);
    t.setAlpha(220);
    bord.setColorAt(0.93, t);
    bord.setColorAt(1, t);
    p.setBrush(bord);
    p.drawEllipse(centre, r, r);
    QRadialGradient eclat(source - QPointF(cote_lumiere * r * 0.22, 0), r * 0.32);
    eclat.setColorAt(0, QColor(255, 255, 255, 230));
    t.setAlpha(160);
    eclat.setColorAt(0.4, t);
    t.setAlpha(0);
    eclat.setColorAt(1, t);
    p.setBrush(eclat);
    p.drawEllipse(source - QPointF(cote_lumiere * r * 0.22, 0), r * 0.32, r * 0.32);
    p.restore();
  }
  QRadialGradient reflet(centre - QPointF(r * 0.38, r * 0.42), r * 0.3);
  reflet.setColorAt(0, QColor(255, 255, 255, 255));
  if (cote_lumiere != 0) reflet.setColorAt(0.35, QColor(255, 255, 255, 235));
  reflet.setColorAt(1, QColor(255, 255, 255, 0));
  p.setBrush(reflet);
  p.drawEllipse(centre - QPointF(r * 0.38, r * 0.42), r * 0.3, r * 0.3);
}

// Une lueur : un halo doux, un cœur blanc et quatre rais fins.
void lueur(QPainter& p, QPointF centre, qreal rayon, QColor couleur, qreal rais) {
  p.save();
  p.setCompositionMode(QPainter::CompositionMode_Plus);
  p.setPen(Qt::NoPen);
  QRadialGradient halo(centre, rayon);
  QColor c = couleur;
  halo.setColorAt(0, QColor(255, 255, 255, 255));
  c.setAlpha(200);
  halo.setColorAt(0.08, c);
  c.setAlpha(70);
  halo.setColorAt(0.35, c);
  c.setAlpha(0);
  halo.setColorAt(1, c);
  p.setBrush(halo);
  p.drawEllipse(centre, rayon, rayon);
  for (int i = 0; i < 2; ++i) {
    QLinearGradient rai(i == 0 ? QPointF(centre.x() - rais, 0) : QPointF(0, centre.y() - rais),
                        i == 0 ? QPointF(centre.x() + rais, 0) : QPointF(0, centre.y() + rais));
    QColor r = couleur;
    r.setAlpha(0);
    rai.setColorAt(0, r);
    rai.setColorAt(0.5, QColor(255, 255, 255, 230));
    rai.setColorAt(1, r);
    p.setBrush(rai);
    const qreal e = std::max<qreal>(0.6, rayon * 0.03);
    if (i == 0)
      p.drawRect(QRectF(centre.x() - rais, centre.y() - e, 2 * rais, 2 * e));
    else
      p.drawRect(QRectF(centre.x() - e, centre.y() - rais, 2 * e, 2 * rais));
  }
  p.restore();
}

// Un marbre : des veines sinueuses sur un fond nuageux, entre trois couleurs.
QColor marbre(double x, double y, unsigned graine, QColor sombre, QColor moyen, QColor clair) {
  const double turbulence = bruit_fractal(x / 70.0, y / 70.0, graine, 5);
  const double veine = std::fabs(std::sin(x * 0.025 + y * 0.04 + 9.0 * turbulence));
  const double nuage = bruit_fractal(x / 25.0, y / 25.0, graine + 7u, 4);
  double t = 0.25 + 0.6 * nuage;
  const double fil = std::pow(1.0 - veine, 6.0);
  auto mel = [](QColor a, QColor b, double u) {
    return rvb(a.redF() + (b.redF() - a.redF()) * u, a.greenF() + (b.greenF() - a.greenF()) * u,
               a.blueF() + (b.blueF() - a.blueF()) * u);
  };
  QColor fond = t < 0.5 ? mel(sombre, moyen, t * 2) : mel(moyen, clair, (t - 0.5) * 2);
  return mel(fond, clair, fil * 0.85);
}

double en_douceur(double a, double b, double v) {
  const double t = borne((v - a) / (b - a));
  return t * t * (3 - 2 * t);
}

// Le relief de la pierre, en pixels logiques : de larges ondulations. En coordonnées
// tournées, pour que le bruit ne s'aligne pas sur les bords de l'image.
double relief(double x, double y) {
  const double u = 0.8 * x - 0.6 * y, w = 0.6 * x + 0.8 * y;
  return 7.0 * bruit_fractal(u / 45.0, w / 45.0, 11u, 3);
}

// Une lumière posée au-dessus de la pierre : sa couleur, sa position, la portée de sa tache.
struct lumiere {
  double r, v, b;
  double x, y, z;
  double portee;
};

// La pierre du fond : une surface gris-vert tachetée, grenue, en léger relief, éclairée d'en
// haut à gauche par une lumière blanche faible et par trois lumières colorées rasantes (vert à
// gauche, violet en haut à droite, bleu en bas à droite). La couleur vient des lumières ; la
// pierre garde partout son gris-vert, et ses facettes prennent la teinte de la lumière qui les
// éclaire de biais.
QColor pierre_sous_les_lumieres(double x, double y) {
  // La pierre est faite de petits cristaux : la plupart d'un gris-vert moyen, quelques-uns
  // sombres, d'autres clairs ; chacun est une facette un peu penchée, qui prend la lumière
  // à sa façon.
  const cellule cristal = cellule_de(x, y, 3.2, 61u);
  double ton_du_cristal = 0.1 * (cristal.a - 0.5);
  if (cristal.a < 0.06) ton_du_cristal = -0.17;
  if (cristal.a > 0.95) ton_du_cristal = 0.14;

  // La normale : celle des ondulations, par différences finies, penchée par la facette.
  const double e = 0.35;
  const double h = relief(x, y);
  const double nx = (h - relief(x + e, y)) / e + 0.3 * (cristal.b - 0.5);
  const double ny = (h - relief(x, y + e)) / e + 0.3 * (cristal.c - 0.5);
  const double n = std::sqrt(nx * nx + ny * ny + 1.0);
  auto eclairement = [&](double lx, double ly, double lz) {
    const double d = std::sqrt(lx * lx + ly * ly + lz * lz);
    return std::max(0.0, (nx * lx + ny * ly + lz) / (n * d));
  };

  // La couleur propre de la pierre : un ton qui varie largement et doucement, des marbrures
  // plus vertes et d'autres plus grises, aux bords fondus, sous les cristaux.
  const double u = 0.8 * x - 0.6 * y, w = 0.6 * x + 0.8 * y;
  const double nuage = bruit_fractal(w / 50.0, u / 50.0, 23u, 3);
  const double verte = en_douceur(0.4, 0.65, bruit_fractal(u / 18.0, w / 18.0, 31u, 4));
  const double grise = en_douceur(0.5, 0.7, bruit_fractal(x / 8.0, y / 8.0, 41u, 3));
  const double ton = 0.5 + 0.28 * (nuage - 0.5) - 0.1 * verte + 0.08 * grise + ton_du_cristal;
  const double pr = ton * (0.94 - 0.14 * verte + 0.05 * grise), pv = ton,
               pb = ton * (0.9 - 0.16 * verte + 0.07 * grise);

  // Les lumières. Chaque lumière colorée éclaire une large tache ; son effet est rapporté à
  // celui qu'elle aurait sur une pierre plate, que le relief creuse ou avive.
  static const lumiere colorees[] = {
      {0.30, 1.00, 0.38, -70, 140, 90, 140},
      {0.72, 0.22, 1.00, 560, -30, 90, 140},
      {0.14, 0.34, 1.00, 560, 310, 90, 150},
  };
  double r = 0.25, v = 0.25, b = 0.25;
  const double blanche = 0.6 * eclairement(-1, -1, 1.2) / (1.2 / std::sqrt(3.44));
  r += blanche, v += blanche, b += blanche;
  for (const lumiere& l : colorees) {
    const double dx = l.x - x, dy = l.y - y;
    const double tache_de_lumiere = std::exp(-(dx * dx + dy * dy) / (2 * l.portee * l.portee));
    const double a_plat = l.z / std::sqrt(dx * dx + dy * dy + l.z * l.z);
    const double force = 1.1 * tache_de_lumiere * eclairement(dx, dy, l.z) / a_plat;
    r += l.r * force, v += l.v * force, b += l.b * force;
  }
  return rvb(pr * r, pv * v, pb * b);
}

QPainterPath texte_en_chemin(const QString& texte, const QFont& f, QRectF cadre,
                             Qt::Alignment alignement) {
  const QFontMetricsF m(f);
  const QRectF encre = m.tightBoundingRect(texte);
  qreal x = cadre.left() - encre.left();
  if (alignement & Qt::AlignHCenter) x = cadre.center().x() - encre.center().x();
  const qreal y = cadre.center().y() - encre.center().y();
  QPainterPath chemin;
  chemin.addText(QPointF(x, y), f, texte);
  return chemin;
}

}  // namespace

void fond_de_pierre(QPainter& p, qreal rapport) {
  const QImage pierre = texture(500, 280, rapport, pierre_sous_les_lumieres);
  p.drawImage(QRectF(0, 0, 500, 280), pierre);

  // Les boules dorées, là où le plateau ne les cache pas : surtout au-dessus des portes.
  struct boule_du_fond {
    qreal x, y, r;
  };
  const boule_du_fond boules[] = {
      {26, 34, 22}, {72, 22, 13},  {104, 56, 17}, {140, 18, 9},  {150, 74, 8},  {192, 24, 10},
      {298, 20, 8}, {326, 28, 11}, {360, 60, 15}, {396, 24, 18}, {446, 58, 21}, {484, 16, 12},
      {60, 74, 9},  {240, 278, 6}, {168, 200, 4}, {332, 150, 4}, {488, 280, 9}, {4, 276, 7},
  };
  for (const auto& b : boules) {
    const int cote = b.x < 250 ? -1 : 1;
    const QColor teinte =
        b.x < 250 ? QColor(60, 255, 90) : (b.y < 60 ? QColor(190, 80, 255) : QColor(70, 120, 255));
    boule_doree(p, QPointF(b.x, b.y), b.r, teinte, cote);
  }
}

void bravo(QPainter& p) {
  QLinearGradient ciel(0, 0, 0, 100);
  ciel.setColorAt(0, QColor(0, 10, 80));
  ciel.setColorAt(0.5, QColor(30, 100, 230));
  ciel.setColorAt(1, QColor(0, 20, 110));
  p.fillRect(QRectF(0, 0, 164, 100), ciel);

  QFont f("Liberation Serif");
  f.setPixelSize(44);
  f.setBold(true);
  const QPainterPath mot = texte_en_chemin("BRAVO", f, QRectF(0, 0, 164, 100), Qt::AlignHCenter);
  p.setPen(Qt::NoPen);
  // Le relief : une arête claire en haut à gauche, une ombre en bas à droite.
  p.setBrush(QColor(0, 0, 30, 170));
  p.drawPath(mot.translated(3, 3.5));
  p.setBrush(QColor(90, 50, 0));
  p.drawPath(mot.translated(1.5, 1.5));
  p.setBrush(QColor(255, 250, 200));
  p.drawPath(mot.translated(-1, -1));
  QLinearGradient or_(0, 30, 0, 70);
  or_.setColorAt(0, QColor(255, 240, 150));
  or_.setColorAt(0.45, QColor(235, 180, 40));
  or_.setColorAt(0.55, QColor(170, 105, 10));
  or_.setColorAt(1, QColor(245, 205, 90));
  p.setBrush(or_);
  p.drawPath(mot);
  p.setPen(QPen(QColor(110, 60, 0), 0.6));
  p.setBrush(Qt::NoBrush);
  p.drawPath(mot);
}

void fin(QPainter& p, qreal rapport) {
  const QImage centre = texture(412, 208, rapport, [](double x, double y) {
    return marbre(x, y, 41u, QColor(0, 22, 26), QColor(0, 62, 70), QColor(70, 160, 160));
  });
  p.drawImage(QRectF(0, 0, 412, 208), centre);
  // Le cadre : une bande sombre garnie de boules dorées serrées.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(20, 12, 0));
  QPainterPath bande;
  bande.addRect(QRectF(0, 0, 412, 208));
  bande.addRect(QRectF(18, 18, 376, 172));
  p.drawPath(bande);
  const qreal r = 8.4;
  const int en_largeur = 24, en_hauteur = 12;
  for (int i = 0; i < en_largeur; ++i) {
    const qreal x = r + 0.5 + i * (412 - 2 * r - 1) / (en_largeur - 1);
    boule_doree(p, QPointF(x, r + 0.5), r);
    boule_doree(p, QPointF(x, 208 - r - 0.5), r);
  }
  for (int j = 1; j < en_hauteur - 1; ++j) {
    const qreal y = r + 0.5 + j * (208 - 2 * r - 1) / (en_hauteur - 1);
    boule_doree(p, QPointF(r + 0.5, y), r);
    boule_doree(p, QPointF(412 - r - 0.5, y), r);
  }
  // L'ombre du cadre sur le marbre, et la petite lueur.
  QLinearGradient ombre(0, 18, 0, 30);
  ombre.setColorAt(0, QColor(0, 0, 0, 140));
  ombre.setColorAt(1, QColor(0, 0, 0, 0));
  p.fillRect(QRectF(18, 18, 376, 12), ombre);
  lueur(p, QPointF(70, 52), 30, QColor(150, 255, 240), 22);
}

void a_propos(QPainter& p, qreal rapport) {
  const QImage fond = texture(300, 260, rapport, [](double x, double y) {
    return marbre(x, y, 73u, QColor(45, 12, 4), QColor(115, 42, 18), QColor(200, 110, 60));
  });
  p.drawImage(QRectF(0, 0, 300, 260), fond);
  lueur(p, QPointF(150, 140), 120, QColor(255, 200, 140), 110);

  // VELTOR en capitales de métal gris, en haut à gauche.
  QFont f("Liberation Sans");
  f.setPixelSize(46);
  f.setBold(true);
  f.setLetterSpacing(QFont::AbsoluteSpacing, 1);
  const QPainterPath mot = texte_en_chemin("VELTOR", f, QRectF(14, 12, 0, 52), Qt::AlignLeft);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, 160));
  p.drawPath(mot.translated(3, 3));
  QLinearGradient metal(0, 14, 0, 62);
  metal.setColorAt(0, QColor(250, 250, 252));
  metal.setColorAt(0.42, QColor(160, 162, 168));
  metal.setColorAt(0.5, QColor(85, 87, 92));
  metal.setColorAt(0.62, QColor(190, 192, 198));
  metal.setColorAt(1, QColor(110, 112, 118));
  p.setBrush(metal);
  p.setPen(QPen(QColor(40, 40, 45), 1));
  p.drawPath(mot);
  p.setPen(QPen(QColor(255, 255, 255, 150), 0.6));
  p.setBrush(Qt::NoBrush);
  p.drawPath(mot.translated(-0.6, -0.6));
}

void icone(QPainter& p, int cote, bool lisse) {
  p.save();
  p.scale(cote / 32.0, cote / 32.0);
  // Trois rangées de pièces, deux pareilles côte à côte en bas.
  const QColor couleurs[9] = {QColor(251, 251, 0), QColor(251, 251, 251), QColor(0, 251, 251),
                              QColor(0, 251, 0),   QColor(251, 0, 251),   QColor(0, 0, 251),
                              QColor(251, 0, 0),   QColor(251, 0, 0),     QColor(0, 251, 0)};
  if (lisse) {
    // La porte de panier, bordeaux, en relief : un biseau clair en haut et à gauche, sombre
    // en bas et à droite, et le panier noir creusé dedans. L'icône vectorielle du bureau,
    // icones/veltor95.svg, reprend ce dessin trait pour trait : l'un ne change pas sans l'autre.
    QLinearGradient bois(0, 0, 32, 32);
    bois.setColorAt(0, QColor(170, 20, 24));
    bois.setColorAt(1, QColor(100, 0, 6));
    p.fillRect(QRectF(0, 0, 32, 32), bois);
    auto biseau = [&](qreal exterieur, qreal interieur, QColor clair, QColor sombre) {
      p.setPen(Qt::NoPen);
      p.setBrush(clair);
      p.drawPolygon(
          QPolygonF({QPointF(exterieur, exterieur), QPointF(32 - exterieur, exterieur),
                     QPointF(32 - interieur, interieur), QPointF(interieur, interieur),
                     QPointF(interieur, 32 - interieur), QPointF(exterieur, 32 - exterieur)}));
      p.setBrush(sombre);
      p.drawPolygon(
          QPolygonF({QPointF(32 - exterieur, 32 - exterieur), QPointF(exterieur, 32 - exterieur),
                     QPointF(interieur, 32 - interieur), QPointF(32 - interieur, 32 - interieur),
                     QPointF(32 - interieur, interieur), QPointF(32 - exterieur, exterieur)}));
    };
    biseau(0, 0.8, QColor(228, 70, 62), QColor(52, 0, 2));
    biseau(2.4, 3, QColor(58, 0, 4), QColor(205, 52, 48));
    p.fillRect(QRectF(3, 3, 26, 26), Qt::black);
    // Les pièces, celles du jeu, chacune dans une case de 8.
    for (int i = 0; i < 9; ++i) {
      p.save();
      p.translate(4.1 + 8 * (i % 3), 4.1 + 8 * (i / 3));
      p.scale(7.8 / 28, 7.8 / 28);
      boule(p, couleurs[i]);
      p.restore();
    }
    p.restore();
    return;
  }
  // En 16 couleurs : la porte bordeaux et son biseau d'un pixel, le panier noir ; chaque boule
  // faite de deux aplats, sa teinte sombre au bord, la vive décalée vers la lumière, et un
  // point blanc.
  p.fillRect(QRectF(0, 0, 32, 32), QColor(128, 0, 0));
  p.fillRect(QRectF(0, 0, 32, 1), QColor(255, 0, 0));
  p.fillRect(QRectF(0, 0, 1, 32), QColor(255, 0, 0));
  p.fillRect(QRectF(0, 31, 32, 1), Qt::black);
  p.fillRect(QRectF(31, 0, 1, 32), Qt::black);
  p.fillRect(QRectF(3, 3, 26, 26), Qt::black);
  // À un pixel par point, un disque tracé sans lissage sort carré : la boule y est posée pixel
  // par pixel, la lumière en haut à gauche.
  const bool au_pixel_pres = p.deviceTransform().m11() < 1.5;
  static const char* const boule_au_pixel[7] = {"..vvd..", ".vvvvd.", "vvwvvvd", "vvvvvvd",
                                                "dvvvvdd", ".dvvdd.", "..ddd.."};
  for (int i = 0; i < 9; ++i) {
    const QPointF centre(7.5 + 8 * (i % 3), 7.5 + 8 * (i / 3));
    const QColor c = couleurs[i];
    const QColor vive = c == QColor(251, 251, 251)
                            ? QColor(255, 255, 255)
                            : QColor(c.red() ? 255 : 0, c.green() ? 255 : 0, c.blue() ? 255 : 0);
    const QColor sombre = c == QColor(251, 251, 251) ? QColor(128, 128, 128) : vive.darker(200);
    if (au_pixel_pres) {
      for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 7; ++x) {
          const char teinte = boule_au_pixel[y][x];
          if (teinte == '.') continue;
          p.fillRect(QRectF(centre.x() - 3.5 + x, centre.y() - 3.5 + y, 1, 1),
                     teinte == 'd'   ? sombre
                     : teinte == 'v' ? vive
                                     : QColor(Qt::white));
        }
      continue;
    }
    p.setPen(Qt::NoPen);
    p.setBrush(sombre);
    p.drawEllipse(centre, 3.5, 3.5);
    p.setBrush(vive);
    p.drawEllipse(centre - QPointF(0.5, 0.5), 2.6, 2.6);
    p.setBrush(Qt::white);
    p.drawEllipse(centre - QPointF(1, 1), 0.6, 0.6);
  }
  p.restore();
}

}  // namespace veltor::ressources::dessins
