// Les textes que la session donne à dire : ce qu'un lecteur d'écran lit des paniers, de la
// ligne tenue et des emplacements des parties, et la phrase de l'indice. En UTF-8 ; chaque
// face du jeu les montre tels quels.
#pragma once

#include <string>
#include <string_view>

#include "jeu/etat_du_jeu.h"
#include "outils/solveur/solveur.h"
#include "session/disposition.h"

namespace veltor::textes {

// La légende de la fenêtre principale, sur chaque face du jeu, et le début de la question
// posée avant de quitter.
inline constexpr const char* legende_principale = "VELTOR95  1.0 Pour Windows 95/98/NT";
inline constexpr const char* question_de_quitter =
    "Voulez-vous quitter VELTOR95  1.0 Pour Windows 95/98/NT";

// La couleur de la pièce dans le jeu d'images du mode (1 : carrés simplifiés, 2 : boules).
std::string nom_de_la_couleur(int mode_affichage, piece v);
// « Vide. » ou, rangée par rangée depuis le haut, les couleurs des cinq cases.
std::string description_du_panier(const etat_du_jeu& etat, int panier);
std::string description_de_la_ligne_du_haut(const etat_du_jeu& etat);
// Le nom d'un bouton des dialogues des parties, k 0..5, d'après sa légende (« 0 » : vide).
std::string nom_de_l_emplacement(int k, std::string_view legende);
// La bulle d'un bouton de la barre (« Ouvrir un niveau »...), qui est aussi son nom pour le
// lecteur d'écran, et ce que le lecteur en dit de plus : sa touche, son état enfoncé.
std::string bulle_de_l_outil(disposition::outil o);
std::string description_de_l_outil(disposition::outil o);
// Les noms que le lecteur d'écran donne aux contrôles de la fenêtre principale, et ce qu'il
// en dit de plus.
std::string nom_du_panier(int panier);    // « Panier 2 »
std::string nom_de_la_porte(int panier);  // « Porte du panier 2 »
inline constexpr const char* nom_de_la_ligne_du_haut = "Ligne du haut";
inline constexpr const char* nom_de_la_barre_d_outils = "Barre d'outils";
inline constexpr const char* nom_du_fond = "Fond du plateau";
inline constexpr const char* nom_de_la_marque_de_l_indice = "Indice";
// « Retourner le panier 2 de haut en bas » ; « Touche Z (sous le 2). ».
std::string nom_du_retournement(int panier, sens_du_retournement sens);
std::string description_du_retournement(int panier, sens_du_retournement sens);
std::string nom_du_niveau(int numero);               // « Niveau 12 »
std::string description_de_la_vitesse(int chiffre);  // « Vitesse 6 sur 7. Touche V. »
// La phrase de l'indice : le prochain coup et la longueur de la fin la plus courte, ou
// l'impossibilité quand `solution.possible` est faux.
std::string phrase_de_l_indice(const solveur::solution& s);

}  // namespace veltor::textes
