// La session du jeu vue de JavaScript : la page du navigateur est une face du jeu comme la
// fenêtre Qt. Elle passe les clics et les touches, fait avancer les étapes à chaque trame,
// dessine la vue, joue les sons et ouvre les fenêtres que la session décide.
//
// La vue passe à chaque trame : elle est mise à plat dans un tableau d'entiers que la page lit
// en place (un Int32Array sur la mémoire du module), sans objet créé par image. La disposition
// des contrôles vient de session/disposition.h : la page n'a aucune coordonnée à elle.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "jeu/coup.h"
#include "jeu/etat_du_jeu.h"
#include "liaison_indice.h"
#include "session/clavier.h"
#include "session/disposition.h"
#include "session/session_de_jeu.h"

namespace veltor::web {
namespace {

using emscripten::val;
namespace dispo = disposition;

// La vue à plat. Chaque place d'image (les 75 cases des paniers, panier par panier, rangée
// par rangée, puis les 5 de la ligne tenue) prend trois entiers : le mode, la pièce, le
// retrait. Viennent ensuite les champs simples, aux indices ci-dessous.
constexpr int places_des_paniers = nombre_de_paniers * cote_du_panier * cote_du_panier;
constexpr int nombre_de_places = places_des_paniers + cote_du_panier;
constexpr int entiers_par_place = 3;
constexpr int indice_du_numero = nombre_de_places * entiers_par_place;
constexpr int indice_des_portes = indice_du_numero + 1;
constexpr int indice_des_retournements = indice_des_portes + nombre_de_paniers;
constexpr int indice_de_la_vitesse = indice_des_retournements + nombre_de_paniers * nombre_de_sens;
constexpr int indice_du_son_coupe = indice_de_la_vitesse + 1;
constexpr int indice_du_mode_enfonce = indice_du_son_coupe + 1;
constexpr int indice_du_dialogue = indice_du_mode_enfonce + 1;
constexpr int taille_de_la_vue = indice_du_dialogue + 1;

const char* nom_du_dialogue(dialogue_du_jeu d) {
  switch (d) {
    case dialogue_du_jeu::aucun:
      return "aucun";
    case dialogue_du_jeu::niveau_suivant:
      return "niveau_suivant";
    case dialogue_du_jeu::fin:
      return "fin";
    case dialogue_du_jeu::a_propos:
      return "a_propos";
    case dialogue_du_jeu::sauver:
      return "sauver";
    case dialogue_du_jeu::ouvrir:
      return "ouvrir";
    case dialogue_du_jeu::quitter:
      return "quitter";
  }
  return "aucun";
}

constexpr dialogue_du_jeu tous_les_dialogues[] = {
    dialogue_du_jeu::aucun,    dialogue_du_jeu::niveau_suivant, dialogue_du_jeu::fin,
    dialogue_du_jeu::a_propos, dialogue_du_jeu::sauver,         dialogue_du_jeu::ouvrir,
    dialogue_du_jeu::quitter,
};

std::optional<dialogue_du_jeu> dialogue_nomme(const std::string& nom) {
  for (dialogue_du_jeu d : tous_les_dialogues)
    if (nom == nom_du_dialogue(d)) return d;
  return std::nullopt;
}

const char* nom_de_l_effet(effet e) {
  switch (e) {
    case effet::montrer_l_aide:
      return "montrer_l_aide";
    case effet::ouvrir_a_propos:
      return "ouvrir_a_propos";
    case effet::ouvrir_sauver:
      return "ouvrir_sauver";
    case effet::ouvrir_ouvrir:
      return "ouvrir_ouvrir";
    case effet::demander_de_quitter:
      return "demander_de_quitter";
    case effet::chercher_un_indice:
      return "chercher_un_indice";
    case effet::fermer_le_jeu:
      return "fermer_le_jeu";
  }
  return "";
}

// Les commandes telles que la page les nomme : « coup » avec le texte du coup, ou l'un des
// autres boutons.
std::optional<commande> commande_nommee(const std::string& nom) {
  if (nom == "coup") return commande::coup;
  if (nom == "son") return commande::son;
  if (nom == "aide") return commande::aide;
  if (nom == "a_propos") return commande::a_propos;
  if (nom == "sauver") return commande::sauver;
  if (nom == "ouvrir") return commande::ouvrir;
  if (nom == "quitter") return commande::quitter;
  if (nom == "indice") return commande::indice;
  return std::nullopt;
}

val en_objet(const dispo::rectangle& r) {
  val o = val::object();
  o.set("x", r.x);
  o.set("y", r.y);
  o.set("largeur", r.largeur);
  o.set("hauteur", r.hauteur);
  return o;
}

// Le temps de la page (performance.now(), en millisecondes) dans l'horloge de la session.
session_de_jeu::duree en_duree(double millisecondes) {
  return std::chrono::duration_cast<session_de_jeu::duree>(
      std::chrono::duration<double, std::milli>(millisecondes));
}

class session_du_navigateur {
 public:
  explicit session_du_navigateur(double trame_en_ms) : session_(en_duree(trame_en_ms)) {
    mettre_a_plat();
  }

  // Faux quand le nom ou le coup ne veulent rien dire ; la session décide du reste.
  bool recevoir(const std::string& nom, const std::string& texte_du_coup, bool au_clavier) {
    const std::optional<commande> quoi = commande_nommee(nom);
    if (!quoi) return false;
    entree e{*quoi, {}, au_clavier};
    if (*quoi == commande::coup) {
      const std::optional<coup> c = lire_coup(texte_du_coup);
      if (!c) return false;
      e.c = *c;
    }
    session_.recevoir(e);
    return true;
  }

  bool avancer(double maintenant_en_ms) {
    if (!session_.avancer_d_une_etape(en_duree(maintenant_en_ms))) return false;
    mettre_a_plat();
    return true;
  }

  bool etape_animee() const { return session_.etape_animee(); }

  // En millisecondes, ou null quand rien n'attend le temps.
  val prochaine_echeance() const {
    const auto echeance = session_.prochaine_echeance();
    if (!echeance) return val::null();
    return val(std::chrono::duration<double, std::milli>(*echeance).count());
  }

  bool occupee() const { return session_.occupee(); }

  // Un Int32Array sur la vue à plat, à lire aussitôt : la mémoire du module peut grandir et
  // le détacher.
  val vue() const {
    return val(emscripten::typed_memory_view(vue_plate_.size(), vue_plate_.data()));
  }

  std::string legende_du_dialogue() const { return session_.vue().legende_du_dialogue; }

  // [{son: "A.wav" | "B.wav", jouer: bool}, ...], dans l'ordre.
  val prendre_les_sons() {
    val liste = val::array();
    for (const ordre_de_son& o : session_.prendre_les_sons()) {
      val ordre = val::object();
      ordre.set("son", o.son == son_du_jeu::effacement ? "A.wav" : "B.wav");
      ordre.set("jouer", o.jouer);
      liste.call<void>("push", ordre);
    }
    return liste;
  }

  val prendre_les_effets() {
    val liste = val::array();
    for (effet e : session_.prendre_les_effets()) liste.call<void>("push", val(nom_de_l_effet(e)));
    return liste;
  }

  // Le panier 1..3 ou la ligne du haut (0) qu'un coup au clavier a changé ; -1 sinon.
  int prendre_la_cible_a_lire() { return session_.prendre_la_cible_a_lire().value_or(-1); }

  bool dialogue_montre(const std::string& nom) {
    const std::optional<dialogue_du_jeu> d = dialogue_nomme(nom);
    if (!d) return false;
    session_.dialogue_montre(*d);
    mettre_a_plat();
    return true;
  }

  void dialogue_ferme() {
    session_.dialogue_ferme();
    mettre_a_plat();
  }

  void repondre_a_quitter(bool oui) {
    session_.repondre_a_quitter(oui);
    mettre_a_plat();
  }

  void commencer_niveau(int n) {
    if (n < 1 || n > nombre_de_niveaux) return;
    session_.commencer_niveau(n);
  }

  bool partie_finie() const { return session_.partie_finie(); }

  // La session elle-même, pour les dialogues des parties (web/liaison_parties.cpp).
  session_de_jeu* session_de_jeu_tenue() { return &session_; }

  // L'indice et le lecteur d'écran (liaison_indice.cpp).
  val demander_indice() { return demande_en_objet(session_); }
  val indice_trouve(double numero, const val& r) { return reponse_en_objet(session_, numero, r); }
  double compte_des_changements() const { return session_.compte_des_changements(); }
  val textes_du_lecteur() const { return textes_du_lecteur_en_objet(session_); }

 private:
  void mettre_a_plat() {
    const vue_du_jeu& v = session_.vue();
    int k = 0;
    const auto place = [&](const image_d_une_place& i) {
      vue_plate_[k++] = i.mode;
      vue_plate_[k++] = i.v;
      vue_plate_[k++] = i.retrait;
    };
    for (int b = 0; b < nombre_de_paniers; ++b)
      for (int r = 0; r < cote_du_panier; ++r)
        for (int c = 0; c < cote_du_panier; ++c) place(v.cases[b][r][c]);
    for (int c = 0; c < cote_du_panier; ++c) place(v.haut[c]);
    vue_plate_[indice_du_numero] = v.numero_niveau;
    for (int b = 0; b < nombre_de_paniers; ++b) {
      vue_plate_[indice_des_portes + b] = v.portes_visibles[b];
      for (int s = 0; s < nombre_de_sens; ++s)
        vue_plate_[indice_des_retournements + nombre_de_sens * b + s] =
            v.retournements_actifs[b][s];
    }
    vue_plate_[indice_de_la_vitesse] = v.chiffre_de_vitesse;
    vue_plate_[indice_du_son_coupe] = v.son_coupe;
    vue_plate_[indice_du_mode_enfonce] = v.mode_enfonce;
    vue_plate_[indice_du_dialogue] = static_cast<int>(v.dialogue);
  }

  session_de_jeu session_;
  std::array<std::int32_t, taille_de_la_vue> vue_plate_{};
};

// La disposition de la fenêtre et la forme de la vue à plat, données une fois à la page.
val disposition_de_la_fenetre() {
  val d = val::object();
  d.set("largeur", dispo::largeur_de_la_fenetre);
  d.set("hauteur", dispo::hauteur_de_la_fenetre);
  d.set("coteDUneCase", dispo::cote_d_une_case);
  d.set("fond", en_objet(dispo::fond));
  d.set("numeroDuNiveau", en_objet(dispo::numero_du_niveau));
  d.set("ligneDuHaut", en_objet(dispo::ligne_du_haut));
  d.set("barreDOutils", en_objet(dispo::barre_d_outils));
  d.set("panierDansSaPorte", en_objet(dispo::panier_dans_sa_porte));
  d.set("nombreDePaniers", nombre_de_paniers);
  d.set("coteDuPanier", cote_du_panier);

  val portes = val::array();
  for (int b = 1; b <= nombre_de_paniers; ++b) portes.call<void>("push", en_objet(dispo::porte(b)));
  d.set("portes", portes);
  val retournements = val::array();
  for (auto sens : {sens_du_retournement::vertical, sens_du_retournement::horizontal})
    retournements.call<void>("push", en_objet(dispo::retournement_dans_sa_porte(sens)));
  d.set("retournementsDansLaPorte", retournements);
  // cases[r-1][c-1], dans le panier.
  val cases = val::array();
  for (int r = 1; r <= cote_du_panier; ++r) {
    val rangee = val::array();
    for (int c = 1; c <= cote_du_panier; ++c)
      rangee.call<void>("push", en_objet(dispo::case_dans_son_panier(r, c)));
    cases.call<void>("push", rangee);
  }
  d.set("casesDuPanier", cases);
  val haut = val::array();
  for (int k = 1; k <= cote_du_panier; ++k)
    haut.call<void>("push", en_objet(dispo::case_dans_la_ligne_du_haut(k)));
  d.set("casesDuHaut", haut);
  val barre = val::array();
  for (int p = 0; p < dispo::places_de_la_barre; ++p)
    barre.call<void>("push", en_objet(dispo::bouton_de_la_barre(p)));
  d.set("boutonsDeLaBarre", barre);

  val vue = val::object();
  vue.set("taille", taille_de_la_vue);
  vue.set("entiersParPlace", entiers_par_place);
  vue.set("placesDesPaniers", places_des_paniers);
  vue.set("numero", indice_du_numero);
  vue.set("portes", indice_des_portes);
  vue.set("retournements", indice_des_retournements);
  vue.set("vitesse", indice_de_la_vitesse);
  vue.set("sonCoupe", indice_du_son_coupe);
  vue.set("modeEnfonce", indice_du_mode_enfonce);
  vue.set("dialogue", indice_du_dialogue);
  val dialogues = val::array();
  for (dialogue_du_jeu dlg : tous_les_dialogues)
    dialogues.call<void>("push", val(nom_du_dialogue(dlg)));
  vue.set("nomsDesDialogues", dialogues);
  d.set("vue", vue);
  return d;
}

// Une touche du navigateur (KeyboardEvent : key, code, les modificateurs, et la place sur le
// pavé numérique) devenue ce que la page passe à recevoir : {commande, coup} (le coup pour
// « coup » seulement, en texte), ou null quand la touche ne commande rien.
val lire_la_touche(const std::string& cle, const std::string& place, bool ctrl, bool maj, bool alt,
                   bool pave) {
  const touche_lue t = lire_touche({cle, place, ctrl, maj, alt, pave});
  const auto resultat = [](const char* nom, std::string texte = {}) {
    val o = val::object();
    o.set("commande", val(nom));
    o.set("coup", val(texte));
    return o;
  };
  const auto coup_ = [&](sorte_de_coup s, int chiffre = 0) {
    return resultat("coup", texte_du_coup({s, chiffre}));
  };
  using a = action_clavier;
  switch (t.action) {
    case a::aucune:
      return val::null();
    case a::panier:
      return coup_(sorte_de_coup::panier, t.panier);
    case a::vertical:
      return coup_(sorte_de_coup::retournement_vertical, t.panier);
    case a::horizontal:
      return coup_(sorte_de_coup::retournement_horizontal, t.panier);
    case a::revenir_en_arriere:
      return coup_(sorte_de_coup::revenir);
    case a::recommencer:
      return coup_(sorte_de_coup::recommencer);
    case a::mode:
      return coup_(sorte_de_coup::mode);
    case a::vitesse:
      return coup_(sorte_de_coup::vitesse);
    case a::sauver:
      return resultat("sauver");
    case a::ouvrir:
      return resultat("ouvrir");
    case a::son:
      return resultat("son");
    case a::aide:
      return resultat("aide");
    case a::a_propos:
      return resultat("a_propos");
    case a::quitter:
      return resultat("quitter");
    case a::indice:
      return resultat("indice");
  }
  return val::null();
}

}  // namespace
}  // namespace veltor::web

EMSCRIPTEN_BINDINGS(veltor95) {
  using veltor::web::session_du_navigateur;
  emscripten::class_<session_du_navigateur>("Session")
      .constructor<double>()
      .function("recevoir", &session_du_navigateur::recevoir)
      .function("avancer", &session_du_navigateur::avancer)
      .function("etapeAnimee", &session_du_navigateur::etape_animee)
      .function("prochaineEcheance", &session_du_navigateur::prochaine_echeance)
      .function("occupee", &session_du_navigateur::occupee)
      .function("vue", &session_du_navigateur::vue)
      .function("legendeDuDialogue", &session_du_navigateur::legende_du_dialogue)
      .function("prendreLesSons", &session_du_navigateur::prendre_les_sons)
      .function("prendreLesEffets", &session_du_navigateur::prendre_les_effets)
      .function("prendreLaCibleALire", &session_du_navigateur::prendre_la_cible_a_lire)
      .function("dialogueMontre", &session_du_navigateur::dialogue_montre)
      .function("dialogueFerme", &session_du_navigateur::dialogue_ferme)
      .function("repondreAQuitter", &session_du_navigateur::repondre_a_quitter)
      .function("commencerNiveau", &session_du_navigateur::commencer_niveau)
      .function("partieFinie", &session_du_navigateur::partie_finie)
      .function("sessionDeJeu", &session_du_navigateur::session_de_jeu_tenue,
                emscripten::allow_raw_pointers())
      .function("demanderIndice", &session_du_navigateur::demander_indice)
      .function("indiceTrouve", &session_du_navigateur::indice_trouve)
      .function("compteDesChangements", &session_du_navigateur::compte_des_changements)
      .function("textesDuLecteur", &session_du_navigateur::textes_du_lecteur);
  emscripten::function("disposition", &veltor::web::disposition_de_la_fenetre);
  emscripten::function("lireTouche", &veltor::web::lire_la_touche);
}
