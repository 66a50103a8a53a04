// Une image du jeu redessinée pour un autre rapport de pixels : une fenêtre qui passe sur un
// écran d'un autre rapport, ou dont l'écran change de rapport, montre des images nettes.
#pragma once

#include <QPixmap>

namespace veltor::plateforme {

// La même image du jeu, dessinée pour `rapport`. L'image est reconnue parmi celles du jeu à
// son propre rapport ; une image qui n'en est pas une (ou nulle) est rendue telle quelle.
QPixmap image_au_rapport(const QPixmap& image, qreal rapport);

}  // namespace veltor::plateforme
