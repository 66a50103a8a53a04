// N'importe quels octets comme A.wav, par le chemin même du lecteur de son, sans sortie de son :
// le fichier est écrit dans un dossier, puis décodé par libsndfile avec les vérifications du
// lecteur (fichier ordinaire, fréquence, taille). Ce que chaque entrée doit tenir, en plus de
// l'absence de plantage et de rapport des sanitizers : un échec porte un texte ; un son décodé
// a au moins un canal, une fréquence que la sortie de son prend, et exactement trames × canaux
// échantillons, qu'on parcourt comme la sortie les lirait.
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <variant>

#include "plateforme/decodage_son.h"

namespace {

namespace fs = std::filesystem;
using veltor::plateforme::son_decode;

[[noreturn]] void echec(const char* quoi, int ligne) {
  std::fprintf(stderr, "fuzz_son:%d : %s\n", ligne, quoi);
  std::abort();
}
#define EXIGER(condition)                          \
  do {                                             \
    if (!(condition)) echec(#condition, __LINE__); \
  } while (0)

fs::path dossier;

void effacer_le_dossier() {
  std::error_code ec;
  fs::remove_all(dossier, ec);
}

void preparer() {
  std::error_code ec;
  const fs::path base =
      fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
  std::string modele = (base / "veltor95-fuzz-son-XXXXXX").string();
  if (::mkdtemp(modele.data()) == nullptr) echec("mkdtemp", __LINE__);
  dossier = modele;
  std::atexit(effacer_le_dossier);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
  if (dossier.empty()) preparer();
  const fs::path son = dossier / "A.wav";
  const int fd = ::open(son.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) echec("ouverture du fichier d'essai", __LINE__);
  for (std::size_t fait = 0; fait < taille;) {
    const ssize_t n = ::write(fd, donnees + fait, taille - fait);
    if (n <= 0) echec("écriture du fichier d'essai", __LINE__);
    fait += static_cast<std::size_t>(n);
  }
  ::close(fd);

  const auto resultat = veltor::plateforme::decoder_son(son);
  if (const auto* erreur = std::get_if<std::string>(&resultat)) {
    EXIGER(!erreur->empty());
    return 0;
  }
  const son_decode& s = std::get<son_decode>(resultat);
  EXIGER(s.canaux >= 1);
  EXIGER(s.frequence >= veltor::plateforme::frequence_au_moins &&
         s.frequence <= veltor::plateforme::frequence_au_plus);
  EXIGER(s.trames >= 0);
  EXIGER(s.echantillons.size() == static_cast<std::size_t>(s.trames) * std::size_t(s.canaux));
  long long somme = 0;
  for (const std::int16_t x : s.echantillons) somme += x;
  EXIGER(somme >= -32768LL * static_cast<long long>(s.echantillons.size()));
  return 0;
}
