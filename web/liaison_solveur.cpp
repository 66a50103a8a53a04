// Le solveur seul, pour le travailleur de la page qui cherche l'indice (travailleur_indice.js) :
// la recherche y prend le temps qu'il faut sans arrêter la page. La demande vient de la
// session (liaison_indice.cpp) : le plan en 84 octets, la ligne tenue, le niveau.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cstring>
#include <exception>
#include <string>

#include "jeu/coup.h"
#include "outils/solveur/solveur.h"

namespace veltor::web {
namespace {

using emscripten::val;

// {niveau, possible, coups: ["P1", ...], etatsVisites, interrompue}, ou null quand la demande
// ne se lit pas ou que la recherche échoue (mémoire épuisée...).
val resoudre(const val& plan_en_octets, const val& ligne, int niveau) {
  plan_de_niveau plan{};
  piece haut[cote_du_panier]{};
  if (plan_en_octets["length"].as<int>() != static_cast<int>(sizeof plan) ||
      ligne["length"].as<int>() != cote_du_panier)
    return val::null();
  unsigned char octets[sizeof plan];
  for (std::size_t k = 0; k < sizeof plan; ++k)
    octets[k] = static_cast<unsigned char>(plan_en_octets[k].as<int>());
  std::memcpy(&plan, octets, sizeof plan);
  for (int k = 0; k < cote_du_panier; ++k) haut[k] = static_cast<piece>(ligne[k].as<int>());
  try {
    const solveur::solution s = solveur::resoudre_position(plan, haut, niveau);
    val o = val::object();
    o.set("niveau", s.niveau);
    o.set("possible", s.possible);
    val coups = val::array();
    for (const coup& c : s.coups) coups.call<void>("push", texte_du_coup(c));
    o.set("coups", coups);
    o.set("etatsVisites", static_cast<double>(s.etats_visites));
    o.set("interrompue", s.interrompue);
    return o;
  } catch (const std::exception&) {
    return val::null();
  }
}

}  // namespace
}  // namespace veltor::web

EMSCRIPTEN_BINDINGS(veltor95_solveur) { emscripten::function("resoudre", &veltor::web::resoudre); }
