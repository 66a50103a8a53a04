// Un fichier du cœur qui voudrait une fenêtre : le cœur ne voit que ses propres en-têtes.
#include "jeu/regles.h"
#include "fenetres/Demarage.h"
