// La console joue comme la fenêtre : mêmes règles, mêmes requêtes, mêmes dialogues des
// parties, et ne laisse faire que ce que la fenêtre laisserait faire au joueur.
#include "outils/console/console.h"

#include <chrono>
#include <filesystem>
#include <iomanip>
#include <memory>
#include <optional>
#include <sstream>

#include "jeu/etat_du_jeu.h"
#include "jeu/historique.h"
#include "jeu/requetes_sans_fenetre.h"
#include "jeu/sauvegarde.h"
#include "outils/solveur/solveur.h"
#include "session/session_de_jeu.h"
#include "systeme/fichier_des_parties.h"

namespace veltor::console {
namespace {

// Prefix of every line written to the error stream: argument refusals, refused moves and file
// errors.
constexpr const char* nom_du_programme = "veltor95-console";
// Printed after the reason by refuser_arguments, so every argument refusal ends with this text.
constexpr const char* usage =
    "usage : veltor95-console [--trace] [--historique] [--dossier DOSSIER] NIVEAU COUP...\n"
    "        veltor95-console --resoudre N... | --resoudre tout\n"
    "        veltor95-console [--dossier DOSSIER] --indice NIVEAU COUP...\n"
    "COUP : P1..P3 (panier), V1..V3, H1..H3 (retournements), U (retour en arrière),\n"
    "       R (recommencer), T (vitesse), M (mode d'affichage), S0..S5 (sauver), O0..O5 (ouvrir)\n";

}  // namespace

namespace {

// Un numéro de niveau écrit en chiffres décimaux seulement, 1..80.
std::optional<int> lire_niveau(const std::string& texte) {
  // More than two characters is refused before the loop, so n never exceeds 99 and cannot
  // overflow: "07" gives 7, "007" and "+5" are refused.
  if (texte.empty() || texte.size() > 2) return std::nullopt;
  int n = 0;
  for (char c : texte) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  // "0" and "00" get through the digit loop as 0 and are refused here, as is "81".
  if (n < 1 || n > nombre_de_niveaux) return std::nullopt;
  return n;
}

// La suite de la trace : elle ne fait rien, que retenir chaque niveau terminé ; la session
// fait le reste.
class niveaux_termines : public requetes_muettes {
 public:
  // Holds a reference to the session's state and reads numero_niveau only when a window request
  // arrives, so it records the level number as it stands at that moment.
  explicit niveaux_termines(const etat_du_jeu& etat) : etat_(etat) {}
  void montrer_fenetre_suivant(const std::string&) override {
    // Every request appends, so a level finished twice appears twice.
    termines.push_back(etat_.numero_niveau);
  }
  void montrer_fenetre_fin() override { termines.push_back(etat_.numero_niveau); }

  std::vector<int> termines;

 private:
  const etat_du_jeu& etat_;
};

// One hex digit per byte from its low four bits only: a byte 0x1A writes "A". The result has
// exactly n characters.
std::string chiffres(const octet* o, int n) {
  std::string texte;
  for (int i = 0; i < n; ++i) texte += "0123456789ABCDEF"[o[i] & 0x0F];
  return texte;
}

// panier counts from 1. The rows are separated by a space, each row being cote_du_panier digits.
std::string texte_du_panier(const plan_de_niveau& plan, int panier) {
  std::string texte;
  for (int r = 1; r <= cote_du_panier; ++r) {
    if (r > 1) texte += ' ';
    texte += chiffres(plan.paniers[panier - 1][r - 1], cote_du_panier);
  }
  return texte;
}

// Shared by the current position and by the history, which differ only by prefixe ("" or
// "historique_"). Writes six flip flags, three door flags, one line per basket and then the top
// row.
void ecrire_position(std::ostream& o, const std::string& prefixe, const plan_de_niveau& plan,
                     const piece* haut, octet ligne_prise) {
  o << prefixe << "retournements " << chiffres(plan.retournements_permis, 6) << '\n';
  o << prefixe << "portes " << chiffres(plan.portes_visibles, 3) << '\n';
  for (int b = 1; b <= nombre_de_paniers; ++b)
    o << prefixe << "panier" << b << ' ' << texte_du_panier(plan, b) << '\n';
  o << prefixe << "haut " << chiffres(haut, cote_du_panier) << '\n';
  // The cast prints the byte as a number rather than as a character.
  o << prefixe << "ligne_prise " << int(ligne_prise) << '\n';
}

// Filled by executer. Options must come before NIVEAU, and the moves follow it.
struct options {
  bool indice = false;
  bool trace = false;
  bool historique = false;
  std::filesystem::path dossier;
  int niveau = 0;
  std::vector<coup> coups;
};

}  // namespace

// La partie de la console : une session sans trames, dont chaque coup est déroulé jusqu'au
// bout, les fenêtres du niveau suivant et de fin fermées aussitôt ; avec ses deux dialogues
// des parties créés une fois.
class partie::interne {
 public:
  // Members are built in declaration order, and session_ is declared first, so session_->etat() is
  // already valid for termines_ and trace_. Moving session_ lower would break this. Each dialogue
  // gets its own support for the same folder.
  interne(int niveau, const std::filesystem::path& dossier)
      : termines_(session_->etat()),
        trace_(session_->etat(), termines_),
        sauver_(dialogue_des_parties::sorte::sauver, parties_du_dossier(dossier)),
        ouvrir_(dialogue_des_parties::sorte::ouvrir, parties_du_dossier(dossier)) {
    // The start is unrolled before trace_ becomes the observer, so trace_ is not installed while
    // the starting level is being shown.
    session_->commencer_niveau(niveau);
    derouler();
    session_->definir_observateur(&trace_);
  }

  // Joue un coup ; rend la raison du refus quand la fenêtre ne l'aurait pas permis.
  std::optional<std::string> jouer(const coup& c) {
    // Once the game is over, every move is refused, including saving and opening.
    if (session_->partie_finie()) return "la partie est finie";
    const int b = c.chiffre;
    // Computed once for every kind of move, but only baskets and flips consult it. The other kinds
    // ignore it.
    const std::optional<refus_du_plan> refus = refus_du_coup(session_->etat().plan, c);
    switch (c.sorte) {
      case sorte_de_coup::panier:
        // Any refusal of a basket move is reported as a hidden basket.
        if (refus) return "le panier " + std::to_string(b) + " est caché";
        break;
      case sorte_de_coup::retournement_vertical:
      case sorte_de_coup::retournement_horizontal: {
        const bool vertical = c.sorte == sorte_de_coup::retournement_vertical;
        const std::string bouton = std::string("le bouton de retournement ") +
                                   (vertical ? "vertical" : "horizontal") + " du panier " +
                                   std::to_string(b);
        // Refusal values other than these two let the flip be played.
        if (refus == refus_du_plan::panier_cache) return bouton + " est caché";
        if (refus == refus_du_plan::retournement_desactive) return bouton + " est désactivé";
        break;
      }
      case sorte_de_coup::sauver:
      case sorte_de_coup::ouvrir: {
        // Both dialogues live as long as the game. montrer resets the filled marks, so each save
        // writes only the slot just filled.
        dialogue_des_parties& d = c.sorte == sorte_de_coup::sauver ? sauver_ : ouvrir_;
        // La montrée a ses propres erreurs ; le dialogue s'ouvre quand même.
        const resultat_es montree = d.montrer();
        // Only the opening dialogue ever disables buttons, from empty slots, which is why the
        // message names it.
        if (!d.actif(b))
          return "l'emplacement " + std::to_string(b) + " du dialogue d'ouverture est désactivé";
        // Noted after the activity check, so a refused slot leaves no trace line. Errors come
        // after the move line, showing error first.
        trace_.noter("coup " + texte_du_coup(c));
        if (montree) noter_erreur(*montree);
        // A click error is recorded, but the move is still unrolled and is not refused.
        if (const resultat_es clic =
                d.cliquer(b, session_->etat(), session_->requetes_des_regles()))
          noter_erreur(*clic);
        derouler();
        return std::nullopt;
      }
      default:
        break;
    }
    // Ordinary moves: trace line first, then the command, so the requests it causes follow the
    // move line.
    trace_.noter("coup " + texte_du_coup(c));
    session_->recevoir({commande::coup, c});
    derouler();
    return std::nullopt;
  }

  // L'indice de la fenêtre : la longueur d'une plus courte fin du niveau depuis la position,
  // ligne tenue comprise, et son premier coup ; « impossible » quand il n'y en a plus.
  void ecrire_indice(std::ostream& o) const {
    // Solves from the current plan, top row and level without changing the game.
    const etat_du_jeu& e = session_->etat();
    const solveur::solution s =
        solveur::resoudre_position(e.plan, e.ligne_du_haut, e.numero_niveau);
    o << "indice : ";
    if (!s.possible) {
      o << "impossible\n";
      return;
    }
    // A result with no moves prints "0 coups" with no first move.
    o << s.coups.size() << " coups";
    if (!s.coups.empty()) o << " : " << texte_du_coup(s.coups.front());
    o << '\n';
  }

  const etat_du_jeu& etat() const { return session_->etat(); }
  const std::vector<std::string>& trace() const { return trace_.lignes(); }
  // Les textes des boîtes d'erreur des dialogues, dans l'ordre.
  const std::vector<std::string>& erreurs_de_fichier() const { return erreurs_de_fichier_; }

  // One "key value" line per item, in a fixed order. History and trace are optional blocks at the
  // end.
  void ecrire(std::ostream& o, bool avec_historique, bool avec_trace) const {
    const etat_du_jeu& e = session_->etat();
    o << "niveau " << int(e.numero_niveau) << '\n';
    ecrire_position(o, "", e.plan, e.ligne_du_haut, e.ligne_prise);
    o << "pas " << int(e.nombre_de_pas) << '\n';
    o << "mode " << int(e.mode_affichage) << '\n';
    o << "termines";
    // "-" marks the case where no level was finished.
    if (termines_.termines.empty()) o << " -";
    for (int n : termines_.termines) o << ' ' << n;
    o << '\n';
    o << "fin_du_jeu " << (session_->partie_finie() ? 1 : 0) << '\n';
    if (avec_historique) {
      // The history is the single memorised position, one step deep.
      const historique& h = session_->historique_memorise();
      ecrire_position(o, "historique_", h.plan, h.ligne_du_haut, h.ligne_prise);
    }
    if (avec_trace) {
      o << "trace\n";
      for (const std::string& l : trace_.lignes()) o << l << '\n';
    }
  }

 private:
  // erreur_es texts have no final period. It is added here, and the same text goes to both the
  // trace and the error list.
  void noter_erreur(const erreur_es& e) {
    trace_.noter("erreur " + e.texte + ".");
    erreurs_de_fichier_.push_back(e.texte + ".");
  }

  // Tout ce qui se montre passe d'un coup ; les fenêtres se ferment dès qu'elles s'ouvrent.
  void derouler() {
    // Steps with zero duration until the session has nothing left, then closes any dialogue and
    // starts again, since closing can start a further level. Stops only when no dialogue is shown.
    for (;;) {
      while (session_->avancer_d_une_etape(session_de_jeu::duree::zero())) {
      }
      if (session_->vue().dialogue == dialogue_du_jeu::aucun) break;
      session_->dialogue_ferme();
    }
    // Sounds and effects are taken and dropped so they do not pile up.
    session_->prendre_les_sons();
    session_->prendre_les_effets();
  }

  // Declared first so it is built before the members that read its state.
  std::unique_ptr<session_de_jeu> session_ =
      std::make_unique<session_de_jeu>(session_de_jeu::duree::zero());
  niveaux_termines termines_;
  requetes_enregistrees trace_;
  dialogue_des_parties sauver_;
  dialogue_des_parties ouvrir_;
  std::vector<std::string> erreurs_de_fichier_;
};

// Every public method forwards to interne.
partie::partie(int niveau, const std::filesystem::path& dossier)
    : d_(std::make_unique<interne>(niveau, dossier)) {}
partie::~partie() = default;
std::optional<std::string> partie::jouer(const coup& c) { return d_->jouer(c); }
const etat_du_jeu& partie::etat() const { return d_->etat(); }
const std::vector<std::string>& partie::trace() const { return d_->trace(); }
const std::vector<std::string>& partie::erreurs_de_fichier() const {
  return d_->erreurs_de_fichier();
}
void partie::ecrire(std::ostream& o, bool avec_historique, bool avec_trace) const {
  d_->ecrire(o, avec_historique, avec_trace);
}
void partie::ecrire_indice(std::ostream& o) const { d_->ecrire_indice(o); }

namespace {

// Writes the reason, then the usage text, and returns the argument-error exit code.
int refuser_arguments(std::ostream& erreurs, const std::string& raison) {
  erreurs << nom_du_programme << " : " << raison << '\n' << usage;
  return sortie_arguments_incorrects;
}

// "tout" alone means levels 1..80. Among other arguments it is read as a level and refused. Output
// is buffered and written only once every level has been solved.
int resoudre(const std::vector<std::string>& niveaux_demandes, std::ostream& sortie,
             std::ostream& erreurs) {
  std::vector<int> niveaux;
  if (niveaux_demandes.size() == 1 && niveaux_demandes[0] == "tout") {
    for (int n = 1; n <= nombre_de_niveaux; ++n) niveaux.push_back(n);
  } else {
    for (const std::string& a : niveaux_demandes) {
      const std::optional<int> n = lire_niveau(a);
      if (!n) return refuser_arguments(erreurs, "niveau « " + a + " » hors de 1..80");
      niveaux.push_back(*n);
    }
  }
  if (niveaux.empty())
    return refuser_arguments(erreurs, "--resoudre attend des niveaux ou « tout »");

  std::ostringstream texte;
  std::size_t total = 0;
  const auto debut = std::chrono::steady_clock::now();
  for (int n : niveaux) {
    const solveur::solution s = solveur::resoudre(n);
    texte << "niveau " << n << " : ";
    if (!s.possible) {
      texte << "impossible\n";
      continue;
    }
    // The total counts only solvable levels. The time covers solving alone.
    total += s.coups.size();
    texte << s.coups.size() << " coups :";
    for (const coup& c : s.coups) texte << ' ' << texte_du_coup(c);
    texte << '\n';
  }
  const std::chrono::duration<double> duree = std::chrono::steady_clock::now() - debut;
  texte << "total : " << total << " coups, " << std::fixed << std::setprecision(2) << duree.count()
        << " s\n";
  sortie << texte.str();
  return sortie_reussie;
}

}  // namespace

// --resoudre is recognised only as the first argument. Anywhere else it is an unknown option.
int executer(const std::vector<std::string>& arguments, std::ostream& sortie,
             std::ostream& erreurs) {
  if (!arguments.empty() && arguments[0] == "--resoudre")
    return resoudre({arguments.begin() + 1, arguments.end()}, sortie, erreurs);

  options opt;
  std::size_t i = 0;
  bool dossier_donne = false;
  // Option parsing stops at the first argument that does not begin with "--", which must be
  // NIVEAU.
  for (; i < arguments.size() && arguments[i].starts_with("--"); ++i) {
    const std::string& a = arguments[i];
    if (a == "--indice") {
      opt.indice = true;
    } else if (a == "--trace") {
      opt.trace = true;
    } else if (a == "--historique") {
      opt.historique = true;
    } else if (a == "--dossier") {
      if (i + 1 >= arguments.size()) return refuser_arguments(erreurs, "--dossier sans dossier");
      // The next argument is taken as the folder even if it begins with "--".
      opt.dossier = arguments[++i];
      dossier_donne = true;
    } else {
      return refuser_arguments(erreurs, "option « " + a + " » inconnue");
    }
  }
  if (i >= arguments.size()) return refuser_arguments(erreurs, "NIVEAU manquant");
  const std::optional<int> niveau = lire_niveau(arguments[i]);
  if (!niveau) return refuser_arguments(erreurs, "niveau « " + arguments[i] + " » hors de 1..80");
  opt.niveau = *niveau;
  for (++i; i < arguments.size(); ++i) {
    const std::optional<coup> c = lire_coup(arguments[i]);
    if (!c)
      return refuser_arguments(erreurs, "coup " + std::to_string(opt.coups.size() + 1) + " « " +
                                            arguments[i] + " » inconnu");
    opt.coups.push_back(*c);
  }
  // With no --dossier the current directory is used, or "." if it cannot be obtained.
  if (!dossier_donne) {
    std::error_code ec;
    opt.dossier = std::filesystem::current_path(ec);
    if (ec) opt.dossier = ".";
  }

  partie p(opt.niveau, opt.dossier);
  // Moves are numbered from 1. The first refusal ends the run with nothing written to sortie.
  for (std::size_t k = 0; k < opt.coups.size(); ++k) {
    if (const std::optional<std::string> refus = p.jouer(opt.coups[k])) {
      erreurs << nom_du_programme << " : coup " << k + 1 << " « " << texte_du_coup(opt.coups[k])
              << " » refusé : " << *refus << '\n';
      return sortie_coup_refuse;
    }
  }
  // --indice replaces the state dump, so --historique and --trace have no effect then.
  if (opt.indice) {
    p.ecrire_indice(sortie);
  } else {
    p.ecrire(sortie, opt.historique, opt.trace);
  }
  // File errors are reported after the normal output and change only the exit code.
  const std::vector<std::string>& echecs = p.erreurs_de_fichier();
  for (const std::string& texte : echecs) erreurs << nom_du_programme << " : " << texte << '\n';
  return echecs.empty() ? sortie_reussie : sortie_erreur_de_fichier;
}

}  // namespace veltor::console
