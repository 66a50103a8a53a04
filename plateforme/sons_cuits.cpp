#include "plateforme/sons_cuits.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QIODevice>
#include <QtEndian>

#include "ressources/pages_en_place.h"

namespace veltor::plateforme::sons_cuits {

namespace {

const QByteArray signature = QByteArrayLiteral("VELTOR95 sons cuits 1");

// BLAKE2b sur 256 bits : une empreinte sûre (une autre suite d'octets qui donne la même n'est
// pas à portée), et de celles que Qt 6.4 offre la moins chère à calculer sur une machine
// 64 bits. Qt les calcule toutes en logiciel ; BLAKE2b, fait de mots de 64 bits, y va deux à
// trois fois plus vite que SHA-256 ou SHA-3. MD5 et SHA-1, plus rapides, ne sont plus sûres.
constexpr QCryptographicHash::Algorithm algorithme = QCryptographicHash::Blake2b_256;

// Un son cuit tel que la ressource le tient : ses échantillons restent dans le programme
// jusqu'à ce qu'un fichier aux mêmes octets les demande.
struct son_en_place {
  QByteArray empreinte;
  int canaux = 1;
  int frequence = 0;
  long long trames = 0;
  const char* echantillons = nullptr;  // PCM 16 bits petit-boutiste, entrelacé
};

// Le fichier : la signature, le nombre de sons, puis pour chacun son empreinte, ses canaux, sa
// fréquence, ses trames, et ses échantillons bout à bout.
std::vector<son_en_place> lire(const QByteArray& octets) {
  QDataStream flux(octets);
  flux.setVersion(QDataStream::Qt_6_0);
  QByteArray lue;
  quint32 nombre = 0;
  flux >> lue >> nombre;
  if (lue != signature) return {};
  std::vector<son_en_place> sons;
  for (quint32 k = 0; k < nombre; ++k) {
    son_en_place s;
    qint32 canaux = 0, frequence = 0;
    qint64 trames = 0;
    flux >> s.empreinte >> canaux >> frequence >> trames;
    if (flux.status() != QDataStream::Ok || canaux < 1 || canaux > canaux_au_plus ||
        frequence < frequence_au_moins || frequence > frequence_au_plus || trames < 0)
      return {};
    const qint64 taille = trames * canaux * qint64(sizeof(std::int16_t));
    const qint64 debut = flux.device()->pos();
    if (taille > octets.size() - debut || flux.skipRawData(int(taille)) != int(taille)) return {};
    s.canaux = canaux;
    s.frequence = frequence;
    s.trames = trames;
    s.echantillons = octets.constData() + debut;
    sons.push_back(std::move(s));
  }
  return sons;
}

// La ressource des sons cuits, dans le programme (vide si elle manque ou si Qt l'a compressée).
const QByteArray& la_ressource() {
  static const QByteArray octets =
      ressources::ressource_en_place(QStringLiteral(":/veltor95/sons_cuits.bin"));
  return octets;
}

// Les sons cuits du programme, lus en place dans la ressource (non compressée) à la première
// demande.
const std::vector<son_en_place>& les_sons_cuits() {
  static const std::vector<son_en_place> sons = lire(la_ressource());
  return sons;
}

}  // namespace

QByteArray empreinte(std::string_view octets) {
  return QCryptographicHash::hash(QByteArrayView(octets.data(), qsizetype(octets.size())),
                                  algorithme);
}

QByteArray ecrire(const std::vector<son_cuit>& sons) {
  QByteArray octets;
  QDataStream flux(&octets, QIODevice::WriteOnly);
  flux.setVersion(QDataStream::Qt_6_0);
  flux << signature << quint32(sons.size());
  for (const son_cuit& s : sons) {
    flux << s.empreinte << qint32(s.son.canaux) << qint32(s.son.frequence) << qint64(s.son.trames);
    std::vector<std::int16_t> petit_boutiste(s.son.echantillons.size());
    qToLittleEndian<std::int16_t>(s.son.echantillons.data(), qsizetype(petit_boutiste.size()),
                                  petit_boutiste.data());
    flux.writeRawData(reinterpret_cast<const char*>(petit_boutiste.data()),
                      int(petit_boutiste.size() * sizeof(std::int16_t)));
  }
  return octets;
}

std::optional<son_decode> chercher(std::string_view octets) {
  const std::vector<son_en_place>& sons = les_sons_cuits();
  if (sons.empty()) return std::nullopt;
  const QByteArray e = empreinte(octets);
  for (const son_en_place& s : sons) {
    if (s.empreinte != e) continue;
    son_decode son;
    son.canaux = s.canaux;
    son.frequence = s.frequence;
    son.trames = s.trames;
    son.echantillons.resize(std::size_t(s.trames) * std::size_t(s.canaux));
    qFromLittleEndian<std::int16_t>(s.echantillons, qsizetype(son.echantillons.size()),
                                    son.echantillons.data());
    // Recopiés, les échantillons n'ont plus à occuper la mémoire du jeu dans le programme.
    ressources::rendre_les_pages(s.echantillons, son.echantillons.size() * sizeof(std::int16_t));
    return son;
  }
  return std::nullopt;
}

}  // namespace veltor::plateforme::sons_cuits
