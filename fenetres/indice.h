// L'indice, à la demande du joueur seulement (touche I) : le solveur cherche, depuis la
// position telle qu'elle est (ligne tenue comprise), une plus courte fin du niveau. Son
// premier coup est montré une seconde environ (un cadre autour du panier ou du bouton de
// retournement à presser) et dit au lecteur d'écran ; sans fin possible, une phrase le dit
// et renvoie au retour en arrière ou au recommencement.
//
// Le solveur travaille sur un fil à lui : la fenêtre reste vive, le curseur se fait
// « occupé » passé un dixième de seconde, et un coup joué entre-temps annule l'indice.
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "outils/solveur/solveur.h"
#include "session/session_de_jeu.h"

class QThread;
class QWidget;
class Tfenetre_principale;

namespace veltor::fenetres {

class accessibilite_principale;

class indice_de_la_fenetre : public QObject {
  Q_OBJECT
 public:
  static constexpr int duree_de_la_marque_ms = 1000;
  static constexpr int delai_du_curseur_occupe_ms = 100;

  indice_de_la_fenetre(Tfenetre_principale& fenetre, accessibilite_principale& accessibilite);
  ~indice_de_la_fenetre() override;

  // La touche I.
  void demander();
  // Un coup, ou tout changement du plateau : l'indice attendu ou montré ne vaut plus.
  void annuler();

  bool recherche_en_cours() const { return fil_ != nullptr; }

  // La recherche, lancée sur son fil : le solveur. Les tests y mettent une recherche à eux
  // (une qui dure jusqu'à son arrêt, par exemple).
  using recherche = std::function<solveur::solution(
      const plan_de_niveau&, const piece (&)[cote_du_panier], int, const std::atomic<bool>*)>;
  void definir_recherche(recherche r) { recherche_ = std::move(r); }
  // Le contrôle marqué (nul quand rien ne l'est) : pour les tests.
  QWidget* controle_marque() const;

 signals:
  // L'indice est donné : sa phrase, et le premier coup (vide quand c'est impossible).
  void indice_donne(const QString& phrase, const QString& coup);

 private:
  void lancer(const demande_d_indice& d);
  void recherche_finie();
  void marquer(QWidget* controle);
  void effacer_la_marque();

  Tfenetre_principale& fenetre_;
  accessibilite_principale& accessibilite_;
  QThread* fil_ = nullptr;
  // Vide quand la recherche a échoué (mémoire épuisée, trop de paniers différents pour le solveur).
  std::shared_ptr<std::optional<solveur::solution>> resultat_;
  // L'arrêt de la recherche en cours : un coup joué ou la fenêtre fermée la rendent inutile.
  std::shared_ptr<std::atomic<bool>> arret_;
  recherche recherche_ = [](const plan_de_niveau& plan, const piece (&ligne)[cote_du_panier],
                            int niveau, const std::atomic<bool>* arret) {
    return solveur::resoudre_position(plan, ligne, niveau, arret);
  };
  // Le numéro que la session a donné à la recherche en cours ; elle seule sait si son
  // résultat vaut encore.
  std::uint64_t numero_ = 0;
  QTimer minuterie_du_curseur_;
  QTimer minuterie_de_la_marque_;
  QWidget* marque_ = nullptr;
  QWidget* controle_marque_ = nullptr;
  bool curseur_occupe_ = false;
};

}  // namespace veltor::fenetres
