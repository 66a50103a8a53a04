#include "session/session_de_jeu.h"

#include <array>
#include <utility>

#include "jeu/regles.h"
#include "session/textes.h"

namespace veltor {

// Les requêtes des règles, faites par la session : l'historique et l'effacement changent
// l'état aussitôt ; ce qui se montre devient des étapes, chacune la vue telle qu'elle sera
// à son tour.
class session_de_jeu::enregistreur : public requetes {
 public:
  explicit enregistreur(session_de_jeu& s) : s_(s) {}

  requetes* observateur = nullptr;

  void memoriser_historique() override {
    if (observateur) observateur->memoriser_historique();
    s_.changement();
    veltor::memoriser_historique(s_.etat_, s_.historique_);
  }

  void vider_liste_des_deplacements() override {
    if (observateur) observateur->vider_liste_des_deplacements();
    liste_.clear();
  }

  void ajouter_deplacement(lieu premiere_image, lieu seconde_image) override {
    if (observateur) observateur->ajouter_deplacement(premiere_image, seconde_image);
    // Les règles n'en donnent jamais plus de 15.
    if (liste_.size() < capacite) liste_.emplace_back(premiere_image, seconde_image);
  }

  // Chaque paire rétrécit vers son centre pixel par pixel, échange ses images, puis
  // regrandit ; une case échangée avec elle-même rétrécit de deux pixels par étape. Sans
  // étape intermédiaire (vitesse 7), l'échange se montre aussitôt, sans attendre de trame.
  void animer_deplacements() override {
    if (observateur) observateur->animer_deplacements();
    s_.changement();
    if (liste_.empty()) return;
    const int n = s_.etat_.nombre_de_pas;
    vue_du_jeu& v = s_.vue_a_venir_;
    const auto tous = [&](int d) {
      for (const auto& [a, b] : liste_) {
        v.image(a).retrait = static_cast<octet>(v.image(a).retrait + d);
        v.image(b).retrait = static_cast<octet>(v.image(b).retrait + d);
      }
    };
    for (int pas = 0; pas < n; ++pas) {
      tous(+1);
      s_.pousser_la_vue(true);
    }
    for (const auto& [a, b] : liste_) {
      image_d_une_place& ia = v.image(a);
      image_d_une_place& ib = v.image(b);
      std::swap(ia.mode, ib.mode);
      std::swap(ia.v, ib.v);
    }
    s_.pousser_la_vue(n > 0);
    for (int pas = 0; pas < n; ++pas) {
      tous(-1);
      s_.pousser_la_vue(true);
    }
  }

  void repeindre_en_attente() override {
    if (observateur) observateur->repeindre_en_attente();
  }

  // Les cases listées rétrécissent ensemble, une étape par pas, puis se vident ; le son de
  // l'effacement part avec la dernière image.
  void effacer_cases() override {
    if (observateur) observateur->effacer_cases();
    s_.changement();
    etat_du_jeu& e = s_.etat_;
    rayer_cases_repetees(e);
    const int n = e.nombre_de_pas;
    vue_du_jeu& v = s_.vue_a_venir_;
    const auto pour_chaque_case = [&](auto&& faire) {
      for (int i = 1; i <= e.nombre_a_effacer; ++i) {
        const case_a_effacer& c = e.cases_a_effacer[i];
        if (c.panier != 0) faire(v.image(lieu::case_du_panier(c.panier, c.rangee, c.colonne)));
      }
    };
    for (int pas = 0; pas < n; ++pas) {
      pour_chaque_case([](image_d_une_place& i) { ++i.retrait; });
      s_.pousser_la_vue(true);
    }
    pour_chaque_case([&](image_d_une_place& i) { i = {e.mode_affichage, 0, 0}; });
    vider_cases_a_effacer(e);
    etape fin{n > 0, v};
    fin.son = son_du_jeu::effacement;
    s_.pousser(std::move(fin));
  }

  void redessiner_plateau() override {
    if (observateur) observateur->redessiner_plateau();
    s_.changement();
    const etat_du_jeu& e = s_.etat_;
    vue_du_jeu& v = s_.vue_a_venir_;
    // Une partie ouverte apporte sa vitesse : le chiffre la suit.
    s_.noter_les_interrupteurs();
    v.numero_niveau = e.numero_niveau;
    for (int b = 1; b <= nombre_de_paniers; ++b)
      for (int r = 1; r <= cote_du_panier; ++r)
        for (int c = 1; c <= cote_du_panier; ++c) {
          image_d_une_place& i = v.cases[b - 1][r - 1][c - 1];
          i.mode = e.mode_affichage;
          i.v = e.cellule(b, r, c);
        }
    for (int k = 1; k <= cote_du_panier; ++k) {
      v.haut[k - 1].mode = e.mode_affichage;
      v.haut[k - 1].v = e.haut(k);
    }
    for (int b = 1; b <= nombre_de_paniers; ++b) {
      v.portes_visibles[b - 1] = e.plan.porte_visible(b);
      for (int s = 0; s < nombre_de_sens; ++s)
        v.retournements_actifs[b - 1][s] =
            e.plan.retournement_permis(b, static_cast<sens_du_retournement>(s));
    }
    s_.pousser_la_vue(false);
  }

  void jouer_son_niveau() override {
    if (observateur) observateur->jouer_son_niveau();
    etape e{false, s_.vue_a_venir_};
    e.son = son_du_jeu::niveau;
    s_.pousser(std::move(e));
  }

  void montrer_fenetre_suivant(const std::string& legende) override {
    if (observateur) observateur->montrer_fenetre_suivant(legende);
    etape e{false, s_.vue_a_venir_};
    e.dialogue = dialogue_du_jeu::niveau_suivant;
    e.legende = legende;
    s_.pousser(std::move(e));
  }

  void montrer_fenetre_fin() override {
    if (observateur) observateur->montrer_fenetre_fin();
    etape e{false, s_.vue_a_venir_};
    e.dialogue = dialogue_du_jeu::fin;
    s_.pousser(std::move(e));
  }

  void terminer_programme() override {
    if (observateur) observateur->terminer_programme();
    etape e{false, s_.vue_a_venir_};
    e.fin_de_partie = true;
    s_.pousser(std::move(e));
  }

 private:
  static constexpr std::size_t capacite = 80;
  session_de_jeu& s_;
  std::vector<std::pair<lieu, lieu>> liste_;
};

session_de_jeu::session_de_jeu(duree trame)
    : trame_(trame), enregistreur_(std::make_unique<enregistreur>(*this)) {
  noter_les_interrupteurs();
  demarrer_partie(etat_, *enregistreur_);
  // Le premier dessin n'attend rien.
  while (!etapes_.empty()) avancer_d_une_etape(duree::zero());
}

session_de_jeu::~session_de_jeu() = default;

requetes& session_de_jeu::requetes_des_regles() { return *enregistreur_; }

void session_de_jeu::definir_observateur(requetes* observateur) {
  enregistreur_->observateur = observateur;
}

void session_de_jeu::noter_les_interrupteurs() {
  vue_a_venir_.chiffre_de_vitesse = chiffre_de_vitesse(etat_);
  vue_a_venir_.son_coupe = son_coupe_;
  vue_a_venir_.mode_enfonce = mode_enfonce_;
}

void session_de_jeu::pousser(etape e) { etapes_.push_back(std::move(e)); }

void session_de_jeu::pousser_la_vue(bool animee) { pousser(etape{animee, vue_a_venir_}); }

// --- Les entrées -----------------------------------------------------------------------

void session_de_jeu::recevoir(const entree& e) {
  if (partie_finie_ || vue_.dialogue != dialogue_du_jeu::aucun) return;
  if (occupee()) {
    file_.push_back(e);
    return;
  }
  jouer(e);
}

void session_de_jeu::commencer_niveau(int n) { veltor::commencer_niveau(etat_, *enregistreur_, n); }

namespace {

// Ce que le lecteur d'écran lit de la ligne du haut (0) et des paniers 1..3.
std::array<std::string, nombre_de_paniers + 1> descriptions(const etat_du_jeu& e) {
  return {textes::description_de_la_ligne_du_haut(e), textes::description_du_panier(e, 1),
          textes::description_du_panier(e, 2), textes::description_du_panier(e, 3)};
}

}  // namespace

void session_de_jeu::jouer(const entree& e) {
  switch (e.quoi) {
    case commande::coup: {
      if (!e.au_clavier) {
        jouer_coup(e.c);
        return;
      }
      const auto avant = descriptions(etat_);
      const int niveau = etat_.numero_niveau;
      jouer_coup(e.c);
      const auto apres = descriptions(etat_);
      cible_a_lire_.reset();
      if (etat_.numero_niveau != niveau) {
        // Le coup a fini le niveau : le panier joué, qui se lit avec le niveau suivant.
        if (e.c.sur_un_panier()) cible_a_lire_ = e.c.chiffre;
        return;
      }
      // Une ligne levée se lit sur la ligne du haut ; sinon le premier panier changé ; sinon
      // la ligne du haut vidée.
      if (avant[0] != apres[0] && !ligne_du_haut_vide(etat_)) {
        cible_a_lire_ = 0;
        return;
      }
      for (int b = 1; b <= nombre_de_paniers; ++b)
        if (avant[b] != apres[b]) {
          cible_a_lire_ = b;
          return;
        }
      if (avant[0] != apres[0]) cible_a_lire_ = 0;
      return;
    }
    case commande::son:
      son_coupe_ = !son_coupe_;
      noter_les_interrupteurs();
      pousser_la_vue(false);
      return;
    case commande::aide:
      effets_.push_back(effet::montrer_l_aide);
      return;
    case commande::a_propos:
      // Ce qui attend déjà passe avant que la boîte ne s'ouvre.
      if (!file_.empty()) {
        a_propos_apres_ = file_.size();
        return;
      }
      effets_.push_back(effet::ouvrir_a_propos);
      return;
    case commande::sauver:
      effets_.push_back(effet::ouvrir_sauver);
      return;
    case commande::ouvrir:
      effets_.push_back(effet::ouvrir_ouvrir);
      return;
    case commande::quitter:
      effets_.push_back(effet::demander_de_quitter);
      return;
    case commande::indice:
      effets_.push_back(effet::chercher_un_indice);
      return;
  }
}

void session_de_jeu::jouer_coup(const coup& c) {
  requetes& r = *enregistreur_;
  switch (c.sorte) {
    case sorte_de_coup::panier:
      if (coup_offert(etat_.plan, c)) choisir_panier(etat_, r, c.chiffre);
      return;
    case sorte_de_coup::retournement_vertical:
      if (coup_offert(etat_.plan, c)) retourner_vertical(etat_, r, c.chiffre);
      return;
    case sorte_de_coup::retournement_horizontal:
      if (coup_offert(etat_.plan, c)) retourner_horizontal(etat_, r, c.chiffre);
      return;
    case sorte_de_coup::revenir:
      revenir_en_arriere(etat_, historique_, r);
      return;
    case sorte_de_coup::recommencer:
      recommencer_le_niveau(etat_, r);
      return;
    case sorte_de_coup::vitesse:
      changer_vitesse(etat_);
      noter_les_interrupteurs();
      pousser_la_vue(false);
      return;
    case sorte_de_coup::mode:
      mode_enfonce_ = !mode_enfonce_;
      noter_les_interrupteurs();
      changer_mode_affichage(etat_, r, mode_enfonce_);
      return;
    case sorte_de_coup::sauver:
    case sorte_de_coup::ouvrir:
      // Un emplacement se choisit dans son dialogue, pas depuis la fenêtre principale.
      return;
  }
}

void session_de_jeu::dialogue_montre(dialogue_du_jeu d) {
  vue_.dialogue = d;
  // La fenêtre principale est bloquée : ce qui attendait encore est perdu.
  file_.clear();
}

void session_de_jeu::dialogue_ferme() {
  vue_.dialogue = dialogue_du_jeu::aucun;
  vue_.legende_du_dialogue.clear();
}

void session_de_jeu::repondre_a_quitter(bool oui) {
  dialogue_ferme();
  if (!oui) return;
  partie_finie_ = true;
  a_propos_apres_.reset();
  file_.clear();
  effets_.push_back(effet::fermer_le_jeu);
}

// --- Le temps --------------------------------------------------------------------------

bool session_de_jeu::ouvre_une_fenetre() const {
  for (effet e : effets_)
    if (e != effet::montrer_l_aide && e != effet::chercher_un_indice) return true;
  return false;
}

bool session_de_jeu::avancer_d_une_etape(duree maintenant) {
  etape_animee_ = false;
  for (;;) {
    // « Niveau : N » et la fin arrêtent les étapes jusqu'à leur fermeture ; sous les autres
    // fenêtres, ce qui se montrait encore va à son terme, mais plus aucune entrée ne joue.
    if (vue_.dialogue == dialogue_du_jeu::niveau_suivant || vue_.dialogue == dialogue_du_jeu::fin)
      return false;
    if (etapes_.empty()) {
      if (vue_.dialogue != dialogue_du_jeu::aucun) return false;
      if (partie_finie_) return false;
      if (a_propos_apres_ && (*a_propos_apres_ == 0 || file_.empty())) {
        a_propos_apres_.reset();
        effets_.push_back(effet::ouvrir_a_propos);
        return true;
      }
      if (file_.empty()) return false;
      const entree e = file_.front();
      file_.pop_front();
      if (a_propos_apres_) --*a_propos_apres_;
      const std::size_t effets_avant = effets_.size();
      jouer(e);
      // Une fenêtre à ouvrir passe avant l'entrée suivante : la face l'ouvre d'abord.
      if (effets_.size() != effets_avant && ouvre_une_fenetre()) return true;
      if (effets_.size() != effets_avant && etapes_.empty()) return true;
      continue;
    }
    if (etapes_.front().animee && trame_ > duree::zero() && derniere_trame_ &&
        maintenant < *derniere_trame_ + trame_)
      return false;
    etape e = std::move(etapes_.front());
    etapes_.pop_front();
    if (e.animee) derniere_trame_ = maintenant;
    etape_animee_ = e.animee;
    montrer(std::move(e));
    return true;
  }
}

std::optional<session_de_jeu::duree> session_de_jeu::prochaine_echeance() const {
  if (etapes_.empty() || vue_.dialogue == dialogue_du_jeu::niveau_suivant ||
      vue_.dialogue == dialogue_du_jeu::fin)
    return std::nullopt;
  if (!etapes_.front().animee || trame_ <= duree::zero() || !derniere_trame_) return duree::zero();
  return *derniere_trame_ + trame_;
}

void session_de_jeu::montrer(etape&& e) {
  const dialogue_du_jeu dialogue = vue_.dialogue;
  std::string legende = std::move(vue_.legende_du_dialogue);
  vue_ = std::move(e.vue);
  vue_.dialogue = dialogue;
  vue_.legende_du_dialogue = std::move(legende);
  if (e.son && !son_coupe_) {
    sons_.push_back({son_du_jeu::effacement, false});
    if (*e.son == son_du_jeu::niveau) sons_.push_back({son_du_jeu::niveau, false});
    sons_.push_back({*e.son, true});
  }
  if (e.dialogue != dialogue_du_jeu::aucun) {
    dialogue_montre(e.dialogue);
    vue_.legende_du_dialogue = std::move(e.legende);
  }
  if (e.fin_de_partie) {
    // Plus aucune règle ne joue ; le programme s'arrête.
    partie_finie_ = true;
    a_propos_apres_.reset();
    file_.clear();
    effets_.push_back(effet::fermer_le_jeu);
  }
}

std::vector<ordre_de_son> session_de_jeu::prendre_les_sons() { return std::exchange(sons_, {}); }

std::vector<effet> session_de_jeu::prendre_les_effets() { return std::exchange(effets_, {}); }

// --- L'indice --------------------------------------------------------------------------

demande_d_indice session_de_jeu::lancer_la_recherche() {
  demande_d_indice d;
  d.plan = etat_.plan;
  for (int k = 0; k < cote_du_panier; ++k)
    d.ligne_du_haut[k] = etat_.ligne_prise ? etat_.ligne_du_haut[k] : 0;
  d.niveau = etat_.numero_niveau;
  d.numero = ++numero_de_la_recherche_;
  changements_a_la_recherche_ = changements_;
  redemander_ = false;
  recherche_en_cours_ = true;
  return d;
}

std::optional<demande_d_indice> session_de_jeu::demander_indice() {
  if (partie_finie_) return std::nullopt;
  if (recherche_en_cours_) {
    // Une recherche sur une position passée : celle d'aujourd'hui suivra.
    if (changements_a_la_recherche_ != changements_) redemander_ = true;
    return std::nullopt;
  }
  return lancer_la_recherche();
}

reponse_d_indice session_de_jeu::indice_trouve(std::uint64_t numero,
                                               const std::optional<solveur::solution>& resultat) {
  reponse_d_indice r;
  if (!recherche_en_cours_ || numero != numero_de_la_recherche_) return r;
  recherche_en_cours_ = false;
  if (changements_a_la_recherche_ != changements_ || partie_finie_ ||
      (resultat && resultat->interrompue)) {
    // Un coup a été joué pendant la recherche : cet indice est annulé.
    if (redemander_ && !partie_finie_) r.relance = lancer_la_recherche();
    return r;
  }
  r.a_montrer = true;
  if (!resultat) {
    // La recherche a échoué (mémoire épuisée, trop de sortes de pièces pour le solveur).
    r.phrase = "Aucun indice n'a pu être cherché ici.";
    r.dans_une_boite = true;
    return r;
  }
  r.phrase = textes::phrase_de_l_indice(*resultat);
  if (!resultat->possible || resultat->coups.empty()) {
    r.dans_une_boite = true;
    return r;
  }
  r.coup_a_marquer = resultat->coups.front();
  return r;
}

}  // namespace veltor
