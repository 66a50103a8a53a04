// La console qui voudrait une fenêtre : elle ne voit que le cœur et le solveur.
#include "fenetres/Demarage.h"
#include "outils/console/console.h"
#include "outils/solveur/solveur.h"
