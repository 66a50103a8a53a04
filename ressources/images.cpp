#include "ressources/images.h"

#include <lz4.h>
#include <lz4hc.h>
#include <sys/mman.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QDataStream>
#include <QHash>
#include <QIODevice>
#include <QImage>
#include <QPainter>
#include <QResource>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "ressources/dessins.h"
#include "ressources/palettes.h"

namespace veltor::ressources {

namespace {

using fonction_de_dessin = std::function<void(QPainter&, qreal)>;

struct description_image {
  QString nom;
  QSize taille;
  profondeur prof = profondeur::vraies_couleurs;
  // La couleur du fond, posée là où rien n'est dessiné : pour les glyphes, celle que le
  // bouton rend transparente. Sans fond, le non-dessiné reste transparent.
  std::optional<QColor> fond;
  fonction_de_dessin dessiner;
};

const QColor argent(192, 192, 192);
const QColor olive(128, 128, 0);
const QColor rouge(255, 0, 0);

// Les couleurs des pièces 1 à 15 : le corps des boules, le remplissage des carrés.
// Deux tables de cinq couleurs par ligne, gardées telles quelles.
// clang-format off
constexpr std::array<std::array<int, 3>, 15> corps_des_boules = {{
    {0, 0, 251},     {0, 251, 0},     {0, 251, 251},   {251, 0, 0},     {251, 0, 251},
    {251, 251, 0},   {251, 251, 251}, {0, 208, 255},   {251, 189, 63},  {251, 189, 189},
    {189, 189, 63},  {126, 126, 189}, {189, 189, 251}, {189, 126, 126}, {251, 126, 0},
}};
constexpr std::array<std::array<int, 3>, 15> remplissage_des_carres = {{
    {192, 192, 192}, {128, 0, 0},     {0, 128, 0},     {128, 128, 0},   {0, 0, 128},
    {128, 0, 128},   {0, 128, 128},   {128, 128, 128}, {255, 0, 0},     {0, 255, 0},
    {255, 255, 0},   {0, 0, 255},     {255, 0, 255},   {0, 255, 255},   {255, 255, 255},
}};
// clang-format on

QColor en_couleur(const std::array<int, 3>& c) { return QColor(c[0], c[1], c[2]); }

// Adapte une fonction de dessin qui n'a pas besoin du rapport.
template <typename F>
fonction_de_dessin simple(F f) {
  return [f](QPainter& p, qreal) { f(p); };
}

std::vector<description_image> construire_table() {
  using namespace dessins;
  std::vector<description_image> t;
  const QSize case_(28, 28), glyphe(32, 32), petite_disquette(22, 22);
  auto rien = [](QPainter&, qreal) {};

  t.push_back({"image0", case_, profondeur::vraies_couleurs, {}, rien});
  for (int v = 1; v <= 15; ++v) {
    const QColor c = en_couleur(corps_des_boules[v - 1]);
    t.push_back({QString("image%1").arg(v),
                 case_,
                 profondeur::vraies_couleurs,
                 {},
                 simple([c](QPainter& p) { boule(p, c); })});
  }
  t.push_back({"Image0a", case_, profondeur::couleurs_16, {}, rien});
  for (int v = 1; v <= 15; ++v) {
    const QColor c = en_couleur(remplissage_des_carres[v - 1]);
    t.push_back(
        {QString("image%1a").arg(v), case_, profondeur::couleurs_16, {}, simple([c](QPainter& p) {
           carre(p, c);
         })});
  }
  t.push_back({"Image16", QSize(500, 280), profondeur::vraies_couleurs, {}, fond_de_pierre});

  auto disquette_jaune =
      simple([](QPainter& p) { disquette(p, QColor(255, 255, 0), QColor(153, 153, 0)); });
  auto disquette_verte =
      simple([](QPainter& p) { disquette(p, QColor(0, 204, 0), QColor(0, 102, 0)); });
  const auto c256 = profondeur::couleurs_256;
  t.push_back({"speed_bouton_ouvrir_une_partie", petite_disquette, c256, argent, disquette_jaune});
  t.push_back(
      {"speed_bouton_sauver_la_partie_en_cours", petite_disquette, c256, argent, disquette_verte});
  t.push_back({"speed_bouton_revenir_en_arriere", glyphe, c256, argent, simple(clap)});
  t.push_back({"speed_bouton_recommencer_le_niveau_en_cours", glyphe, c256, argent, simple(poing)});
  t.push_back({"speed_bouton_aide", glyphe, c256, argent, simple(livre_ouvert)});
  t.push_back({"speed_bouton_a_propos", glyphe, c256, argent, simple(page_et_enveloppe)});
  t.push_back({"speed_bouton_vitesse_du_jeu", QSize(24, 31), profondeur::vraies_couleurs, argent,
               simple(tete_d_oiseau)});
  t.push_back({"speed_bouton_quitter", glyphe, c256, rouge, simple(colombe)});
  t.push_back(
      {"son_on", glyphe, c256, argent, simple([](QPainter& p) { haut_parleur(p, false); })});
  t.push_back(
      {"son_off", glyphe, c256, argent, simple([](QPainter& p) { haut_parleur(p, true); })});
  t.push_back({"speed_bouton_mode_graphique", glyphe, c256, argent, simple(mode_graphique)});
  t.push_back({"speed_bouton_mode_simplifie", glyphe, c256, argent, simple(mode_simplifie)});
  t.push_back(
      {"bouton_v", QSize(32, 16), profondeur::couleurs_16, olive, simple(retournement_vertical)});
  t.push_back(
      {"bouton_h", QSize(32, 16), profondeur::couleurs_16, olive, simple(retournement_horizontal)});
  t.push_back({"disquette_jaune", petite_disquette, c256, argent, disquette_jaune});
  t.push_back({"disquette_verte", petite_disquette, c256, argent, disquette_verte});
  t.push_back({"bravo", QSize(164, 100), profondeur::vraies_couleurs, {}, simple(bravo)});
  t.push_back({"fin", QSize(412, 208), profondeur::vraies_couleurs, {}, fin});
  t.push_back({"a_propos", QSize(300, 260), profondeur::vraies_couleurs, {}, a_propos});
  t.push_back({"ok", QSize(18, 18), profondeur::couleurs_16, argent, simple(coche_ok)});
  t.push_back({"fermer", QSize(18, 18), profondeur::couleurs_16, argent, simple(porte_ouverte)});
  t.push_back({"icone", glyphe, profondeur::couleurs_16, {}, simple([](QPainter& p) {
                 icone(p, 32, false);
               })});
  t.push_back(
      {"icone_grande", QSize(256, 256), profondeur::vraies_couleurs, {}, simple([](QPainter& p) {
         icone(p, 256, true);
       })});
  return t;
}

const std::vector<description_image>& table() {
  static const std::vector<description_image> t = construire_table();
  return t;
}

const description_image* chercher(const QString& nom) {
  for (const auto& d : table())
    if (d.nom == nom) return &d;
  return nullptr;
}

QImage rendre(const description_image& d, qreal rapport) {
  const QSize pixels = d.taille * rapport;
  QImage dessin(pixels, QImage::Format_ARGB32_Premultiplied);
  dessin.fill(Qt::transparent);
  {
    QPainter p(&dessin);
    // Les images à palette restent en aplats : aucun lissage qui mêlerait leurs couleurs.
    const bool lisse = d.prof == profondeur::vraies_couleurs;
    p.setRenderHint(QPainter::Antialiasing, lisse);
    p.setRenderHint(QPainter::TextAntialiasing, lisse);
    p.setRenderHint(QPainter::SmoothPixmapTransform, lisse);
    p.scale(rapport, rapport);
    d.dessiner(p, rapport);
  }
  QImage finale = reduire(dessin, d.prof, d.fond);
  finale.setDevicePixelRatio(rapport);
  return finale;
}

const QByteArray signature_des_images_cuites = QByteArrayLiteral("VELTOR95 images cuites 4");

// Une image cuite : ses pixels tels que l'écran les tient (le format que QPixmap::fromImage
// donne à l'image dessinée), compressés par LZ4 (en haute compression à la construction). LZ4
// les rend plus de dix fois plus vite que zlib et cinq fois plus vite que zstd (le fond de
// pierre, peu compressible, est sur le chemin du premier dessin), et son décompresseur tient
// en quelques pages de code, où zstd en touchait 250 Kio. Les décompresser rend l'image sans
// conversion ni lecteur d'images.
struct place_cuite {
  quint32 debut = 0, taille = 0;
  quint16 largeur = 0, hauteur = 0;
  quint8 format = 0;  // un QImage::Format
};

QDataStream& operator<<(QDataStream& flux, const place_cuite& p) {
  return flux << p.debut << p.taille << p.largeur << p.hauteur << p.format;
}
QDataStream& operator>>(QDataStream& flux, place_cuite& p) {
  return flux >> p.debut >> p.taille >> p.largeur >> p.hauteur >> p.format;
}

// Les images cuites, toutes dans une seule ressource compilée dans le programme (voir
// veltor95-planche --cuire) : un sommaire, puis les images compressées bout à bout. Chaque
// image n'est décompressée qu'à la première demande ; la ressource n'est pas compressée par
// Qt, elle est lue en place.
class images_cuites {
 public:
  images_cuites() {
    const QResource ressource(QStringLiteral(":/veltor95/images_cuites.bin"));
    if (!ressource.isValid()) return;
    if (ressource.compressionAlgorithm() == QResource::NoCompression) {
      donnees_ = QByteArray::fromRawData(reinterpret_cast<const char*>(ressource.data()),
                                         static_cast<qsizetype>(ressource.size()));
      en_place_ = true;
    } else {
      donnees_ = ressource.uncompressedData();
    }
    QDataStream flux(donnees_);
    flux.setVersion(QDataStream::Qt_6_0);
    QByteArray signature;
    quint32 nombre = 0;
    flux >> signature >> nombre;
    if (signature != signature_des_images_cuites) return;
    for (quint32 k = 0; k < nombre && flux.status() == QDataStream::Ok; ++k) {
      QString nom;
      quint8 rapport = 0;
      place_cuite place;
      flux >> nom >> rapport >> place;
      sommaire_.insert({nom, rapport}, place);
    }
    const qint64 fin_du_sommaire = flux.device()->pos();
    if (flux.status() != QDataStream::Ok) {
      sommaire_.clear();
      return;
    }
    for (auto& place : sommaire_) place.debut += static_cast<quint32>(fin_du_sommaire);
    rendre_les_pages();
  }

  bool presentes() const { return !sommaire_.isEmpty(); }

  // L'image cuite, ou une image nulle si elle manque ou ne se lit pas.
  QImage lire(const QString& nom, int rapport) const {
    const auto place = sommaire_.constFind({nom, static_cast<quint8>(rapport)});
    if (place == sommaire_.constEnd() || qint64{place->debut} + place->taille > donnees_.size())
      return QImage();
    QImage i(place->largeur, place->hauteur, static_cast<QImage::Format>(place->format));
    if (i.isNull()) return QImage();
    // Décompressée droit dans l'image : ni tampon intermédiaire ni copie.
    const int lus =
        LZ4_decompress_safe(donnees_.constData() + place->debut, reinterpret_cast<char*>(i.bits()),
                            static_cast<int>(place->taille), static_cast<int>(i.sizeInBytes()));
    rendre_les_pages();
    if (lus != i.sizeInBytes()) return QImage();
    i.setDevicePixelRatio(rapport);
    return i;
  }

 private:
  // Les images cuites sont lues dans le programme même, chacune une fois, puis gardées
  // décompressées. Le noyau laisse en place les pages lues (et bien de leurs voisines, par
  // grands blocs) : une fois l'image décompressée, le jeu rend ces pages, qui restent dans le cache
  // des fichiers du système, d'où une autre lecture les reprendrait. Sans cela, la ressource
  // (trois mégaoctets) finirait en bonne partie comptée dans la mémoire du jeu.
  void rendre_les_pages() const {
    if (!en_place_) return;
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto debut = reinterpret_cast<std::uintptr_t>(donnees_.constData());
    const auto de = (debut + page - 1) / page * page;
    const auto a = (debut + std::uintptr_t(donnees_.size())) / page * page;
    if (a > de) madvise(reinterpret_cast<void*>(de), a - de, MADV_DONTNEED);
  }

  QByteArray donnees_;
  bool en_place_ = false;  // donnees_ est la ressource même, dans le programme
  QHash<QPair<QString, quint8>, place_cuite> sommaire_;
};

const images_cuites& les_images_cuites() {
  static const images_cuites cuites;
  return cuites;
}

// Le rapport entier qu'ont les images cuites, ou 0.
int rapport_cuit(qreal rapport) {
  for (int r : rapports_cuits())
    if (qFuzzyCompare(rapport, qreal(r))) return r;
  return 0;
}

}  // namespace

QPixmap image(const QString& nom, qreal rapport) {
  const description_image* d = chercher(nom);
  if (!d || rapport <= 0) return QPixmap();
  // Le cache est vidé quand l'application se termine : un QPixmap ne survit pas à elle.
  static QHash<QPair<QString, qreal>, QPixmap> cache;
  static const bool vidage_prevu = [] {
    qAddPostRoutine([] { cache.clear(); });
    return true;
  }();
  Q_UNUSED(vidage_prevu);
  const auto cle = qMakePair(nom, rapport);
  auto trouvee = cache.constFind(cle);
  if (trouvee != cache.constEnd()) return *trouvee;
  QPixmap rendue = image_passagere(nom, rapport);
  cache.insert(cle, rendue);
  return rendue;
}

QPixmap image_passagere(const QString& nom, qreal rapport) {
  const description_image* d = chercher(nom);
  if (!d || rapport <= 0) return QPixmap();
  QImage faite;
  if (const int r = rapport_cuit(rapport)) faite = les_images_cuites().lire(nom, r);
  if (faite.isNull()) faite = rendre(*d, rapport);
  QPixmap rendue = QPixmap::fromImage(std::move(faite));
  rendue.setDevicePixelRatio(rapport);
  return rendue;
}

QImage dessiner(const QString& nom, qreal rapport) {
  const description_image* d = chercher(nom);
  if (!d || rapport <= 0) return QImage();
  return rendre(*d, rapport);
}

QList<int> rapports_cuits() { return {1, 2}; }

bool images_cuites_presentes() { return les_images_cuites().presentes(); }

QSize taille(const QString& nom) {
  const description_image* d = chercher(nom);
  return d ? d->taille : QSize();
}

QStringList noms() {
  QStringList liste;
  for (const auto& d : table()) liste << d.nom;
  return liste;
}

QByteArray cuire_les_images() {
  struct entree {
    QString nom;
    quint8 rapport;
    place_cuite place;
    QByteArray pixels;
  };
  std::vector<entree> entrees;
  quint32 debut = 0;
  for (const int r : rapports_cuits()) {
    for (const auto& d : table()) {
      // L'image telle que le jeu la tiendra : passée par QPixmap comme dans image().
      const QImage i = QPixmap::fromImage(rendre(d, r)).toImage();
      const int brute = static_cast<int>(i.sizeInBytes());
      QByteArray pixels(LZ4_compressBound(brute), Qt::Uninitialized);
      const int taille =
          LZ4_compress_HC(reinterpret_cast<const char*>(i.constBits()), pixels.data(), brute,
                          static_cast<int>(pixels.size()), LZ4HC_CLEVEL_MAX);
      if (taille <= 0) return QByteArray();
      pixels.truncate(taille);
      const place_cuite place{debut, static_cast<quint32>(pixels.size()),
                              static_cast<quint16>(i.width()), static_cast<quint16>(i.height()),
                              static_cast<quint8>(i.format())};
      debut += place.taille;
      entrees.push_back({d.nom, static_cast<quint8>(r), place, std::move(pixels)});
    }
  }
  QByteArray ressource;
  {
    QDataStream flux(&ressource, QIODevice::WriteOnly);
    flux.setVersion(QDataStream::Qt_6_0);
    flux << signature_des_images_cuites << static_cast<quint32>(entrees.size());
    for (const entree& e : entrees) flux << e.nom << e.rapport << e.place;
  }
  for (const entree& e : entrees) ressource += e.pixels;
  return ressource;
}

}  // namespace veltor::ressources
