// Une couche de pannes sous les appels au système du fichier des parties. L'éditeur de liens
// (--wrap, voir CMakeLists.txt) fait passer chaque appel par elle ; tant qu'elle est armée,
// elle compte les appels et fait échouer celui du rang choisi, comme le système le ferait :
// un errno, ou une lecture ou une écriture qui n'avance que d'une partie, ou plus du tout.
// Le fuzzer balaie ainsi chaque appel de chaque sauvegarde et de chaque lecture.
#pragma once

#include <cstdint>

namespace veltor::pannes {

enum class sorte : std::uint8_t { errno_seul, partielle, nulle };

struct reglage {
  int rang = -1;  // l'appel qui échoue, à compter de 0 ; -1 : aucun
  sorte genre = sorte::errno_seul;
  int numero_errno = 0;
};

// Arme la couche pour un essai ; désarmer rend le nombre d'appels vus et dit si la panne a
// été donnée.
void armer(const reglage& r);
struct bilan {
  int appels = 0;
  bool donnee = false;
};
bilan desarmer();

// Les ouvertures en écriture d'un fichier existant (sans création) vues pendant l'essai : deux
// veulent dire que la sauvegarde a récrit le fichier sur place.
int ouvertures_en_ecriture();

}  // namespace veltor::pannes
