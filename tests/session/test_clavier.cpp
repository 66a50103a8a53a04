// Les touches dans les termes des navigateurs (KeyboardEvent : key, code) : ce que la page du
// jeu donnera telle quelle, et que la fenêtre Qt traduit des siens.
#include <gtest/gtest.h>

#include "session/clavier.h"

namespace veltor {
namespace {

// Each case expects the physical key place (code) to decide the action, whatever character the
// layout types; the flags after key and code are, by the case names, Ctrl, Shift, Alt and keypad.
TEST(ClavierDeLaSession, ChaqueToucheEtSonAction) {
  using a = action_clavier;
  // An empty expected reading {} means the key triggers nothing, as with End off the keypad or
  // Ctrl+Shift+z.
  const struct {
    const char* nom;
    touche t;
    touche_lue attendue;
  } cas[] = {
      {"& à la place du 1 (français)", {"&", "Digit1"}, {a::panier, 1}},
      {"Maj+2 d'un clavier anglais", {"@", "Digit2", false, true}, {a::panier, 2}},
      {"3 du pavé", {"3", "Numpad3", false, false, false, true}, {a::panier, 3}},
      {"Fin du pavé", {"End", "Numpad1", false, false, false, true}, {a::panier, 1}},
      {"Fin hors du pavé", {"End", "End"}, {}},
      {"Ctrl+1", {"1", "Digit1", true}, {}},
      {"a à la place du Q (français)", {"a", "KeyQ"}, {a::vertical, 1}},
      {"q à la place du A (français)", {"q", "KeyA"}, {a::horizontal, 1}},
      {"z d'un clavier anglais, sans retournement", {"z", "KeyZ"}, {}},
      {"z sans place connue", {"z", ""}, {a::vertical, 2}},
      {"Ctrl+z", {"z", "KeyW", true}, {a::revenir_en_arriere}},
      {"Ctrl+Maj+z", {"Z", "KeyW", true, true}, {}},
      {"Retour arrière", {"Backspace", "Backspace"}, {a::revenir_en_arriere}},
      {"Alt+r", {"r", "KeyR", false, false, true}, {}},
      {"Maj+I", {"I", "KeyI", false, true}, {a::indice}},
      {"F1", {"F1", "F1"}, {a::aide}},
  };
  // The case name is streamed into the failure, so a broken row is named.
  for (const auto& c : cas) EXPECT_EQ(lire_touche(c.t), c.attendue) << c.nom;
  // On "&" over Digit6 the place wins and gives 6; with no code, the text "7" is read; a letter
  // gives 0.
  EXPECT_EQ(chiffre_de_la_touche({"&", "Digit6"}), 6);
  EXPECT_EQ(chiffre_de_la_touche({"7", ""}), 7);
  EXPECT_EQ(chiffre_de_la_touche({"x", "KeyX"}), 0);
}

}  // namespace
}  // namespace veltor
