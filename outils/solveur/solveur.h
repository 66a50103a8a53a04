// Le solveur : la plus courte suite de coups du joueur qui termine un niveau depuis son début.
#pragma once

#include <atomic>
#include <cstddef>
#include <vector>

#include "jeu/coup.h"
#include "jeu/etat_du_jeu.h"

namespace veltor::solveur {

struct solution {
  int niveau = 0;
  bool possible = false;
  std::vector<veltor::coup> coups;  // un panier ou l'un de ses retournements
  // Les positions que la recherche a rangées : distinctes, aucune pièce n'y étant seule de
  // sa sorte ni isolée dans ses colonnes, dans l'ordre de la recherche en largeur jusqu'à celle
  // d'où la fin est à portée de la courte recherche en profondeur (toutes, si le niveau est
  // impossible).
  std::size_t etats_visites = 0;
  // Vrai quand la recherche a été arrêtée avant sa fin (voir `arret`) : ni `possible` ni
  // `coups` ne disent alors rien du niveau.
  bool interrompue = false;
};

// Parmi les suites les plus courtes, la première dans l'ordre des coups
// P1 P2 P3 V1 V2 V3 H1 H2 H3. Un niveau est prouvé impossible quand tout son espace
// d'états atteignables est épuisé.
solution resoudre(int niveau);

// De même depuis une position de la partie : le plan, en-tête compris, et la ligne du haut
// (cinq cases vides quand rien n'est tenu). C'est l'indice du jeu : la longueur de la
// solution et son premier coup, ou l'impossibilité de finir le niveau d'ici. Quand `arret`
// passe à vrai, depuis un autre fil, la recherche s'arrête au plus vite, interrompue.
solution resoudre_position(const plan_de_niveau& plan, const piece (&ligne_du_haut)[cote_du_panier],
                           int niveau = 0, const std::atomic<bool>* arret = nullptr);

}  // namespace veltor::solveur
