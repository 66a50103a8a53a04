// Ce qu'une couche de bibliothèque standard seulement ne peut pas inclure : la vérification
// doit refuser chacune des quatre inclusions du milieu, et elles seules.
// clang-format off
#include <vector>
#include <unistd.h>
#include <QWidget>
#include <format>
#include "jeu/regles.h"
#include "voisin.h"
