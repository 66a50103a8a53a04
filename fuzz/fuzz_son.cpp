// N'importe quels octets comme le contenu d'A.wav, par le décodage même du lecteur de son,
// sans sortie de son : l'examen du conteneur WAV, puis libsndfile avec les vérifications du
// lecteur (codage, canaux, fréquence, taille). Ce que chaque entrée doit tenir, en plus de
// l'absence de plantage et de rapport des sanitizers : un échec porte un texte ; un son décodé
// a un ou deux canaux, une fréquence que la sortie de son prend, et exactement trames × canaux
// échantillons, qu'on parcourt comme la sortie les lirait.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>

#include "plateforme/decodage_son.h"

namespace {

using veltor::plateforme::son_decode;

[[noreturn]] void echec(const char* quoi, int ligne) {
  std::fprintf(stderr, "fuzz_son:%d : %s\n", ligne, quoi);
  std::abort();
}
#define EXIGER(condition)                          \
  do {                                             \
    if (!(condition)) echec(#condition, __LINE__); \
  } while (0)

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
  const auto resultat = veltor::plateforme::decoder_octets(
      std::string_view(reinterpret_cast<const char*>(donnees), taille));
  if (const auto* erreur = std::get_if<std::string>(&resultat)) {
    EXIGER(!erreur->empty());
    return 0;
  }
  const son_decode& s = std::get<son_decode>(resultat);
  EXIGER(s.canaux >= 1 && s.canaux <= veltor::plateforme::canaux_au_plus);
  EXIGER(s.frequence >= veltor::plateforme::frequence_au_moins &&
         s.frequence <= veltor::plateforme::frequence_au_plus);
  EXIGER(s.trames >= 0);
  EXIGER(s.echantillons.size() == static_cast<std::size_t>(s.trames) * std::size_t(s.canaux));
  long long somme = 0;
  for (const std::int16_t x : s.echantillons) somme += x;
  EXIGER(somme >= -32768LL * static_cast<long long>(s.echantillons.size()));
  return 0;
}
