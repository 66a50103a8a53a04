#include "plateforme/donnees.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <system_error>

namespace veltor::plateforme {

namespace {

std::filesystem::path en_octets(const QString& chemin) {
  return std::filesystem::path(QFile::encodeName(chemin).toStdString());
}

}  // namespace

QString dossier_des_donnees() {
  // bin/ et share/veltor95/ sont voisins, dans l'arbre de construction comme une fois installé.
  const QString chemin = QDir::cleanPath(QCoreApplication::applicationDirPath() +
                                         QStringLiteral("/../share/veltor95"));
  const QString canonique = QFileInfo(chemin).canonicalFilePath();
  return canonique.isEmpty() ? chemin : canonique;
}

std::filesystem::path chercher_donnee(const std::filesystem::path& repertoire_de_depart,
                                      const std::string& nom) {
  // Présent veut dire présent, quoi que ce soit : un tube ou un dossier du joueur est pris,
  // et son ouverture dira pourquoi il ne peut pas servir.
  std::error_code ec;
  const std::filesystem::path chez_le_joueur = repertoire_de_depart / nom;
  if (std::filesystem::exists(chez_le_joueur, ec)) return chez_le_joueur;
  const std::filesystem::path dans_le_jeu = en_octets(dossier_des_donnees()) / nom;
  if (std::filesystem::exists(dans_le_jeu, ec)) return dans_le_jeu;
  return nom;
}

QString chercher_donnee(const QString& repertoire_de_depart, const QString& nom) {
  return QFile::decodeName(
      chercher_donnee(en_octets(repertoire_de_depart), QFile::encodeName(nom).toStdString())
          .c_str());
}

}  // namespace veltor::plateforme
