// Les parties sauvegardées dans le navigateur : le fichier VELTOR.CFG de six emplacements,
// ses 570 octets gardés entiers par la page (web/parties.js, dans la base IndexedDB de la
// page) ; les deux dialogues des parties (dialogue_des_parties) vus de JavaScript ; et
// l'export et l'import du fichier, octet pour octet.
//
// La base ne se lit et ne s'écrit qu'en différé : la page lit le fichier dans une
// transaction, appelle ici aussitôt, dans le rappel de la lecture, avec les octets lus, et
// écrit dans la même transaction les octets que rend l'appel. Une transaction d'écriture ne
// se mêle à aucune autre sur le fichier, même d'un autre onglet : la relecture, la fusion et
// l'écriture d'une sauvegarde ne laissent passer aucun autre jeu entre elles. Les échecs de
// la base deviennent les textes d'erreur du jeu, ceux que donnerait le fichier du bureau :
// rien d'enregistré (« Fichier introuvable »), une base interdite à la page (« Accès au
// fichier refusé »), une base pleine (« Disque plein »), un fichier trop court (« Lecture au
// delà de la fin de fichier »).
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "jeu/sauvegarde.h"
#include "session/clavier.h"
#include "session/session_de_jeu.h"
#include "session/textes.h"

namespace veltor::web {
namespace {

using emscripten::val;

erreur_es erreur(std::string texte) { return erreur_es{std::move(texte)}; }

// Le fichier tel que la page vient de le lire : ses octets (un Uint8Array), null quand rien
// n'est enregistré, undefined quand la base n'a pas pu être lue.
struct fichier_lu {
  enum class etat { present, absent, refuse };
  etat e = etat::absent;
  std::vector<unsigned char> octets;
};

fichier_lu depuis_la_page(const val& lu) {
  if (lu.isUndefined()) return {fichier_lu::etat::refuse, {}};
  if (lu.isNull()) return {fichier_lu::etat::absent, {}};
  return {fichier_lu::etat::present, emscripten::convertJSArrayToNumberVector<unsigned char>(lu)};
}

// Les enregistrements lus en entier entrent dans la copie, dans l'ordre ; un fichier trop
// court s'arrête au premier qui manque.
resultat_es lire_le_fichier_lu(const fichier_lu& lu, emplacements_des_parties& copie) {
  if (lu.e == fichier_lu::etat::absent) return erreur(texte_d_erreur(ENOENT));
  if (lu.e == fichier_lu::etat::refuse) return erreur(texte_d_erreur(EACCES));
  for (std::size_t k = 0; k < copie.size(); ++k) {
    const std::size_t debut = k * sizeof(partie_sauvegardee);
    if (lu.octets.size() < debut + sizeof(partie_sauvegardee))
      return erreur(texte_lecture_trop_courte);
    std::memcpy(&copie[k], lu.octets.data() + debut, sizeof(partie_sauvegardee));
  }
  return std::nullopt;
}

// Les octets à donner à la page : une copie, la vue sur la mémoire du module ne survit pas à
// ce retour.
val octets_pour_la_page(const emplacements_des_parties& fichier) {
  const auto* octets = reinterpret_cast<const unsigned char*>(fichier.data());
  return val(emscripten::typed_memory_view(sizeof fichier, octets)).call<val>("slice");
}

// Ce qui passe entre la page et le support pendant un appel : le fichier qu'elle vient de
// lire, et celui qu'elle doit écrire dans la même transaction.
struct echange_avec_la_page {
  fichier_lu lu;
  std::optional<emplacements_des_parties> a_ecrire;
};

// Le support des parties de la page : pas de dossier à retrouver, le fichier est toujours
// celui que la page vient de lire dans sa transaction.
class parties_de_la_page final : public support_des_parties {
 public:
  explicit parties_de_la_page(echange_avec_la_page& echange) : echange_(echange) {}

  resultat_es entrer() override { return std::nullopt; }
  bool fichier_present() override { return echange_.lu.e != fichier_lu::etat::absent; }
  resultat_es lire(emplacements_des_parties& copie) override {
    return lire_le_fichier_lu(echange_.lu, copie);
  }
  // Relu dans la transaction même où la page écrira : la fusion se fait avec ce que la base
  // tient à cet instant, quel que soit l'onglet qui l'a écrit.
  resultat_es sauver(const emplacements_des_parties& copie, emplacements_marques marques) override {
    emplacements_des_parties a_ecrire = copie;
    emplacements_des_parties relu{};
    if (!lire_le_fichier_lu(echange_.lu, relu))
      a_ecrire = fusionner_les_emplacements(copie, relu, marques);
    echange_.a_ecrire = a_ecrire;
    return std::nullopt;
  }

 private:
  echange_avec_la_page& echange_;
};

// Une erreur telle que la boîte la montre, avec son point ; vide quand tout a réussi.
std::string texte_de_la_boite(const resultat_es& r) { return r ? r->texte + "." : std::string(); }

// Un des deux dialogues, tenu par la page de sa création à la fin : sa copie des
// emplacements vit d'une montrée à l'autre, comme celle de la fenêtre du bureau. Chaque
// appel reçoit le fichier que la page vient de lire.
class dialogue_de_la_page {
 public:
  explicit dialogue_de_la_page(bool pour_sauver)
      : echange_(std::make_unique<echange_avec_la_page>()),
        logique_(
            pour_sauver ? dialogue_des_parties::sorte::sauver : dialogue_des_parties::sorte::ouvrir,
            std::make_unique<parties_de_la_page>(*echange_)) {}

  std::string montrer(const val& lu) {
    echange_->lu = depuis_la_page(lu);
    return texte_de_la_boite(logique_.montrer());
  }
  std::string legende(int k) const { return k >= 0 && k < 6 ? logique_.legende(k) : ""; }
  bool actif(int k) const { return k >= 0 && k < 6 && logique_.actif(k); }
  // {erreur, octets} : octets, ceux que la page écrit dans la transaction de la lecture
  // (sauver), null sans rien à écrire. Ouvrir : les requêtes des règles mettent le plateau
  // rendu dans les étapes de la session, que la page montre une fois le dialogue fermé.
  val cliquer(int k, session_de_jeu* session, const val& lu) {
    echange_->lu = depuis_la_page(lu);
    echange_->a_ecrire.reset();
    resultat_es e;
    if (k >= 0 && k < nombre_d_emplacements && session != nullptr)
      e = logique_.cliquer(k, session->etat(), session->requetes_des_regles());
    val resultat = val::object();
    resultat.set("erreur", texte_de_la_boite(e));
    resultat.set("octets",
                 !e && echange_->a_ecrire ? octets_pour_la_page(*echange_->a_ecrire) : val::null());
    echange_->a_ecrire.reset();
    return resultat;
  }

 private:
  std::unique_ptr<echange_avec_la_page> echange_;  // à une place fixe : le support la tient
  dialogue_des_parties logique_;
};

// Le fichier pour l'export, d'après ce que la page vient de lire : {erreur, octets} ; les
// 570 octets quand il se lit en entier.
val lire_le_fichier(const val& lu) {
  emplacements_des_parties copie{};
  val resultat = val::object();
  const resultat_es e = lire_le_fichier_lu(depuis_la_page(lu), copie);
  resultat.set("erreur", texte_de_la_boite(e));
  resultat.set("octets", e ? val::null() : octets_pour_la_page(copie));
  return resultat;
}

// Un fichier choisi par le joueur (ses premiers octets, au plus 570 comptent) remplace le
// fichier des parties s'il peut l'être : assez long pour six enregistrements, et chaque
// emplacement occupé rendable au jeu. {erreur, octets} : les 570 octets à écrire, ou
// l'erreur, et rien à écrire.
val importer(const val& octets_lus) {
  const std::vector<int> lus = emscripten::vecFromJSArray<int>(octets_lus);
  val resultat = val::object();
  resultat.set("octets", val::null());
  if (lus.size() < sizeof(emplacements_des_parties)) {
    resultat.set("erreur", texte_de_la_boite(erreur(texte_lecture_trop_courte)));
    return resultat;
  }
  std::vector<unsigned char> octets(sizeof(emplacements_des_parties));
  for (std::size_t i = 0; i < octets.size(); ++i) octets[i] = static_cast<unsigned char>(lus[i]);
  emplacements_des_parties fichier{};
  std::memcpy(fichier.data(), octets.data(), sizeof fichier);
  for (const partie_sauvegardee& p : fichier)
    if (p.numero_niveau != 0 && !emplacement_valide(p)) {
      resultat.set("erreur", texte_de_la_boite(erreur(texte_partie_invalide)));
      return resultat;
    }
  resultat.set("erreur", std::string());
  resultat.set("octets", octets_pour_la_page(fichier));
  return resultat;
}

// Le texte d'une écriture que la base a refusée : « plein » quand elle n'a plus de place,
// tout autre échec est un refus d'accès.
std::string texte_de_l_ecriture_refusee(const std::string& echec) {
  return texte_de_la_boite(
      erreur(echec == "plein" ? std::string(texte_disque_plein) : texte_d_erreur(EACCES)));
}

// Le chiffre 1..9 d'une touche du navigateur (les six emplacements prennent 1..6), 0 sinon.
int chiffre_du_navigateur(const std::string& cle, const std::string& place, bool ctrl, bool maj,
                          bool alt, bool pave) {
  return chiffre_de_la_touche({cle, place, ctrl, maj, alt, pave});
}

std::string nom_de_l_emplacement_k(int k, const std::string& legende) {
  return textes::nom_de_l_emplacement(k, legende);
}

}  // namespace
}  // namespace veltor::web

EMSCRIPTEN_BINDINGS(veltor95_parties) {
  using veltor::web::dialogue_de_la_page;
  // La session elle-même, telle que la donne Session.sessionDeJeu() : la page ne fait que la
  // passer aux dialogues, elle ne la détruit jamais.
  emscripten::class_<veltor::session_de_jeu>("SessionDeJeu");
  emscripten::class_<dialogue_de_la_page>("DialogueDesParties")
      .constructor<bool>()
      .function("montrer", &dialogue_de_la_page::montrer)
      .function("legende", &dialogue_de_la_page::legende)
      .function("actif", &dialogue_de_la_page::actif)
      .function("cliquer", &dialogue_de_la_page::cliquer, emscripten::allow_raw_pointers());
  emscripten::function("lireLeFichierDesParties", &veltor::web::lire_le_fichier);
  emscripten::function("importerLeFichierDesParties", &veltor::web::importer);
  emscripten::function("texteDeLEcritureRefusee", &veltor::web::texte_de_l_ecriture_refusee);
  emscripten::function("chiffreDeLaTouche", &veltor::web::chiffre_du_navigateur);
  emscripten::function("nomDeLEmplacement", &veltor::web::nom_de_l_emplacement_k);
}
