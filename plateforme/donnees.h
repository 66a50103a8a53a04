// Où le jeu cherche ses fichiers de données (les sons, l'aide) : d'abord sous leur nom nu dans
// le répertoire de départ (le fichier du joueur l'emporte), puis dans le dossier de données du
// jeu, share/veltor95/ à côté de bin/, installé ou dans l'arbre de construction.
#pragma once

#include <QString>
#include <filesystem>
#include <string>

namespace veltor::plateforme {

QString dossier_des_donnees();
// Le chemin du fichier `nom` trouvé, ou `nom` tel quel si rien n'est trouvé. Les chemins
// restent des octets de bout en bout : un dossier de départ dont le nom n'est pas de l'UTF-8
// vaut pour les sons et l'aide comme pour les parties.
std::filesystem::path chercher_donnee(const std::filesystem::path& repertoire_de_depart,
                                      const std::string& nom);
QString chercher_donnee(const QString& repertoire_de_depart, const QString& nom);

}  // namespace veltor::plateforme
