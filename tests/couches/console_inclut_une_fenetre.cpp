// La console qui voudrait une fenêtre : elle ne voit que le cœur et le solveur.
#include "outils/console/console.h"
#include "outils/solveur/solveur.h"
#include "fenetres/Demarage.h"
