#include "session/clavier.h"

namespace veltor {
namespace {

// La lettre majuscule que la touche produit, ou 0.
char lettre_de(const touche& t) {
  if (t.cle.size() != 1) return 0;
  const char c = t.cle[0];
  if (c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
  if (c >= 'A' && c <= 'Z') return c;
  return 0;
}

// Le panier 1..3 d'une touche d'une rangée de lettres (« KeyQ KeyW KeyE »), ou 0.
int panier_de_la_place(const std::string& place, const char (&rangee)[3]) {
  if (place.size() != 4 || place.compare(0, 3, "Key") != 0) return 0;
  for (int k = 0; k < 3; ++k)
    if (place[3] == rangee[k]) return k + 1;
  return 0;
}

}  // namespace

int chiffre_de_la_touche(const touche& t) {
  if (t.ctrl || t.alt) return 0;
  if (t.cle.size() == 1 && t.cle[0] >= '1' && t.cle[0] <= '9') return t.cle[0] - '0';
  if (t.pave) {
    // Le pavé sans verrouillage numérique : Fin, Bas et Page suivante sont ses 1, 2, 3.
    if (t.cle == "End") return 1;
    if (t.cle == "ArrowDown") return 2;
    if (t.cle == "PageDown") return 3;
    return 0;
  }
  // Sur un clavier français, la touche 1 sans Maj donne « & » : sa place la trahit.
  if (t.place.size() == 6 && t.place.compare(0, 5, "Digit") == 0 && t.place[5] >= '1' &&
      t.place[5] <= '9')
    return t.place[5] - '0';
  return 0;
}

touche_lue lire_touche(const touche& t) {
  using a = action_clavier;
  const int chiffre = chiffre_de_la_touche(t);
  if (chiffre >= 1 && chiffre <= 3) return {a::panier, chiffre};

  const char lettre = lettre_de(t);
  if (t.ctrl && !t.maj && !t.alt) {
    switch (lettre) {
      case 'Z':
        return {a::revenir_en_arriere};
      case 'S':
        return {a::sauver};
      case 'O':
        return {a::ouvrir};
      case 'Q':
        return {a::quitter};
      default:
        return {};
    }
  }
  if (t.ctrl || t.alt) return {};

  if (t.cle == "Backspace") return {a::revenir_en_arriere};
  if (t.cle == "F1") return {a::aide};

  // Les retournements, par leur place quand elle est connue, par leur lettre sinon.
  if (!t.place.empty()) {
    if (const int b = panier_de_la_place(t.place, {'Q', 'W', 'E'})) return {a::vertical, b};
    if (const int b = panier_de_la_place(t.place, {'A', 'S', 'D'})) return {a::horizontal, b};
  } else {
    switch (lettre) {
      case 'A':
        return {a::vertical, 1};
      case 'Z':
        return {a::vertical, 2};
      case 'E':
        return {a::vertical, 3};
      case 'Q':
        return {a::horizontal, 1};
      case 'S':
        return {a::horizontal, 2};
      case 'D':
        return {a::horizontal, 3};
      default:
        break;
    }
  }
  switch (lettre) {
    case 'R':
      return {a::recommencer};
    case 'M':
      return {a::mode};
    case 'C':
      return {a::son};  // couper le son, ou le remettre
    case 'V':
      return {a::vitesse};
    case 'P':
      return {a::a_propos};
    case 'I':
      return {a::indice};
    default:
      return {};
  }
}

}  // namespace veltor
