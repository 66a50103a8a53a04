// La couche au-dessus de Qt qui voudrait une fenêtre : elle voit Qt, les images et ses propres
// en-têtes, pas fenetres/.
#include <QWidget>
#include "fenetres/Demarage.h"
#include "plateforme/panneau.h"
#include "ressources/images.h"
