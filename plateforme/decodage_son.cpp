#include "plateforme/decodage_son.h"

#include <sndfile.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <memory>

#include "jeu/sauvegarde.h"
#include "plateforme/fichier_ordinaire.h"

namespace veltor::plateforme {

namespace {

// Au-delà, le fichier n'est pas un bruitage : on refuse plutôt que d'épuiser la mémoire.
constexpr long long octets_au_plus = 256LL * 1024 * 1024;

}  // namespace

std::variant<son_decode, std::string> decoder_son(const std::filesystem::path& chemin) {
  const int fd = ouvrir_fichier_ordinaire(chemin);
  if (fd < 0) return texte_d_erreur(errno);
  SF_INFO info{};
  // libsndfile ferme le descripteur avec le fichier, ou tout de suite s'il ne l'ouvre pas.
  SNDFILE* fichier = sf_open_fd(fd, SFM_READ, &info, SF_TRUE);
  if (fichier == nullptr) return std::string(sf_strerror(nullptr));
  const std::unique_ptr<SNDFILE, int (*)(SNDFILE*)> fermeture(fichier, sf_close);

  if (info.channels <= 0 || info.samplerate <= 0 || info.frames < 0)
    return std::string("Format de son non reconnu");
  if (info.samplerate < frequence_au_moins || info.samplerate > frequence_au_plus)
    return "Fréquence de " + std::to_string(info.samplerate) + " Hz refusée (de " +
           std::to_string(frequence_au_moins) + " à " + std::to_string(frequence_au_plus) + " Hz)";
  if (info.frames > octets_au_plus / (2LL * info.channels))
    return std::string("Fichier de son trop long");
  // Lu en flottants, que libsndfile ramène à ±1 pour tous les formats, puis remis en 16 bits :
  // un son flottant garde son niveau (lu directement en entiers, ±0,5 devient 0 ou ±1, un
  // silence), un son PCM 16 bits revient octet pour octet, et ce qui dépasse 1 est écrêté.
  son_decode son;
  son.canaux = info.channels;
  son.frequence = info.samplerate;
  son.echantillons.resize(std::size_t(info.frames) * std::size_t(info.channels));
  constexpr sf_count_t trames_par_morceau = 4096;
  std::vector<float> morceau(std::size_t(trames_par_morceau) * std::size_t(info.channels));
  sf_count_t lues = 0;
  while (lues < info.frames) {
    const sf_count_t n =
        sf_readf_float(fichier, morceau.data(), std::min(trames_par_morceau, info.frames - lues));
    if (n <= 0) break;
    std::transform(morceau.begin(), morceau.begin() + n * info.channels,
                   son.echantillons.begin() + lues * info.channels, [](float x) {
                     return static_cast<std::int16_t>(
                         std::lrint(std::clamp(x * 32768.0f, -32768.0f, 32767.0f)));
                   });
    lues += n;
  }
  if (lues <= 0 && info.frames > 0) return std::string(sf_strerror(fichier));
  // Un fichier tronqué joue ce qui a pu être lu.
  son.trames = lues;
  son.echantillons.resize(std::size_t(lues) * std::size_t(info.channels));
  return son;
}

}  // namespace veltor::plateforme
