// Un fichier du cœur qui voudrait un en-tête de Qt : le cœur n'en voit aucun.
#include "jeu/regles.h"
#include <QWidget>
