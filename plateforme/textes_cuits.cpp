/*
 * Stores prerendered text images keyed by control name and text, and hands them back as pixmaps.
 * ecrire writes a signature, a count, then for each entry its key, integer ratio, size, format,
 * stride, byte count and raw pixels; lire parses that same layout with Qt 6.0 streaming and
 * rejects the whole file on any inconsistency. The parsed set lives in one process-wide slot,
 * filled on first use from the embedded resource unless charger ran earlier. Pixmaps are converted
 * lazily and cached per key and ratio.
 */
#include "plateforme/textes_cuits.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QHash>
#include <QIODevice>
#include <QWidget>
#include <optional>

#include "ressources/pages_en_place.h"

namespace veltor::plateforme::textes_cuits {

namespace {

// lire refuses any file whose leading string differs from this one.
const QByteArray signature = QByteArrayLiteral("VELTOR95 textes cuits 1");

using cle_et_rapport = QPair<QString, int>;

// Les textes cuits, lus une fois ; les pixels restent dans le fichier lu jusqu'à leur
// première demande.
struct textes {
  QByteArray octets;
  QHash<cle_et_rapport, QImage> images;
  QHash<cle_et_rapport, QPixmap> montrees;
};

std::optional<textes>& les_textes() {
  static std::optional<textes> t;
  return t;
}

bool lire(const QByteArray& octets, textes& t) {
  // The bytes are kept in t so that each QImage can point into them without copying pixels;
  // t.octets must stay alive as long as the images.
  t = textes{octets, {}, {}};
  QDataStream flux(t.octets);
  flux.setVersion(QDataStream::Qt_6_0);
  QByteArray lue;
  quint32 nombre = 0;
  flux >> lue >> nombre;
  if (lue != signature) return false;
  for (quint32 k = 0; k < nombre && flux.status() == QDataStream::Ok; ++k) {
    QString cle;
    quint8 rapport = 0, format = 0;
    quint16 largeur = 0, hauteur = 0;
    quint32 pas = 0, taille = 0;
    flux >> cle >> rapport >> largeur >> hauteur >> format >> pas >> taille;
    const qint64 debut = flux.device()->pos();
    // Each entry must fit in the remaining bytes, and its size must equal stride times height: a
    // stride of 256 and a height of 20 require exactly 5120 bytes.
    if (flux.status() != QDataStream::Ok || rapport == 0 || debut + taille > t.octets.size() ||
        qint64{pas} * hauteur != taille || flux.skipRawData(int(taille)) != int(taille))
      return false;
    // L'image lit les pixels en place, dans les octets gardés.
    QImage image(reinterpret_cast<const uchar*>(t.octets.constData() + debut), largeur, hauteur,
                 qsizetype(pas), static_cast<QImage::Format>(format));
    if (image.isNull() || image.sizeInBytes() > taille) return false;
    image.setDevicePixelRatio(rapport);
    t.images.insert({cle, rapport}, image);
  }
  return flux.status() == QDataStream::Ok;
}

textes& textes_du_jeu() {
  if (!les_textes()) {
    charger(ressources::ressource_en_place(QStringLiteral(":/veltor95/textes_cuits.bin")));
  }
  return *les_textes();
}

}  // namespace

QString cle(const QWidget& controle, const QString& texte) {
  return controle.objectName() + QLatin1Char('=') + texte;
}

QByteArray ecrire(const std::vector<texte_cuit>& textes) {
  QByteArray octets;
  QDataStream flux(&octets, QIODevice::WriteOnly);
  flux.setVersion(QDataStream::Qt_6_0);
  flux << signature << quint32(textes.size());
  for (const texte_cuit& t : textes) {
    const QImage& i = t.image;
    flux << t.cle << quint8(t.rapport) << quint16(i.width()) << quint16(i.height())
         << quint8(i.format()) << quint32(i.bytesPerLine()) << quint32(i.sizeInBytes());
    flux.writeRawData(reinterpret_cast<const char*>(i.constBits()), int(i.sizeInBytes()));
  }
  return octets;
}

bool charger(const QByteArray& octets) {
  textes t;
  // Empty bytes count as success with no texts, and a parse failure also leaves the set empty.
  // Either way les_textes is filled, so the resource is never read again.
  const bool lus = octets.isEmpty() || lire(octets, t);
  if (!lus) t = textes{};
  les_textes() = std::move(t);
  return lus;
}

QPixmap image(const QString& cle, qreal rapport) {
  textes& t = textes_du_jeu();
  const int entier = qRound(rapport);
  // Only whole screen ratios can match: 2.0 looks up (cle, 2), while 1.5 returns a null pixmap.
  if (!qFuzzyCompare(rapport, qreal(entier))) return QPixmap();
  const cle_et_rapport c{cle, entier};
  if (const auto montree = t.montrees.constFind(c); montree != t.montrees.constEnd())
    return *montree;
  const auto trouvee = t.images.constFind(c);
  if (trouvee == t.images.constEnd()) return QPixmap();
  // Un QPixmap ne survit pas à l'application : ceux montrés partent avec elle.
  static const bool vidage_prevu = [] {
    qAddPostRoutine([] {
      if (les_textes()) les_textes()->montrees.clear();
    });
    return true;
  }();
  Q_UNUSED(vidage_prevu);
  QPixmap pixmap = QPixmap::fromImage(*trouvee);
  pixmap.setDevicePixelRatio(entier);
  t.montrees.insert(c, pixmap);
  return pixmap;
}

QPixmap image_du_controle(const QWidget& controle, const QString& texte) {
  const QPixmap cuite = image(cle(controle, texte), controle.devicePixelRatioF());
  // The comparison is in device-independent pixels: a 128×48 image at ratio 2 matches only a 64×24
  // control.
  if (cuite.isNull() || cuite.deviceIndependentSize().toSize() != controle.size()) return QPixmap();
  return cuite;
}

}  // namespace veltor::plateforme::textes_cuits
