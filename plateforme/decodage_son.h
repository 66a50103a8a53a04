// Le décodage d'un son WAV en mémoire, par libsndfile, avec les vérifications du lecteur de
// son : un fichier ordinaire seulement, lu tout entier dans une taille bornée ; un conteneur
// WAV (RIFF, RIFX ou RF64) dont le codage est de ceux que libsndfile décode lui-même, vérifié
// avant que libsndfile ne voie un octet ; mono ou stéréo ; une fréquence que la sortie de son
// accepte. Sans Qt, pour que le fuzzer l'essaie sur n'importe quels octets.
//
// libsndfile tire derrière lui les bibliothèques de tous ses formats (Vorbis, FLAC, Opus,
// MPEG...), plus d'un mégaoctet en mémoire et autant de travail à l'éditeur de liens au
// lancement, pour décoder deux sons une fois. Le jeu ne le lie donc pas : decoder_octets est
// dans un petit module à part (decodage_son.so, à côté de sortie_son.so), que decoder_son
// charge le temps de décoder, et qui quitte la mémoire ensuite (voir decodeur_tenu). Les sons
// que le jeu livre sont même décodés d'avance, à la construction (plateforme/sons_cuits) :
// seul un autre fichier, le son d'un joueur, fait charger le module.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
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
// La sortie joue un ou deux canaux ; davantage serait accepté puis muet.
inline constexpr int canaux_au_plus = 2;
// Un bruitage du jeu pèse quelques dizaines de Ko : au-delà, le fichier n'est pas lu.
inline constexpr std::size_t taille_du_fichier_au_plus = 64 * 1024 * 1024;

// Le son décodé, ou le texte de l'échec, toujours en français : celui du jeu pour une erreur
// du système (« Fichier introuvable », « Accès au fichier refusé »...), « Ce n'est pas un son
// WAV », « Son à 6 canaux refusé (mono ou stéréo) »... Un fichier aux octets d'un son cuit
// rend ce son sans charger le module.
std::variant<son_decode, std::string> decoder_son(const std::filesystem::path& chemin);

// La même chose sur les octets d'un fichier déjà lu (dans le module seulement).
std::variant<son_decode, std::string> decoder_octets(std::string_view octets);

// Les octets d'un fichier décodés par le module, chargé pour l'occasion (ou gardé par un
// decodeur_tenu) ; « Décodeur de sons introuvable » s'il ne se charge pas.
std::variant<son_decode, std::string> decoder_par_le_module(std::string_view octets);

// Tant qu'il vit, le module de décodage, une fois chargé, reste chargé : les sons ouverts
// pendant sa vie ne le chargent qu'une fois. Il ne le charge pas lui-même : si aucun de ces
// sons n'en a besoin (des sons cuits), le module ne se charge jamais. Sans lui, chaque son
// qui passe par le module le charge et le décharge.
class decodeur_tenu {
 public:
  decodeur_tenu();
  ~decodeur_tenu();
  decodeur_tenu(const decodeur_tenu&) = delete;
  decodeur_tenu& operator=(const decodeur_tenu&) = delete;
};

// Le seul symbole que le jeu cherche dans le module : void (const char* octets,
// std::size_t taille, std::variant<son_decode, std::string>* resultat).
#define VELTOR_DECODER_OCTETS "veltor95_decoder_octets"

}  // namespace veltor::plateforme
