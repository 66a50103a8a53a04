// Un fichier du cœur qui voudrait un en-tête de Qt : le cœur n'en voit aucun.
#include <QWidget>
#include "jeu/regles.h"
