// Ce que partagent les tests des règles : un panier écrit comme dans la table des niveaux,
// et une partie dont les requêtes tiennent la trace de tout, son et passes de dessin compris.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "jeu/etat_du_jeu.h"
#include "jeu/requetes_sans_fenetre.h"
#include "tests/commun/requetes_espionnes.h"

namespace veltor::test {

// « 00000 40004 50005 40004 51235 » : cinq rangées depuis le haut, un chiffre par colonne.
inline void poser_panier(etat_du_jeu& etat, int panier, std::string_view texte) {
  for (int r = 1; r <= 5; ++r)
    for (int c = 1; c <= 5; ++c) {
      const char ch = texte[static_cast<std::size_t>((r - 1) * 6 + (c - 1))];
      etat.cellule(panier, r, c) = static_cast<piece>(ch <= '9' ? ch - '0' : ch - 'A' + 10);
    }
}

inline std::string lire_panier(const etat_du_jeu& etat, int panier) {
  std::string texte;
  for (int r = 1; r <= 5; ++r) {
    if (r > 1) texte += ' ';
    for (int c = 1; c <= 5; ++c) texte += "0123456789ABCDEF"[etat.cellule(panier, r, c)];
  }
  return texte;
}

inline void poser_haut(etat_du_jeu& etat, std::string_view texte) {
  for (int k = 1; k <= 5; ++k) {
    const char ch = texte[static_cast<std::size_t>(k - 1)];
    etat.haut(k) = static_cast<piece>(ch <= '9' ? ch - '0' : ch - 'A' + 10);
  }
}

inline std::string lire_haut(const etat_du_jeu& etat) {
  std::string texte;
  for (int k = 1; k <= 5; ++k) texte += "0123456789ABCDEF"[etat.haut(k)];
  return texte;
}

using essais::requetes_espionnes;

// Un état, ses requêtes sans fenêtre espionnées et la trace qui les enveloppe.
struct partie {
  etat_du_jeu etat;
  requetes_espionnes corps{etat};
  requetes_enregistrees trace{etat, corps};

  // Un état vide de tout, au niveau donné : les tests y posent leurs propres paniers.
  explicit partie(int niveau = 1) { etat.numero_niveau = static_cast<octet>(niveau); }
  const std::vector<std::string>& lignes() const { return trace.lignes(); }
  std::size_t nombre_de(std::string_view debut) const {
    std::size_t n = 0;
    for (const auto& l : trace.lignes())
      if (l.starts_with(debut)) ++n;
    return n;
  }
};

}  // namespace veltor::test
