/*
 * Reads and writes the one- or two-character text of a coup and decides whether a plan lets a
 * basket move be played; for every coup lire_coup accepts, texte_du_coup gives back the same text.
 */
#include "jeu/coup.h"

#include "jeu/etat_du_jeu.h"
#include "jeu/sauvegarde.h"

namespace veltor {

// Each enumerator's value is its own letter, so the character casts straight to the sort; any
// other single character is refused.
std::optional<coup> lire_coup(std::string_view texte) {
  if (texte.size() == 1) {
    switch (texte[0]) {
      case 'U':
      case 'R':
      case 'T':
      case 'M':
        return coup{static_cast<sorte_de_coup>(texte[0]), 0};
      default:
        return std::nullopt;
    }
  }
  // Exactly two characters, the second a decimal digit: P12 and the empty text are refused by
  // size, Px by the digit test.
  if (texte.size() != 2 || texte[1] < '0' || texte[1] > '9') return std::nullopt;
  const int chiffre = texte[1] - '0';
  switch (texte[0]) {
    case 'P':
    case 'V':
    case 'H':
      // Baskets count from 1, so P0 and P4 are refused and P1 to P3 are accepted.
      if (chiffre < 1 || chiffre > nombre_de_paniers) return std::nullopt;
      return coup{static_cast<sorte_de_coup>(texte[0]), chiffre};
    case 'S':
    case 'O':
      // Slots count from 0 with an exclusive bound, so S0 is accepted.
      if (chiffre >= nombre_d_emplacements) return std::nullopt;
      return coup{static_cast<sorte_de_coup>(texte[0]), chiffre};
    default:
      return std::nullopt;
  }
}

std::optional<refus_du_plan> refus_du_coup(const plan_de_niveau& plan, const coup& c) {
  if (!c.sur_un_panier()) return std::nullopt;
  // The hidden door is checked first, so a flip on a hidden basket reports panier_cache even when
  // its button is also disabled.
  if (!plan.porte_visible(c.chiffre)) return refus_du_plan::panier_cache;
  if (c.sorte == sorte_de_coup::panier) return std::nullopt;
  if (!plan.retournement_permis(c.chiffre, sens_du_coup(c)))
    return refus_du_plan::retournement_desactive;
  return std::nullopt;
}

std::string texte_du_coup(const coup& c) {
  std::string texte(1, static_cast<char>(c.sorte));
  switch (c.sorte) {
    case sorte_de_coup::revenir:
    case sorte_de_coup::recommencer:
    case sorte_de_coup::vitesse:
    case sorte_de_coup::mode:
      return texte;
    // Appends a single character, so chiffre must be 0 to 9, which every coup built by lire_coup
    // meets.
    default:
      return texte + static_cast<char>('0' + c.chiffre);
  }
}

}  // namespace veltor
