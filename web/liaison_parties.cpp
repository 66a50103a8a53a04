// Les parties sauvegardées dans le navigateur : le fichier VELTOR.CFG de six emplacements,
// ses 570 octets gardés entiers dans le stockage local de la page, sous une seule clé, en
// hexadécimal ; les deux dialogues des parties (dialogue_des_parties) vus de JavaScript ; et
// l'export et l'import du fichier, octet pour octet.
//
// Le stockage local se lit et s'écrit d'un seul appel synchrone : la relecture, la fusion et
// l'écriture d'une sauvegarde se font dans le même appel, sans que la page rende la main
// entre-temps. Ses échecs deviennent les textes d'erreur du jeu, ceux que donnerait le
// fichier du bureau : rien d'enregistré (« Fichier introuvable »), un stockage interdit à la
// page (« Accès au fichier refusé »), un stockage plein (« Disque plein »), un fichier trop
// court (« Lecture au delà de la fin de fichier »).
#include <emscripten.h>
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <array>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "jeu/sauvegarde.h"
#include "session/clavier.h"
#include "session/session_de_jeu.h"
#include "session/textes.h"

namespace veltor::web {
namespace {

using emscripten::val;

constexpr int absent = -1;
constexpr int refuse = -2;
constexpr int plein = 1;

// Le fichier, en hexadécimal, sous la clé « VELTOR95/VELTOR.CFG ». Un stockage que la page ne
// peut pas toucher (cookies interdits, page sans fenêtre) lève une exception dès l'accès.

// Le JavaScript des trois appels, écrit à la main : clang-format le lirait comme du C++.
// clang-format off

// 1 si la clé est là, ou si le stockage ne se laisse pas examiner (la lecture dira pourquoi).
EM_JS(int, stockage_present, (), {
  try {
    return globalThis.localStorage.getItem("VELTOR95/VELTOR.CFG") === null ? 0 : 1;
  } catch (e) {
    return 1;
  }
});

// Les octets lus (au plus `taille`), ou -1 sans fichier, -2 sans accès. La lecture s'arrête
// au premier caractère qui n'est pas une paire de chiffres hexadécimaux, comme un fichier
// coupé là.
EM_JS(int, stockage_lire, (unsigned char* octets, int taille), {
  var texte;
  try {
    texte = globalThis.localStorage.getItem("VELTOR95/VELTOR.CFG");
  } catch (e) {
    return -2;
  }
  if (texte === null) return -1;
  var chiffres = "0123456789abcdef";
  var n = 0;
  while (n < taille && 2 * n + 2 <= texte.length) {
    var fort = chiffres.indexOf(texte.charAt(2 * n).toLowerCase());
    var faible = chiffres.indexOf(texte.charAt(2 * n + 1).toLowerCase());
    if (fort < 0 || faible < 0) break;
    HEAPU8[octets + n] = fort * 16 + faible;
    ++n;
  }
  return n;
});

// 0 : écrit ; 1 : stockage plein ; 2 : sans accès.
EM_JS(int, stockage_ecrire, (const unsigned char* octets, int taille), {
  var texte = "";
  for (var i = 0; i < taille; ++i) {
    var o = HEAPU8[octets + i];
    texte += (o < 16 ? "0" : "") + o.toString(16);
  }
  try {
    globalThis.localStorage.setItem("VELTOR95/VELTOR.CFG", texte);
    return 0;
  } catch (e) {
    var plein = e && (e.name === "QuotaExceededError" || e.code === 22);
    return plein ? 1 : 2;
  }
});

// clang-format on

erreur_es erreur(std::string texte) { return erreur_es{std::move(texte)}; }

using octets_du_fichier = std::array<unsigned char, sizeof(emplacements_des_parties)>;

// Les enregistrements lus en entier entrent dans la copie, dans l'ordre ; un fichier trop
// court s'arrête au premier qui manque.
resultat_es lire_le_stockage(emplacements_des_parties& copie) {
  octets_du_fichier octets{};
  const int n = stockage_lire(octets.data(), static_cast<int>(octets.size()));
  if (n == absent) return erreur(texte_d_erreur(ENOENT));
  if (n == refuse) return erreur(texte_d_erreur(EACCES));
  for (std::size_t k = 0; k < copie.size(); ++k) {
    const std::size_t debut = k * sizeof(partie_sauvegardee);
    if (static_cast<std::size_t>(n) < debut + sizeof(partie_sauvegardee))
      return erreur(texte_lecture_trop_courte);
    std::memcpy(&copie[k], octets.data() + debut, sizeof(partie_sauvegardee));
  }
  return std::nullopt;
}

resultat_es ecrire_le_stockage(const emplacements_des_parties& a_ecrire) {
  const auto* octets = reinterpret_cast<const unsigned char*>(a_ecrire.data());
  switch (stockage_ecrire(octets, static_cast<int>(sizeof a_ecrire))) {
    case 0:
      return std::nullopt;
    case plein:
      return erreur(texte_disque_plein);
    default:
      return erreur(texte_d_erreur(EACCES));
  }
}

// Le support des parties de la page : pas de dossier à retrouver, le stockage est toujours le
// même.
class parties_de_la_page final : public support_des_parties {
 public:
  resultat_es entrer() override { return std::nullopt; }
  bool fichier_present() override { return stockage_present() != 0; }
  resultat_es lire(emplacements_des_parties& copie) override { return lire_le_stockage(copie); }
  // Relu, fusionné et écrit dans le même appel : aucun autre script de la page ne passe entre
  // la relecture et l'écriture.
  resultat_es sauver(const emplacements_des_parties& copie, emplacements_marques marques) override {
    emplacements_des_parties a_ecrire = copie;
    emplacements_des_parties relu{};
    if (!lire_le_stockage(relu)) a_ecrire = fusionner_les_emplacements(copie, relu, marques);
    return ecrire_le_stockage(a_ecrire);
  }
};

// Une erreur telle que la boîte la montre, avec son point ; vide quand tout a réussi.
std::string texte_de_la_boite(const resultat_es& r) { return r ? r->texte + "." : std::string(); }

// Un des deux dialogues, tenu par la page de sa création à la fin : sa copie des
// emplacements vit d'une montrée à l'autre, comme celle de la fenêtre du bureau.
class dialogue_de_la_page {
 public:
  explicit dialogue_de_la_page(bool pour_sauver)
      : logique_(
            pour_sauver ? dialogue_des_parties::sorte::sauver : dialogue_des_parties::sorte::ouvrir,
            std::make_unique<parties_de_la_page>()) {}

  std::string montrer() { return texte_de_la_boite(logique_.montrer()); }
  std::string legende(int k) const { return k >= 0 && k < 6 ? logique_.legende(k) : ""; }
  bool actif(int k) const { return k >= 0 && k < 6 && logique_.actif(k); }
  // Ouvrir : les requêtes des règles mettent le plateau rendu dans les étapes de la session,
  // que la page montre une fois le dialogue fermé.
  std::string cliquer(int k, session_de_jeu* session) {
    if (k < 0 || k >= nombre_d_emplacements || session == nullptr) return "";
    return texte_de_la_boite(logique_.cliquer(k, session->etat(), session->requetes_des_regles()));
  }

 private:
  dialogue_des_parties logique_;
};

// Le fichier pour l'export : {erreur, octets} ; les 570 octets quand il se lit en entier.
val lire_le_fichier() {
  emplacements_des_parties copie{};
  val resultat = val::object();
  const resultat_es e = lire_le_stockage(copie);
  resultat.set("erreur", texte_de_la_boite(e));
  if (e) {
    resultat.set("octets", val::null());
    return resultat;
  }
  const auto* octets = reinterpret_cast<const unsigned char*>(copie.data());
  // Une copie : la vue sur la mémoire du module ne survit pas à ce retour.
  resultat.set("octets",
               val(emscripten::typed_memory_view(sizeof copie, octets)).call<val>("slice"));
  return resultat;
}

// Un fichier choisi par le joueur (ses premiers octets, au plus 570 comptent) remplace le
// fichier des parties s'il peut l'être : assez long pour six enregistrements, et chaque
// emplacement occupé rendable au jeu. Sinon rien n'est enregistré et l'erreur est rendue.
std::string importer(const val& octets_lus) {
  const std::vector<int> lus = emscripten::vecFromJSArray<int>(octets_lus);
  if (lus.size() < sizeof(emplacements_des_parties))
    return texte_de_la_boite(erreur(texte_lecture_trop_courte));
  octets_du_fichier octets{};
  for (std::size_t i = 0; i < octets.size(); ++i) octets[i] = static_cast<unsigned char>(lus[i]);
  emplacements_des_parties fichier{};
  std::memcpy(fichier.data(), octets.data(), sizeof fichier);
  for (const partie_sauvegardee& p : fichier)
    if (p.numero_niveau != 0 && !emplacement_valide(p))
      return texte_de_la_boite(erreur(texte_partie_invalide));
  return texte_de_la_boite(ecrire_le_stockage(fichier));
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
  emscripten::function("chiffreDeLaTouche", &veltor::web::chiffre_du_navigateur);
  emscripten::function("nomDeLEmplacement", &veltor::web::nom_de_l_emplacement_k);
}
