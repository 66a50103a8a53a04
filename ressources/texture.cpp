/*
 * Produces deterministic smoothed noise and cellular patterns from a hash of integer lattice
 * points, and renders textures by sampling a colour function at pixel centres. hasard maps a point
 * and seed to [0, 1]; bruit interpolates it across each unit cell; bruit_fractal sums octaves of
 * it; cellule_de keeps the nearest jittered point among nine cells.
 */
#include "ressources/texture.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace veltor::ressources {

namespace {

double hasard(int x, int y, unsigned graine) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                    static_cast<std::uint32_t>(y) * 668265263u + graine * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  // Keeps the low 24 bits, so the result spans 0 to 1 inclusive in steps of 1/16777215.
  return static_cast<double>(h & 0xffffffu) / static_cast<double>(0xffffffu);
}

// Zero slope at 0 and 1 makes values join smoothly across cell edges; lisse(0.5) is 0.5.
double lisse(double t) { return t * t * (3.0 - 2.0 * t); }

}  // namespace

double bruit(double x, double y, unsigned graine) {
  const double fx = std::floor(x), fy = std::floor(y);
  const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
  const double tx = lisse(x - fx), ty = lisse(y - fy);
  const double haut = hasard(ix, iy, graine) * (1 - tx) + hasard(ix + 1, iy, graine) * tx;
  const double bas = hasard(ix, iy + 1, graine) * (1 - tx) + hasard(ix + 1, iy + 1, graine) * tx;
  return haut * (1 - ty) + bas * ty;
}

double bruit_fractal(double x, double y, unsigned graine, int octaves) {
  double somme = 0, poids = 1, total = 0, frequence = 1;
  for (int i = 0; i < octaves; ++i) {
    // Each octave halves the weight, doubles the frequency and shifts the seed by 17; dividing by
    // the weight total keeps the result in [0, 1], three octaves dividing by 1.75.
    somme += poids * bruit(x * frequence, y * frequence, graine + 17u * static_cast<unsigned>(i));
    total += poids;
    poids *= 0.5;
    frequence *= 2.0;
  }
  return somme / total;
}

cellule cellule_de(double x, double y, double pas, unsigned graine) {
  const double cx = x / pas, cy = y / pas;
  const int ix = static_cast<int>(std::floor(cx)), iy = static_cast<int>(std::floor(cy));
  double premiere = std::numeric_limits<double>::max(), seconde = premiere;
  int pi = ix, pj = iy;
  // Le point le plus proche est dans la case de (x, y) ou l'une de ses huit voisines.
  for (int j = iy - 1; j <= iy + 1; ++j)
    for (int i = ix - 1; i <= ix + 1; ++i) {
      const double gx = i + hasard(i, j, graine), gy = j + hasard(i, j, graine + 1u);
      const double d = std::hypot(cx - gx, cy - gy);
      if (d < premiere) {
        // A closer point pushes the previous nearest down to second place.
        seconde = premiere, premiere = d, pi = i, pj = j;
      } else if (d < seconde) {
        seconde = d;
      }
    }
  // The border distance is half the gap between the two nearest points, scaled from cell units
  // back to logical pixels.
  return {hasard(pi, pj, graine + 2u), hasard(pi, pj, graine + 3u), hasard(pi, pj, graine + 4u),
          (seconde - premiere) * pas / 2};
}

QImage texture(int largeur, int hauteur, qreal rapport,
               const std::function<QColor(double, double)>& couleur) {
  const int l = static_cast<int>(std::lround(largeur * rapport));
  const int h = static_cast<int>(std::lround(hauteur * rapport));
  QImage image(l, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y) {
    auto* ligne = reinterpret_cast<QRgb*>(image.scanLine(y));
    // Coordinates are logical, so rapport 2 samples twice as many points per axis over the same
    // area.
    for (int x = 0; x < l; ++x) ligne[x] = couleur((x + 0.5) / rapport, (y + 0.5) / rapport).rgb();
  }
  image.setDevicePixelRatio(rapport);
  return image;
}

}  // namespace veltor::ressources
