// Le module du décodage des sons (decodage_son.so), seul à lier libsndfile : le jeu le charge
// le temps d'ouvrir ses sons (plateforme/decodage_son.h).
#include <QtGlobal>
#include <cstddef>
#include <string_view>

#include "plateforme/decodage_son.h"

extern "C" Q_DECL_EXPORT void veltor95_decoder_octets(const char* octets, std::size_t taille,
                                                      void* resultat) {
  *static_cast<std::variant<veltor::plateforme::son_decode, std::string>*>(resultat) =
      veltor::plateforme::decoder_octets(std::string_view(octets, taille));
}
