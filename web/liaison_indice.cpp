// L'indice et le lecteur d'écran de la page. La recherche se fait hors de la page, dans un
// travailleur (liaison_solveur.cpp) : la demande et le résultat passent entre eux en objets
// simples, des nombres et des textes de coups. Les noms et descriptions des contrôles sont
// ceux de la fenêtre Qt ; ceux que la session donne (session/textes.h) viennent d'elle.
#include "liaison_indice.h"

#include <emscripten/bind.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#include "jeu/coup.h"
#include "session/disposition.h"
#include "session/textes.h"

namespace veltor::web {
namespace {

using emscripten::val;

val demande(const demande_d_indice& d) {
  const auto* octets = reinterpret_cast<const unsigned char*>(&d.plan);
  val plan = val::array();
  for (std::size_t k = 0; k < sizeof d.plan; ++k) plan.call<void>("push", int{octets[k]});
  val ligne = val::array();
  for (piece p : d.ligne_du_haut) ligne.call<void>("push", int{p});
  val o = val::object();
  o.set("plan", plan);
  o.set("ligne", ligne);
  o.set("niveau", d.niveau);
  // Les numéros restent bien en deçà de 2^53 : un double les garde exacts.
  o.set("numero", static_cast<double>(d.numero));
  return o;
}

// Le résultat du travailleur ; rien quand il n'en a pas (la recherche a échoué) ou qu'un coup
// qu'il donne ne se lit pas.
std::optional<solveur::solution> solution_de(const val& r) {
  if (r.isNull() || r.isUndefined()) return std::nullopt;
  solveur::solution s;
  s.niveau = r["niveau"].isNumber() ? r["niveau"].as<int>() : 0;
  s.possible = r["possible"].isTrue();
  s.interrompue = r["interrompue"].isTrue();
  s.etats_visites =
      r["etatsVisites"].isNumber() ? static_cast<std::size_t>(r["etatsVisites"].as<double>()) : 0;
  const val coups = r["coups"];
  if (!coups.isUndefined() && !coups.isNull()) {
    const int n = coups["length"].as<int>();
    for (int k = 0; k < n; ++k) {
      const std::optional<coup> c = lire_coup(coups[k].as<std::string>());
      if (!c || !c->sur_un_panier()) return std::nullopt;
      s.coups.push_back(*c);
    }
  }
  return s;
}

val nom_et_description(const std::string& nom, const std::string& description) {
  val o = val::object();
  o.set("nom", nom);
  o.set("description", description);
  return o;
}

// Les noms des contrôles, qui ne changent pas ; les descriptions des outils aussi, sauf celle
// de la vitesse, qui suit son chiffre (textes_du_lecteur_en_objet).
val noms_du_lecteur() {
  val o = val::object();
  val outils = val::array();
  for (int place = 0; place < disposition::places_de_la_barre; ++place) {
    const auto outil = static_cast<disposition::outil>(place);
    outils.call<void>("push", nom_et_description(textes::bulle_de_l_outil(outil),
                                                 textes::description_de_l_outil(outil)));
  }
  o.set("outils", outils);
  val paniers = val::array();
  val portes = val::array();
  val retournements = val::array();
  for (int b = 1; b <= nombre_de_paniers; ++b) {
    paniers.call<void>("push", textes::nom_du_panier(b));
    portes.call<void>("push", textes::nom_de_la_porte(b));
    val deux = val::array();
    for (sens_du_retournement sens :
         {sens_du_retournement::vertical, sens_du_retournement::horizontal})
      deux.call<void>("push", nom_et_description(textes::nom_du_retournement(b, sens),
                                                 textes::description_du_retournement(b, sens)));
    retournements.call<void>("push", deux);
  }
  o.set("paniers", paniers);
  o.set("portes", portes);
  o.set("retournements", retournements);
  o.set("ligneDuHaut", std::string(textes::nom_de_la_ligne_du_haut));
  o.set("barreDOutils", std::string(textes::nom_de_la_barre_d_outils));
  o.set("fond", std::string(textes::nom_du_fond));
  o.set("marque", std::string(textes::nom_de_la_marque_de_l_indice));
  return o;
}

}  // namespace

val demande_en_objet(session_de_jeu& s) {
  const std::optional<demande_d_indice> d = s.demander_indice();
  return d ? demande(*d) : val::null();
}

val reponse_en_objet(session_de_jeu& s, double numero, const val& resultat) {
  const reponse_d_indice r =
      s.indice_trouve(static_cast<std::uint64_t>(numero), solution_de(resultat));
  val o = val::object();
  o.set("aMontrer", r.a_montrer);
  o.set("phrase", r.phrase);
  o.set("coupAMarquer", r.coup_a_marquer ? val(texte_du_coup(*r.coup_a_marquer)) : val::null());
  o.set("dansUneBoite", r.dans_une_boite);
  o.set("relance", r.relance ? demande(*r.relance) : val::null());
  return o;
}

val textes_du_lecteur_en_objet(const session_de_jeu& s) {
  const etat_du_jeu& etat = s.etat();
  val o = val::object();
  o.set("ligneDuHaut", textes::description_de_la_ligne_du_haut(etat));
  val paniers = val::array();
  for (int b = 1; b <= nombre_de_paniers; ++b)
    paniers.call<void>("push", textes::description_du_panier(etat, b));
  o.set("paniers", paniers);
  o.set("niveau", textes::nom_du_niveau(etat.numero_niveau));
  o.set("vitesse", textes::description_de_la_vitesse(s.vue().chiffre_de_vitesse));
  return o;
}

}  // namespace veltor::web

EMSCRIPTEN_BINDINGS(veltor95_lecteur) {
  emscripten::function("nomsDuLecteur", &veltor::web::noms_du_lecteur);
}
