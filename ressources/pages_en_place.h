// Les données compilées dans le programme et lues en place (images et sons cuits) : le noyau
// met en place les pages lues, et bien de leurs voisines, par blocs entiers (jusqu'à un
// mégaoctet). Une fois leur contenu recopié ou décompressé, le jeu les rend : elles restent
// dans le cache des fichiers du système, d'où une autre lecture les reprendrait, mais ne
// comptent plus dans sa mémoire.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>

namespace veltor::ressources {

// Les octets de la ressource Qt `chemin`, lus en place dans le programme, sans copie ; vide si
// elle manque ou si Qt l'a compressée (le jeu les compile sans compression).
QByteArray ressource_en_place(const QString& chemin);

// Rend les pages entières comprises dans [debut, debut + taille[ ; celles qui débordent de
// la plage, et qui peuvent porter d'autres données, restent.
void rendre_les_pages(const void* debut, std::size_t taille);

}  // namespace veltor::ressources
