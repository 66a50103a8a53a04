#include "plateforme/image_au_rapport.h"

#include <QHash>
#include <QString>

#include "ressources/images.h"

namespace veltor::plateforme {

namespace {

// Le nom de l'image du jeu qu'est `image` (vide si aucune) : les images du jeu sont gardées
// en cache par nom et rapport, une copie garde la clé de cache de son original.
QString nom_de(const QPixmap& image) {
  static QHash<qint64, QString> noms_connus;
  const auto connu = noms_connus.constFind(image.cacheKey());
  if (connu != noms_connus.constEnd()) return *connu;
  QString trouve;
  for (const QString& nom : ressources::noms()) {
    if (ressources::image(nom, image.devicePixelRatio()).cacheKey() == image.cacheKey()) {
      trouve = nom;
      break;
    }
  }
  noms_connus.insert(image.cacheKey(), trouve);
  return trouve;
}

}  // namespace

QPixmap image_au_rapport(const QPixmap& image, qreal rapport) {
  if (image.isNull() || rapport <= 0 || qFuzzyCompare(image.devicePixelRatio(), rapport))
    return image;
  const QString nom = nom_de(image);
  if (nom.isEmpty()) return image;
  return ressources::image(nom, rapport);
}

}  // namespace veltor::plateforme
