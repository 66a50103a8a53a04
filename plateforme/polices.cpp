#include "plateforme/polices.h"

#include <QFontDatabase>
#include <QStringList>

namespace veltor::plateforme {

void substituer_polices() {
  QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
  QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
  QFont::insertSubstitution(QStringLiteral("System"), QStringLiteral("Liberation Sans"));
}

QFont police_du_jeu(const QString& nom, int pixels) {
  // La famille demandée si la machine l'a, sinon sa remplaçante nommée d'emblée : Qt, ne
  // trouvant pas la première, chercherait d'abord des polices de secours dans tout le catalogue
  // (deux millisecondes par famille au premier dessin) avant d'essayer la remplaçante. La
  // liste des familles le dit sans frais ; hasFamily demanderait d'abord à fontconfig si le
  // nom est un alias (une milliseconde par nom).
  const bool presente = QFontDatabase::families().contains(nom, Qt::CaseInsensitive);
  QFont police(presente ? nom : QFont::substitute(nom));
  police.setPixelSize(pixels);
  // Sans polices de secours : les textes du jeu sont tous dans les caractères des polices
  // Liberation, et préparer les secours coûtait une milliseconde au premier dessin.
  police.setStyleStrategy(QFont::NoFontMerging);
  // Toujours dit, gras ou non : un contrôle n'hérite pas du gras de la police de sa fenêtre.
  police.setBold(nom.compare(QStringLiteral("System"), Qt::CaseInsensitive) == 0);
  return police;
}

}  // namespace veltor::plateforme
