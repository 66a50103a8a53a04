#include "plateforme/decodage_son.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>

namespace veltor::plateforme {

namespace {

// Au-delà, le son décodé n'est pas un bruitage : on refuse plutôt que d'épuiser la mémoire.
constexpr long long octets_decodes_au_plus = 256LL * 1024 * 1024;

const std::string texte_pas_wav = "Ce n'est pas un son WAV";
const std::string texte_illisible = "Son WAV illisible";
const std::string texte_tronque = "Son WAV tronqué";

// Les étiquettes de codage d'un bloc « fmt ».
constexpr std::uint16_t codage_extensible = 0xFFFE;
constexpr std::uint16_t codage_mpeg = 0x0050;
constexpr std::uint16_t codage_mpeg_couche_3 = 0x0055;

// Les codages que libsndfile décode lui-même : PCM, ADPCM de Microsoft et d'IMA, flottants,
// lois A et µ (aussi sous leurs numéros d'IBM), GSM 6.10, G.721. Tout autre codage passerait
// à une autre bibliothèque (MPEG à libmpg123, qui écrit sur la sortie d'erreur du jeu) ou
// serait refusé par libsndfile avec un texte en anglais.
bool codage_decode_par_libsndfile(std::uint16_t etiquette) {
  switch (etiquette) {
    case 0x0001:
    case 0x0002:
    case 0x0003:
    case 0x0006:
    case 0x0007:
    case 0x0011:
    case 0x0031:
    case 0x0040:
    case 0x0101:
    case 0x0102:
      return true;
    default:
      return false;
  }
}

// Sous WAVE_FORMAT_EXTENSIBLE, libsndfile ne connaît que ces sous-formats.
bool sous_format_decode_par_libsndfile(std::uint32_t etiquette) {
  return etiquette == 0x0001 || etiquette == 0x0002 || etiquette == 0x0003 || etiquette == 0x0006 ||
         etiquette == 0x0007;
}

std::string texte_du_codage(std::uint32_t etiquette) {
  char hexa[16];
  std::snprintf(hexa, sizeof hexa, "0x%04X", static_cast<unsigned>(etiquette));
  return "Son WAV au codage " + std::string(hexa) + " non pris en charge";
}

std::string texte_des_canaux(long long canaux) {
  return "Son à " + std::to_string(canaux) + " canaux refusé (mono ou stéréo)";
}

// Les entiers du conteneur : petit-boutistes dans RIFF et RF64, gros-boutistes dans RIFX.
struct conteneur {
  std::string_view octets;
  bool gros_boutiste = false;

  std::uint32_t lire(std::size_t position, std::size_t taille) const {
    std::uint32_t valeur = 0;
    for (std::size_t i = 0; i < taille; ++i) {
      const auto octet =
          static_cast<std::uint8_t>(octets[position + (gros_boutiste ? i : taille - 1 - i)]);
      valeur = (valeur << 8) | octet;
    }
    return valeur;
  }
  std::uint16_t lire16(std::size_t position) const {
    return static_cast<std::uint16_t>(lire(position, 2));
  }
  std::uint32_t lire32(std::size_t position) const { return lire(position, 4); }
};

// libsndfile parcourt les blocs à sa manière : il se recale octet par octet sur un nom de
// bloc mal aligné et ne garde que le premier « fmt » qu'il rencontre, qui peut ne pas être
// celui que trouve un parcours bloc par bloc. Un codage MPEG est donc cherché derrière chaque
// « fmt » du fichier, où qu'il soit.
std::optional<std::uint32_t> annonce_du_mpeg(const conteneur& c) {
  const std::string_view o = c.octets;
  for (std::size_t p = o.find("fmt "); p != std::string_view::npos; p = o.find("fmt ", p + 1)) {
    if (p + 10 > o.size()) break;
    std::uint32_t etiquette = c.lire16(p + 8);
    // Le sous-format d'un bloc extensible : au 24e octet du corps.
    if (etiquette == codage_extensible && p + 8 + 28 <= o.size()) etiquette = c.lire32(p + 8 + 24);
    if (etiquette == codage_mpeg || etiquette == codage_mpeg_couche_3) return etiquette;
  }
  return std::nullopt;
}

// Le conteneur examiné avant que libsndfile ne voie un octet : RIFF, RIFX ou RF64 de type
// WAVE, un bloc « fmt » entier avant les données, un codage que libsndfile décode lui-même et
// un ou deux canaux. Rien si tout va bien, sinon le texte du refus.
std::optional<std::string> examiner_le_conteneur(std::string_view o) {
  const std::string_view marque = o.substr(0, 4);
  if (marque != "RIFF" && marque != "RIFX" && marque != "RF64") return texte_pas_wav;
  if (o.size() < 12) return texte_tronque;
  if (o.substr(8, 4) != "WAVE") return texte_pas_wav;
  const conteneur c{o, marque == "RIFX"};
  if (const auto mpeg = annonce_du_mpeg(c)) return texte_du_codage(*mpeg);

  // Les blocs, de 8 octets d'en-tête et d'un corps de taille paire, jusqu'au « fmt ».
  std::size_t position = 12;
  for (;;) {
    if (position + 8 > o.size()) return texte_tronque;
    const std::string_view nom = o.substr(position, 4);
    const std::uint64_t taille = c.lire32(position + 4);
    const std::size_t corps = position + 8;
    if (nom == "data") return texte_illisible;  // des données avant leur format
    if (nom == "fmt ") {
      if (taille < 16) return texte_illisible;
      if (corps + taille > o.size()) return texte_tronque;
      std::uint32_t codage = c.lire16(corps);
      if (codage == codage_extensible) {
        if (taille < 40) return texte_illisible;
        codage = c.lire32(corps + 24);
        if (!sous_format_decode_par_libsndfile(codage)) return texte_du_codage(codage);
      } else if (!codage_decode_par_libsndfile(static_cast<std::uint16_t>(codage))) {
        return texte_du_codage(codage);
      }
      const std::uint16_t canaux = c.lire16(corps + 2);
      if (canaux == 0) return texte_illisible;
      if (canaux > canaux_au_plus) return texte_des_canaux(canaux);
      return std::nullopt;
    }
    position = corps + taille + (taille & 1);
  }
}

// Le texte d'une erreur de libsndfile, en français : les quatre erreurs de son interface, et
// pour les autres (en anglais, propres à chaque version) un texte général.
std::string texte_de_libsndfile(int code) {
  switch (code) {
    case SF_ERR_UNRECOGNISED_FORMAT:
      return "Format de son non reconnu";
    case SF_ERR_SYSTEM:
      return "Erreur du système à la lecture du son";
    case SF_ERR_MALFORMED_FILE:
      return "Son WAV mal formé";
    case SF_ERR_UNSUPPORTED_ENCODING:
      return "Son WAV au codage non pris en charge";
    default:
      return texte_illisible;
  }
}

// Les octets du fichier tels que libsndfile les lit : rien d'autre n'est ouvert.
struct lecture_en_memoire {
  std::string_view octets;
  sf_count_t position = 0;

  sf_count_t taille() const { return static_cast<sf_count_t>(octets.size()); }
};

lecture_en_memoire& en_memoire(void* donnees) { return *static_cast<lecture_en_memoire*>(donnees); }

SF_VIRTUAL_IO lecture_virtuelle() {
  SF_VIRTUAL_IO io{};
  io.get_filelen = [](void* d) { return en_memoire(d).taille(); };
  io.seek = [](sf_count_t decalage, int depuis, void* d) {
    lecture_en_memoire& m = en_memoire(d);
    const sf_count_t base = depuis == SEEK_CUR ? m.position : depuis == SEEK_END ? m.taille() : 0;
    // Une position hors du fichier est ramenée à ses bornes ; lire au-delà ne rend rien.
    if (decalage > m.taille() - base)
      m.position = m.taille();
    else if (decalage < -base)
      m.position = 0;
    else
      m.position = base + decalage;
    return m.position;
  };
  io.read = [](void* destination, sf_count_t combien, void* d) {
    lecture_en_memoire& m = en_memoire(d);
    const sf_count_t n = std::clamp<sf_count_t>(combien, 0, m.taille() - m.position);
    std::copy_n(m.octets.data() + m.position, n, static_cast<char*>(destination));
    m.position += n;
    return n;
  };
  io.write = [](const void*, sf_count_t, void*) { return sf_count_t{0}; };
  io.tell = [](void* d) { return en_memoire(d).position; };
  return io;
}

}  // namespace

std::variant<son_decode, std::string> decoder_octets(std::string_view octets) {
  if (auto refus = examiner_le_conteneur(octets)) return *refus;

  lecture_en_memoire memoire{octets};
  SF_VIRTUAL_IO io = lecture_virtuelle();
  SF_INFO info{};
  SNDFILE* fichier = sf_open_virtual(&io, SFM_READ, &info, &memoire);
  if (fichier == nullptr) return texte_de_libsndfile(sf_error(nullptr));
  const std::unique_ptr<SNDFILE, int (*)(SNDFILE*)> fermeture(fichier, sf_close);

  // libsndfile peut lire un autre « fmt » que celui examiné : ce qu'il a lu est vérifié aussi.
  const int type = info.format & SF_FORMAT_TYPEMASK;
  if (type != SF_FORMAT_WAV && type != SF_FORMAT_WAVEX && type != SF_FORMAT_RF64)
    return texte_pas_wav;
  if (info.channels <= 0 || info.samplerate <= 0 || info.frames < 0) return texte_illisible;
  if (info.channels > canaux_au_plus) return texte_des_canaux(info.channels);
  if (info.samplerate < frequence_au_moins || info.samplerate > frequence_au_plus)
    return "Fréquence de " + std::to_string(info.samplerate) + " Hz refusée (de " +
           std::to_string(frequence_au_moins) + " à " + std::to_string(frequence_au_plus) + " Hz)";
  if (info.frames > octets_decodes_au_plus / (2LL * info.channels))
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
  if (lues <= 0 && info.frames > 0) return texte_de_libsndfile(sf_error(fichier));
  // Un fichier tronqué joue ce qui a pu être lu.
  son.trames = lues;
  son.echantillons.resize(std::size_t(lues) * std::size_t(info.channels));
  return son;
}

}  // namespace veltor::plateforme
