/*
 * Builds the French phrases that the session hands to a screen reader, in UTF-8. Piece colours are
 * looked up by display mode, and baskets are described row by row, with runs of empty rows merged
 * into one phrase. The hint sentence is built from the solver's move list. Toolbar tooltips, key
 * descriptions and control names are looked up in fixed tables or composed from their numbers.
 */
#include "session/textes.h"

namespace veltor::textes {
namespace {

// Les couleurs des boules (le corps de la boule) et des carrés, pièce par pièce.
const char* const couleurs_des_boules[16] = {
    "vide",         "bleu",    "vert",       "cyan",        "rouge", "magenta",
    "jaune",        "blanc",   "bleu ciel",  "orange doré", "rose",  "jaune olive",
    "bleu ardoise", "lavande", "vieux rose", "orange"};
// Used only when mode_affichage is 1; every other mode reads the balls table above.
const char* const couleurs_des_carres[16] = {
    "vide", "argent", "bordeaux",    "vert",  "olive", "bleu marine", "violet",    "bleu canard",
    "gris", "rouge",  "vert citron", "jaune", "bleu",  "fuchsia",     "turquoise", "blanc"};

// Names every one of the cote_du_panier cells, empty ones included (as entry 0 of the table),
// joined by ", ".
std::string couleurs_de(const etat_du_jeu& etat, const piece* cases) {
  std::string noms;
  for (int c = 0; c < cote_du_panier; ++c) {
    if (c > 0) noms += ", ";
    noms += nom_de_la_couleur(etat.mode_affichage, cases[c]);
  }
  return noms;
}

bool rangee_vide(const piece* cases) {
  for (int c = 0; c < cote_du_panier; ++c)
    if (cases[c] != 0) return false;
  return true;
}

// Any sort other than panier and retournement_vertical gets the left-to-right flip wording.
std::string action_du_coup(const coup& c) {
  const std::string b = std::to_string(c.chiffre);
  switch (c.sorte) {
    case sorte_de_coup::panier:
      return "le panier " + b;
    case sorte_de_coup::retournement_vertical:
      return "retourner le panier " + b + " de haut en bas";
    default:
      return "retourner le panier " + b + " de gauche à droite";
  }
}

}  // namespace

std::string nom_de_la_couleur(int mode_affichage, piece v) {
  const auto& noms = mode_affichage == 1 ? couleurs_des_carres : couleurs_des_boules;
  // The mask keeps the low four bits, so the index stays within 0..15 whatever else the piece
  // carries.
  return noms[v & 0x0F];
}

std::string description_du_panier(const etat_du_jeu& etat, int panier) {
  const auto& p = etat.plan.paniers[panier - 1];
  std::string phrases;
  const auto ajouter = [&](const std::string& phrase) {
    if (!phrases.empty()) phrases += ". ";
    phrases += phrase;
  };
  // r is advanced inside the body: by one after a filled row, or past a whole run of empty rows.
  for (int r = 1; r <= cote_du_panier;) {
    if (!rangee_vide(p[r - 1])) {
      ajouter("Rangée " + std::to_string(r) + " : " + couleurs_de(etat, p[r - 1]));
      ++r;
      continue;
    }
    // fin ends as the last empty row of the run, counted from 1; p[fin] is the row after it. With
    // five rows and rows 2 to 4 empty, fin goes 2, 3, 4 and stops on row 5, giving « Rangées 2 à 4
    // vides ».
    int fin = r;
    while (fin < cote_du_panier && rangee_vide(p[fin])) ++fin;
    // Only a basket whose rows are all empty gets the single word.
    if (r == 1 && fin == cote_du_panier) return "Vide.";
    ajouter(fin == r ? "Rangée " + std::to_string(r) + " vide"
                     : "Rangées " + std::to_string(r) + " à " + std::to_string(fin) + " vides");
    r = fin + 1;
  }
  // Phrases are joined by ". ", so the final period is added once here.
  return phrases + '.';
}

std::string description_de_la_ligne_du_haut(const etat_du_jeu& etat) {
  if (rangee_vide(etat.ligne_du_haut)) return "Vide.";
  return couleurs_de(etat, etat.ligne_du_haut) + '.';
}

// k counts from 0 but is spoken from 1; a caption of "0" marks an empty slot.
std::string nom_de_l_emplacement(int k, std::string_view legende) {
  const std::string numero = "Emplacement " + std::to_string(k + 1);
  if (legende == "0") return numero + " : vide";
  return numero + " : niveau " + std::string(legende);
}

std::string phrase_de_l_indice(const solveur::solution& s) {
  if (!s.possible)
    return "Ce niveau ne peut plus être fini d'ici : revenez un coup en arrière ou "
           "recommencez-le.";
  // Possible with no move left means the position is already solved.
  if (s.coups.empty()) return "Le niveau est fini.";
  // Only the move count is spoken, never the later moves themselves.
  const std::string fin = s.coups.size() == 1 ? "ce coup finit le niveau"
                                              : "le niveau peut être fini en " +
                                                    std::to_string(s.coups.size()) + " coups";
  return "Indice : " + action_du_coup(s.coups.front()) + " ; " + fin + ".";
}

std::string bulle_de_l_outil(disposition::outil o) {
  static const char* const bulles[disposition::places_de_la_barre] = {
      "Ouvrir un niveau",
      "Enregistrer le niveau actuel",
      "Revenir un coup en arrière",
      "Recommencer le niveau en cours",
      "Mode Graphique/Simplifié",
      "Son OUI/NON",
      "Aide",
      "A propos...",
      "Vitesse du jeu",
      "Quitter le jeu",
  };
  // The enumerator's value is the index, so table entries follow the order of disposition::outil.
  return bulles[static_cast<int>(o)];
}

std::string description_de_l_outil(disposition::outil o) {
  // La vitesse se dit avec son chiffre, qui change : la face la compose.
  static const char* const descriptions[disposition::places_de_la_barre] = {
      "Touche Ctrl+O.",
      "Touche Ctrl+S.",
      "Touche Retour arrière, ou Ctrl+Z.",
      "Touche R.",
      "Enfoncé : images simplifiées. Touche M.",
      "Enfoncé : son coupé. Touche C.",
      "Touche F1.",
      "Touche P.",
      "",
      "Touche Ctrl+Q.",
  };
  return descriptions[static_cast<int>(o)];
}

std::string nom_du_panier(int panier) { return "Panier " + std::to_string(panier); }

std::string nom_de_la_porte(int panier) { return "Porte du panier " + std::to_string(panier); }

std::string nom_du_retournement(int panier, sens_du_retournement sens) {
  return "Retourner le panier " + std::to_string(panier) +
         (sens == sens_du_retournement::vertical ? " de haut en bas" : " de gauche à droite");
}

std::string description_du_retournement(int panier, sens_du_retournement sens) {
  // Les touches sous les chiffres d'un clavier français : A Z E de haut en bas, Q S D de
  // gauche à droite.
  static const char* const touches[nombre_de_paniers][nombre_de_sens] = {
      {"A (sous le 1)", "Q"}, {"Z (sous le 2)", "S"}, {"E (sous le 3)", "D"}};
  // panier counts from 1; the direction's enumerator value picks the column.
  return std::string("Touche ") + touches[panier - 1][static_cast<int>(sens)] + ".";
}

std::string nom_du_niveau(int numero) { return "Niveau " + std::to_string(numero); }

std::string description_de_la_vitesse(int chiffre) {
  return "Vitesse " + std::to_string(chiffre) + " sur 7. Touche V.";
}

}  // namespace veltor::textes
