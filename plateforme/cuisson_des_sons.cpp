// Les sons que le jeu livre, cuits pour la construction :
//
//   veltor95-cuire-sons SORTIE SON...
//
// Chaque fichier est décodé par decoder_octets, le décodeur même du module (libsndfile), sur
// ses octets tels que le jeu les lira ; son empreinte et son son décodé vont dans SORTIE, que
// le jeu compile et relit (plateforme/sons_cuits). Un fichier que le décodeur refuse arrête
// la cuisson : le jeu ne livre pas un son qu'il ne saurait pas jouer.
#include <QFile>
#include <QSaveFile>
#include <cstdio>
#include <string_view>
#include <variant>
#include <vector>

#include "plateforme/decodage_son.h"
#include "plateforme/sons_cuits.h"

namespace sons_cuits = veltor::plateforme::sons_cuits;

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage : veltor95-cuire-sons SORTIE SON...\n");
    return 2;
  }
  std::vector<sons_cuits::son_cuit> sons;
  for (int k = 2; k < argc; ++k) {
    QFile fichier(QFile::decodeName(argv[k]));
    if (!fichier.open(QIODevice::ReadOnly)) {
      std::fprintf(stderr, "veltor95-cuire-sons : impossible de lire %s\n", argv[k]);
      return 1;
    }
    const QByteArray octets = fichier.readAll();
    const std::string_view vue(octets.constData(), std::size_t(octets.size()));
    auto decode = veltor::plateforme::decoder_octets(vue);
    if (const auto* erreur = std::get_if<std::string>(&decode)) {
      std::fprintf(stderr, "veltor95-cuire-sons : %s : %s\n", argv[k], erreur->c_str());
      return 1;
    }
    sons.push_back({sons_cuits::empreinte(vue), std::get<veltor::plateforme::son_decode>(decode)});
  }
  QSaveFile sortie(QFile::decodeName(argv[1]));
  if (!sortie.open(QIODevice::WriteOnly) || sortie.write(sons_cuits::ecrire(sons)) < 0 ||
      !sortie.commit()) {
    std::fprintf(stderr, "veltor95-cuire-sons : impossible d'écrire %s\n", argv[1]);
    return 1;
  }
  return 0;
}
