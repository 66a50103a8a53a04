#include "plateforme/polices.h"

#include <QStringList>

namespace veltor::plateforme {

void substituer_polices() {
  QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
  QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
  QFont::insertSubstitution(QStringLiteral("System"), QStringLiteral("Liberation Sans"));
}

QFont police_du_jeu(const QString& nom, int pixels) {
  // La famille demandée si la machine l'a, sinon sa remplaçante, nommée d'emblée après elle :
  // Qt, ne trouvant pas la première, chercherait sinon des polices de secours dans tout le
  // catalogue (deux millisecondes par famille) avant d'essayer la remplaçante. Le choix est
  // laissé à Qt, qui ne le fait qu'au premier texte dessiné ou mesuré dans cette police :
  // demander ici la liste des familles chargerait fontconfig et tout son catalogue dès la
  // création des fenêtres, quand le premier dessin n'a besoin d'aucune police.
  QFont police;
  police.setFamilies({nom, QFont::substitute(nom)});
  police.setPixelSize(pixels);
  // Sans polices de secours : les textes du jeu sont tous dans les caractères des polices
  // Liberation, et préparer les secours coûtait une milliseconde au premier dessin.
  police.setStyleStrategy(QFont::NoFontMerging);
  // Toujours dit, gras ou non : un contrôle n'hérite pas du gras de la police de sa fenêtre.
  police.setBold(nom.compare(QStringLiteral("System"), Qt::CaseInsensitive) == 0);
  return police;
}

}  // namespace veltor::plateforme
