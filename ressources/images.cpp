#include "ressources/images.h"

#include <fcntl.h>
#include <link.h>
#include <lz4.h>
#include <lz4hc.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QDataStream>
#include <QHash>
#include <QIODevice>
#include <QImage>
#include <QPainter>
#include <QResource>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "ressources/dessins.h"
#include "ressources/pages_en_place.h"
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

const QByteArray signature_des_images_cuites = QByteArrayLiteral("VELTOR95 images cuites 5");

// Une image cuite : ses pixels tels que l'écran les tient (le format que QPixmap::fromImage
// donne à l'image dessinée), compressés par LZ4 (en haute compression à la construction). LZ4
// les rend plus de dix fois plus vite que zlib et cinq fois plus vite que zstd (le fond de
// pierre, peu compressible, est sur le chemin du premier dessin), et son décompresseur tient
// en quelques pages de code, où zstd en touchait 250 Kio. Les décompresser rend l'image sans
// conversion ni lecteur d'images.
//
// Les pixels sont compressés par bandes de rangees_par_bande points logiques de haut (moins
// pour la dernière), chacune à part, précédée de sa taille compressée (4 octets, petit-boutiste)
// : une partie de l'image se lit sans décompresser le reste. Le fond de pierre est ainsi peint
// bande par bande, sans jamais être tenu entier en mémoire (peindre_image_cuite).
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

// Huit rangées logiques : au rapport 2, une bande du fond tient 64 Kio décompressée, sous le
// seuil où malloc prend ses blocs au noyau.
constexpr int rangees_par_bande = 8;
constexpr qsizetype octets_de_taille = sizeof(quint32);

// Le fichier du programme (ou de la bibliothèque) qui porte une adresse de ses données en
// lecture seule, ouvert une fois et lu par pread : ce qu'il donne est ce que la projection
// montrerait à cette adresse, sans que rien ne soit projeté.
class fichier_du_programme {
 public:
  static std::optional<fichier_du_programme> de(const void* adresse) {
#ifdef __linux__
    struct recherche {
      std::uintptr_t adresse;
      std::optional<fichier_du_programme> trouve;
    } r{reinterpret_cast<std::uintptr_t>(adresse), std::nullopt};
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* donnees) {
          auto& r = *static_cast<recherche*>(donnees);
          for (int k = 0; k < info->dlpi_phnum; ++k) {
            const ElfW(Phdr)& segment = info->dlpi_phdr[k];
            const std::uintptr_t debut = info->dlpi_addr + segment.p_vaddr;
            if (segment.p_type != PT_LOAD || r.adresse < debut ||
                r.adresse >= debut + segment.p_filesz)
              continue;
            // Le programme lui-même n'a pas de nom ici : /proc/self/exe est son fichier, même
            // remplacé depuis le lancement.
            const char* chemin = info->dlpi_name != nullptr && info->dlpi_name[0] != '\0'
                                     ? info->dlpi_name
                                     : "/proc/self/exe";
            const int fd = open(chemin, O_RDONLY | O_CLOEXEC);
            if (fd >= 0)
              r.trouve.emplace(fichier_du_programme(
                  fd, static_cast<qint64>(r.adresse - debut + segment.p_offset)));
            return 1;
          }
          return 0;
        },
        &r);
    return std::move(r.trouve);
#else
    Q_UNUSED(adresse);
    return std::nullopt;
#endif
  }

  fichier_du_programme(fichier_du_programme&& autre) noexcept
      : fd_(std::exchange(autre.fd_, -1)), decalage_(autre.decalage_) {}
  fichier_du_programme& operator=(fichier_du_programme&&) = delete;
  ~fichier_du_programme() {
    if (fd_ >= 0) close(fd_);
  }

  // Les n octets qui sont `position` octets après l'adresse donnée à de().
  bool lire(qint64 position, qsizetype n, char* tampon) const {
    qsizetype lus = 0;
    while (lus < n) {
      const ssize_t k = pread(fd_, tampon + lus, static_cast<std::size_t>(n - lus),
                              static_cast<off_t>(decalage_ + position + lus));
      if (k < 0 && errno == EINTR) continue;
      if (k <= 0) return false;
      lus += k;
    }
    return true;
  }

 private:
  fichier_du_programme(int fd, qint64 decalage) : fd_(fd), decalage_(decalage) {}
  int fd_;
  qint64 decalage_;
};

// Les images cuites, toutes dans une seule ressource compilée dans le programme (voir
// veltor95-planche --cuire) : un sommaire, puis les images compressées bout à bout. Chaque
// image n'est décompressée qu'à la première demande ; la ressource n'est pas compressée par
// Qt, elle est lue en place.
class images_cuites {
 public:
  images_cuites() {
    const QString chemin = QStringLiteral(":/veltor95/images_cuites.bin");
    donnees_ = ressource_en_place(chemin);
    en_place_ = !donnees_.isEmpty();
    // Compressée par Qt (une construction qui l'aurait voulu), elle est décompressée une fois.
    if (!en_place_) donnees_ = QResource(chemin).uncompressedData();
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
    const place_cuite* place = trouver(nom, rapport);
    if (place == nullptr) return QImage();
    QImage i(place->largeur, place->hauteur, static_cast<QImage::Format>(place->format));
    if (i.isNull()) return QImage();
    // Décompressée droit dans l'image, bande après bande : ni tampon intermédiaire ni copie.
    const bool lue =
        parcourir(*place, rapport, 0, place->hauteur,
                  [&](int rangee, int rangees, const char* bande, int taille) {
                    const int attendue = static_cast<int>(i.bytesPerLine()) * rangees;
                    return LZ4_decompress_safe(bande, reinterpret_cast<char*>(i.scanLine(rangee)),
                                               taille, attendue) == attendue;
                  });
    rendre_les_pages();
    if (!lue) return QImage();
    i.setDevicePixelRatio(rapport);
    return i;
  }

  // Peint les rangées de l'image cuite qui croisent `zone` (en points logiques), chacune à sa
  // place logique, en ne décompressant que leurs bandes, l'une après l'autre, dans un même
  // petit tampon.
  bool peindre(QPainter& p, const QString& nom, int rapport, const QRect& zone) const {
    const place_cuite* place = trouver(nom, rapport);
    if (place == nullptr) return false;
    const QRect bornes = QRect(0, 0, place->largeur / rapport, place->hauteur / rapport) & zone;
    if (bornes.isEmpty()) return true;
    const auto format = static_cast<QImage::Format>(place->format);
    QImage bande(place->largeur, rangees_par_bande * rapport, format);
    if (bande.isNull()) return false;
    bande.setDevicePixelRatio(rapport);
    const bool peinte = parcourir(
        *place, rapport, bornes.top() * rapport, (bornes.bottom() + 1) * rapport,
        [&](int rangee, int rangees, const char* compressee, int taille) {
          const int attendue = static_cast<int>(bande.bytesPerLine()) * rangees;
          if (LZ4_decompress_safe(compressee, reinterpret_cast<char*>(bande.bits()), taille,
                                  attendue) != attendue)
            return false;
          // La bande en points logiques, rognée aux colonnes et aux rangées de la zone.
          const QRect de_la_bande(0, rangee / rapport, place->largeur / rapport, rangees / rapport);
          const QRect a_peindre = de_la_bande & bornes;
          p.drawImage(
              a_peindre.topLeft(), bande,
              QRect(a_peindre.left() * rapport, (a_peindre.top() - de_la_bande.top()) * rapport,
                    a_peindre.width() * rapport, a_peindre.height() * rapport));
          return true;
        },
        true);
    return peinte;
  }

  // Vrai quand l'image cuite n'a pas de transparence ; faux aussi si elle manque.
  bool opaque(const QString& nom, int rapport) const {
    const place_cuite* place = trouver(nom, rapport);
    return place != nullptr &&
           QImage::toPixelFormat(static_cast<QImage::Format>(place->format)).alphaUsage() ==
               QPixelFormat::IgnoresAlpha;
  }

 private:
  // Les images cuites sont lues dans le programme même : une fois l'image décompressée, le
  // jeu rend les pages lues (ressources/pages_en_place). Sans cela, la ressource (quatre
  // mégaoctets) finirait en bonne partie comptée dans la mémoire du jeu.
  // `jusqu_a` borne ce qui est rendu : les pages de la ressource jusqu'à lui (et la fenêtre
  // de 64 Kio que le noyau a pu mettre en place avec elles) ; par défaut, toute la ressource.
  void rendre_les_pages(const char* jusqu_a = nullptr) const {
    if (!en_place_) return;
    constexpr std::uintptr_t voisinage = 64 * 1024;
    const auto debut = reinterpret_cast<std::uintptr_t>(donnees_.constData());
    auto taille = static_cast<std::uintptr_t>(donnees_.size());
    if (jusqu_a != nullptr) {
      const std::uintptr_t fin =
          (reinterpret_cast<std::uintptr_t>(jusqu_a) + voisinage - 1) / voisinage * voisinage;
      taille = std::min(taille, fin - debut);
    }
    ressources::rendre_les_pages(donnees_.constData(), taille);
  }

  const place_cuite* trouver(const QString& nom, int rapport) const {
    const auto place = sommaire_.constFind({nom, static_cast<quint8>(rapport)});
    if (place == sommaire_.constEnd() || qint64{place->debut} + place->taille > donnees_.size())
      return nullptr;
    return &*place;
  }

  // Appelle faire(rangée, rangées, octets compressés, leur taille) pour chaque bande de
  // l'image qui croise les rangées physiques [de, a[, dans l'ordre ; faux si une bande sort
  // de la place de l'image, ne se lit pas, ou si faire échoue.
  //
  // Lus dans la projection du programme, les octets y font entrer les pages du cache des
  // fichiers, et le noyau en met en place des blocs entiers (jusqu'à un mégaoctet) : rendues
  // après chaque bande, elles ne restent pas, mais elles ont compté un instant. Pour peindre,
  // quand tout le reste de la fenêtre est déjà en mémoire, les bandes sont donc lues dans le
  // fichier du programme (par_le_fichier), dans un petit tampon, sans rien projeter.
  template <typename F>
  bool parcourir(const place_cuite& place, int rapport, int de, int a, F&& faire,
                 bool par_le_fichier = false) const {
    const fichier_du_programme* fichier = par_le_fichier ? le_fichier() : nullptr;
    std::vector<char> tampon;
    const auto octets = [&](qint64 position, qsizetype n) -> const char* {
      if (fichier == nullptr) return donnees_.constData() + position;
      tampon.resize(static_cast<std::size_t>(n));
      return fichier->lire(position, n, tampon.data()) ? tampon.data() : nullptr;
    };
    const int hauteur_de_bande = rangees_par_bande * rapport;
    qint64 position = place.debut;
    const qint64 fin = qint64{place.debut} + place.taille;
    for (int rangee = 0; rangee < place.hauteur && rangee < a; rangee += hauteur_de_bande) {
      const char* entete =
          fin - position >= octets_de_taille ? octets(position, octets_de_taille) : nullptr;
      if (entete == nullptr) return false;
      const auto taille = qFromLittleEndian<quint32>(entete);
      position += octets_de_taille;
      if (taille > fin - position) return false;
      const int rangees = std::min(hauteur_de_bande, place.hauteur - rangee);
      if (rangee + rangees > de) {
        const char* bande = octets(position, taille);
        if (bande == nullptr || !faire(rangee, rangees, bande, static_cast<int>(taille)))
          return false;
      }
      position += taille;
      // Les pages de la bande lue sont rendues aussitôt : une image de plusieurs centaines de
      // Kio ne passe pas tout entière en mémoire, même un instant.
      if (fichier == nullptr) rendre_les_pages(donnees_.constData() + position);
    }
    return true;
  }

  // Le fichier d'où vient la ressource, quand elle est lue en place, ou nul.
  const fichier_du_programme* le_fichier() const {
    if (!en_place_) return nullptr;
    static const std::optional<fichier_du_programme> fichier =
        fichier_du_programme::de(donnees_.constData());
    return fichier ? &*fichier : nullptr;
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

bool peindre_image_cuite(QPainter& p, const QString& nom, qreal rapport, const QRect& zone) {
  const int r = rapport_cuit(rapport);
  return r != 0 && les_images_cuites().peindre(p, nom, r, zone);
}

bool image_cuite_opaque(const QString& nom, qreal rapport) {
  const int r = rapport_cuit(rapport);
  return r != 0 && les_images_cuites().opaque(nom, r);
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
      QByteArray pixels;
      for (int rangee = 0; rangee < i.height(); rangee += rangees_par_bande * r) {
        const int rangees = std::min(rangees_par_bande * r, i.height() - rangee);
        const int brute = static_cast<int>(i.bytesPerLine()) * rangees;
        QByteArray bande(octets_de_taille + LZ4_compressBound(brute), Qt::Uninitialized);
        const int taille = LZ4_compress_HC(
            reinterpret_cast<const char*>(i.constScanLine(rangee)), bande.data() + octets_de_taille,
            brute, static_cast<int>(bande.size() - octets_de_taille), LZ4HC_CLEVEL_MAX);
        if (taille <= 0) return QByteArray();
        qToLittleEndian<quint32>(static_cast<quint32>(taille), bande.data());
        bande.truncate(octets_de_taille + taille);
        pixels += bande;
      }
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
