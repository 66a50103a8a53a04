// La visionneuse de l'aide : une fenêtre non modale qui montre l'aide du jeu (du HTML en
// français) ouverte sur sa page de sommaire.
#pragma once

#include <QString>
#include <QWidget>
#include <cstddef>
#include <filesystem>

namespace veltor::plateforme {

class navigateur_de_l_aide;

class visionneuse_aide : public QWidget {
  Q_OBJECT
 public:
  // L'aide n'est lue que comme un fichier ordinaire d'au plus 4 Mio ; ses pages et ses images
  // ne viennent que de son propre dossier, chacune bornée de même, et une page imbriquée plus
  // profond ou plus coûteuse à mettre en page que ce que la visionneuse supporte en moins d'une
  // seconde est refusée comme un fichier illisible.
  static constexpr std::size_t taille_au_plus = 4 * 1024 * 1024;

  // fichier : le chemin du fichier HTML de l'aide, en octets.
  visionneuse_aide(const std::filesystem::path& fichier, QWidget* proprietaire);
  visionneuse_aide(const QString& fichier, QWidget* proprietaire);
  // Montre la page de sommaire ; faux (et rien de montré) si le fichier ne peut être lu.
  // Fermée, la visionneuse s'ouvre à côté du jeu ; ouverte, elle revient devant.
  bool montrer_sommaire();

 private:
  // La taille qui montre la page de sommaire en entier, sans coupure de ligne, dans la
  // limite de l'écran.
  QSize taille_du_sommaire() const;
  // À droite du cadre du propriétaire si l'écran a la place, sinon à sa gauche, sinon au
  // centre de l'écran : le plateau reste visible autant que possible.
  void placer_a_cote_du_jeu();

  navigateur_de_l_aide* navigateur_;
};

}  // namespace veltor::plateforme
