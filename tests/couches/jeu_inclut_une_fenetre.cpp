// Un fichier du cœur qui voudrait une fenêtre : le cœur ne voit que ses propres en-têtes.
#include "fenetres/Demarage.h"
#include "jeu/regles.h"
