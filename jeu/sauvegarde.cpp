// Les parties sauvegardées vues du jeu : les textes de ses erreurs, ce qu'un enregistrement
// doit tenir pour être rendu, et les deux dialogues. Le fichier lui-même passe par le support
// des parties.
#include "sauvegarde.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <iterator>
#include <utility>

namespace veltor {
namespace {

erreur_es erreur(std::string texte) { return erreur_es{std::move(texte)}; }

}  // namespace

std::string texte_d_erreur(int numero_errno) {
  switch (numero_errno) {
    case ENOENT:
      return "Fichier introuvable";
    case ENOTDIR:
    case ENAMETOOLONG:
      return texte_nom_incorrect;
    case EMFILE:
    case ENFILE:
      return "Trop de fichiers ouverts";
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:  // VELTOR.CFG est un dossier : on ne peut ni le lire ni le remplacer
      return "Accès au fichier refusé";
    case ENOSPC:
#ifdef EDQUOT  // hors de la norme C++, mais donné par les systèmes qui ont des quotas
    case EDQUOT:
#endif
    case EFBIG:
      return texte_disque_plein;
    default:
      return "Erreur E/S " + std::to_string(numero_errno);
  }
}

emplacements_des_parties fusionner_les_emplacements(const emplacements_des_parties& copie,
                                                    const emplacements_des_parties& relu,
                                                    emplacements_marques marques) {
  emplacements_des_parties a_ecrire = copie;
  for (std::size_t k = 0; k < relu.size(); ++k)
    if (!marques[k]) a_ecrire[k] = relu[k];
  return a_ecrire;
}

void remplir_emplacement(partie_sauvegardee& p, const etat_du_jeu& etat) {
  p.numero_niveau = etat.numero_niveau;
  p.plan = etat.plan;
  std::copy(std::begin(etat.ligne_du_haut), std::end(etat.ligne_du_haut), p.ligne_du_haut);
  p.ligne_prise = etat.ligne_prise;
  p.nombre_de_pas = etat.nombre_de_pas;
  p.mode_affichage = etat.mode_affichage;
  p.occupe = 1;
}

namespace {

// Ce que le jeu garantit de toute position qu'il sauve : ligne_prise vaut 1 exactement quand
// la ligne du haut tient une pièce, et aucune pièce ne flotte au-dessus d'une case vide.
// Autrement, le clic suivant ne ferait plus rien, ou écraserait une pièce.
bool partie_coherente(const partie_sauvegardee& p) {
  const bool tient_une_piece = std::any_of(std::begin(p.ligne_du_haut), std::end(p.ligne_du_haut),
                                           [](piece x) { return x != 0; });
  if ((p.ligne_prise == 1) != tient_une_piece) return false;
  for (int b = 1; b <= nombre_de_paniers; ++b)
    for (int r = 1; r < cote_du_panier; ++r)
      for (int c = 1; c <= cote_du_panier; ++c)
        if (p.plan.cellule(b, r, c) != 0 && p.plan.cellule(b, r + 1, c) == 0) return false;
  return true;
}

}  // namespace

bool emplacement_valide(const partie_sauvegardee& p) {
  const auto piece_valide = [](piece x) { return x <= 15; };
  const auto* cases = &p.plan.paniers[0][0][0];
  return p.numero_niveau >= 1 && p.numero_niveau <= nombre_de_niveaux && p.plan.tete_valide() &&
         p.mode_affichage >= 1 && p.mode_affichage <= 2 && p.nombre_de_pas <= 7 &&
         p.ligne_prise <= 1 &&
         std::all_of(cases, cases + nombre_de_paniers * cote_du_panier * cote_du_panier,
                     piece_valide) &&
         std::all_of(std::begin(p.ligne_du_haut), std::end(p.ligne_du_haut), piece_valide) &&
         partie_coherente(p);
}

resultat_es restaurer_emplacement(const partie_sauvegardee& p, etat_du_jeu& etat) {
  if (!emplacement_valide(p)) return erreur(texte_partie_invalide);
  etat.numero_niveau = p.numero_niveau;
  etat.plan = p.plan;
  std::copy(std::begin(p.ligne_du_haut), std::end(p.ligne_du_haut), etat.ligne_du_haut);
  etat.ligne_prise = p.ligne_prise;
  etat.nombre_de_pas = p.nombre_de_pas;
  etat.mode_affichage = p.mode_affichage;
  return std::nullopt;
}

dialogue_des_parties::dialogue_des_parties(sorte s, std::unique_ptr<support_des_parties> support)
    : sorte_(s), support_(std::move(support)) {
  // Tels que la fenêtre les dessine, avant toute lecture.
  legendes_.fill("0");
  actifs_.fill(true);
}

resultat_es dialogue_des_parties::montrer() {
  remplis_.reset();
  if (auto e = support_->entrer()) return e;
  if (support_->fichier_present()) {
    if (auto e = support_->lire(emplacements_)) return e;
  } else {
    for (partie_sauvegardee& p : emplacements_) {
      p.occupe = 0;
      p.numero_niveau = 0;
    }
  }
  for (std::size_t k = 0; k < emplacements_.size(); ++k) {
    legendes_[k] = std::to_string(emplacements_[k].numero_niveau);
    if (sorte_ == sorte::ouvrir) actifs_[k] = emplacements_[k].numero_niveau > 0;
  }
  return std::nullopt;
}

resultat_es dialogue_des_parties::cliquer(int k, etat_du_jeu& etat, requetes& r) {
  partie_sauvegardee& emplacement = emplacements_.at(static_cast<std::size_t>(k));
  if (sorte_ == sorte::sauver) {
    // L'enregistrement rempli reste dans la copie même si l'écriture échoue.
    remplir_emplacement(emplacement, etat);
    remplis_.set(static_cast<std::size_t>(k));
    return support_->sauver(emplacements_, remplis_);
  }
  if (auto e = support_->lire(emplacements_)) return e;
  if (auto e = restaurer_emplacement(emplacement, etat)) return e;
  r.redessiner_plateau();
  r.memoriser_historique();
  return std::nullopt;
}

}  // namespace veltor
