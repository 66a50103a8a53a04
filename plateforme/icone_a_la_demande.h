// Une icône dont les images ne sont tenues nulle part : chacune est refaite à chaque demande
// puis rendue. Qt ne lit l'icône des fenêtres qu'à la création de chaque fenêtre, pour la
// donner au serveur X ; tenir ses images (la grande pèse 256 Kio) le reste du temps ne sert
// à rien.
#pragma once

#include <QIcon>
#include <QList>
#include <QPixmap>
#include <QSize>
#include <functional>

namespace veltor::plateforme {

// Une image de l'icône : sa taille en pixels de l'écran et le rapport de pixels pour lequel
// elle est dessinée.
struct image_d_icone {
  QSize pixels;
  int rapport = 1;
};

// images : celles qu'a l'icône, dans l'ordre où l'icône les donne ; faire(image) la rend. Une
// demande est servie comme par une icône ordinaire qui tiendrait ces images : parmi celles du
// rapport demandé, la plus petite qui contient la taille demandée, sinon la plus grande,
// réduite ou agrandie à la taille demandée.
QIcon icone_a_la_demande(QList<image_d_icone> images,
                         std::function<QPixmap(const image_d_icone&)> faire);

}  // namespace veltor::plateforme
