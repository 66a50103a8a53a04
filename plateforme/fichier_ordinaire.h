// La lecture prudente des fichiers que le jeu prend dans son dossier de départ (les sons,
// l'aide) : ce dossier peut contenir n'importe quoi. Seul un fichier ordinaire est ouvert, et
// sans jamais attendre : un tube nommé, un périphérique ou un dossier est refusé comme un
// fichier qu'on n'a pas le droit de lire. Les chemins vont au système tels quels, en octets.
// Bibliothèque standard et POSIX seulement.
#pragma once

#include <fcntl.h>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace veltor::plateforme {

// Ce que l'ouverture fait d'un lien symbolique en dernière composante du chemin.
enum class liens { suivis, refuses };

// Le descripteur du fichier ouvert en lecture, ou -1 avec errno (EACCES pour ce qui n'est pas
// un fichier ordinaire, ELOOP pour un lien refusé). `dossier` : le dossier d'un chemin
// relatif, comme pour openat.
int ouvrir_fichier_ordinaire(const std::filesystem::path& chemin, int dossier = AT_FDCWD,
                             liens l = liens::suivis);

// Le contenu entier d'un fichier ordinaire d'au plus `taille_au_plus` octets ; sinon rien, et
// l'errno dans `erreur` (EFBIG pour un fichier trop grand).
std::optional<std::string> lire_fichier_ordinaire(const std::filesystem::path& chemin,
                                                  std::size_t taille_au_plus, int& erreur,
                                                  int dossier = AT_FDCWD, liens l = liens::suivis);

}  // namespace veltor::plateforme
