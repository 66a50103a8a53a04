// Le décodage d'un fichier wave en mémoire, par libsndfile, avec les vérifications du lecteur
// de son : un fichier ordinaire seulement, une fréquence que la sortie de son accepte, une
// taille raisonnable. Sans Qt, pour que le fuzzer l'essaie sur n'importe quels octets.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

namespace veltor::plateforme {

// Un son décodé une fois pour toutes : PCM 16 bits entrelacé, à la fréquence et au nombre de
// canaux du fichier. Les flottants sont mis à l'échelle des entiers.
struct son_decode {
  std::vector<std::int16_t> echantillons;
  int canaux = 1;
  int frequence = 22050;
  long long trames = 0;
  long long octets_par_trame() const {
    return static_cast<long long>(canaux) * static_cast<long long>(sizeof(std::int16_t));
  }
};

// Ce que la sortie de son accepte : en deçà, elle divise par zéro ; au-delà, ce n'est plus un son.
inline constexpr int frequence_au_moins = 1000;
inline constexpr int frequence_au_plus = 192000;

// Le son décodé, ou le texte de l'échec : le texte du jeu pour une erreur du système
// (« Fichier introuvable », « Accès au fichier refusé »...), celui de libsndfile pour un
// fichier qu'il ne sait pas décoder.
std::variant<son_decode, std::string> decoder_son(const std::filesystem::path& chemin);

}  // namespace veltor::plateforme
