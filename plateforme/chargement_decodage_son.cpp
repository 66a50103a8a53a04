// Le décodage d'un fichier de son : cuit d'avance si ce sont les octets d'un son du jeu,
// sinon par le module du décodage chargé le temps qu'il faut.
#include <dlfcn.h>

#include <QCoreApplication>
#include <QFile>
#include <cerrno>
#include <mutex>

#include "jeu/sauvegarde.h"
#include "plateforme/decodage_son.h"
#include "plateforme/fichier_ordinaire.h"
#include "plateforme/sons_cuits.h"

namespace veltor::plateforme {

namespace {

using decoder_octets_t = void (*)(const char*, std::size_t, void*);

// Le module, cherché au même chemin relatif du programme que sortie_son.so ; chaque ouverture
// réussie se referme par dlclose, et la dernière le décharge avec libsndfile.
void* ouvrir_le_module() {
  const QByteArray chemin =
      QFile::encodeName(QCoreApplication::applicationDirPath() +
                        QStringLiteral("/" VELTOR_DU_JEU_AU_MODULE_SON "/decodage_son.so"));
  return dlopen(chemin.constData(), RTLD_NOW | RTLD_LOCAL);
}

void fermer_le_module(void* module) {
  if (module != nullptr) dlclose(module);
}

// Le module gardé pour les decodeur_tenu en vie : chargé par le premier son qui en a besoin
// pendant que l'un d'eux vit, déchargé quand le dernier d'entre eux s'en va.
struct module_tenu {
  std::mutex verrou;
  int tenants = 0;
  void* module = nullptr;
};

module_tenu& le_module_tenu() {
  static module_tenu tenu;
  return tenu;
}

}  // namespace

decodeur_tenu::decodeur_tenu() {
  module_tenu& t = le_module_tenu();
  const std::lock_guard verrou(t.verrou);
  ++t.tenants;
}

decodeur_tenu::~decodeur_tenu() {
  module_tenu& t = le_module_tenu();
  const std::lock_guard verrou(t.verrou);
  if (--t.tenants == 0) {
    fermer_le_module(t.module);
    t.module = nullptr;
  }
}

std::variant<son_decode, std::string> decoder_son(const std::filesystem::path& chemin) {
  int erreur = 0;
  const std::optional<std::string> octets =
      lire_fichier_ordinaire(chemin, taille_du_fichier_au_plus, erreur);
  if (!octets) {
    if (erreur == EFBIG)
      return "Fichier de son trop gros (" +
             std::to_string(taille_du_fichier_au_plus / (1024 * 1024)) + " Mo au plus)";
    return texte_d_erreur(erreur);
  }
  if (std::optional<son_decode> cuit = sons_cuits::chercher(*octets)) return std::move(*cuit);
  return decoder_par_le_module(*octets);
}

std::variant<son_decode, std::string> decoder_par_le_module(std::string_view octets) {
  {
    module_tenu& t = le_module_tenu();
    const std::lock_guard verrou(t.verrou);
    if (t.tenants > 0 && t.module == nullptr) t.module = ouvrir_le_module();
  }
  // Une ouverture à soi, même quand le module est tenu : elle ne fait alors que compter.
  void* module = ouvrir_le_module();
  const auto decoder =
      module != nullptr ? reinterpret_cast<decoder_octets_t>(dlsym(module, VELTOR_DECODER_OCTETS))
                        : nullptr;
  std::variant<son_decode, std::string> resultat = std::string("Décodeur de sons introuvable");
  if (decoder != nullptr) decoder(octets.data(), octets.size(), &resultat);
  fermer_le_module(module);
  return resultat;
}

}  // namespace veltor::plateforme
