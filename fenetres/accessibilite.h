// Ce que voit un lecteur d'écran de la fenêtre principale : chaque contrôle a un nom et une
// description en français ; chaque panier et la ligne du haut sont un seul objet, sans les
// 25 (ou 5) images de ses cases, dont la description dit le contenu rangée par rangée depuis
// le haut, en couleurs.
//
// Un lecteur d'écran dit ce qui prend le focus ; le changement d'un nom ou d'une
// description, il ne le reçoit pas en texte de Qt 6.4, et ne le dit pas. Les paniers et la
// ligne du haut prennent donc le focus du clavier (Tab, jamais un clic) ; après un coup joué
// au clavier, le focus passe à ce que le coup a changé, que le lecteur dit avec son
// contenu. Ce qui change en gardant le focus, et l'indice, passent par une notification :
// un objet sans taille ni dessin, montré le temps d'une phrase, que le lecteur dit alors.
#pragma once

#include <QObject>
#include <QString>
#include <functional>

#include "jeu/etat_du_jeu.h"

class Tfenetre_principale;

namespace veltor::fenetres {

// Les noms fixes des contrôles de la fenêtre et, tenus à jour, le contenu des paniers, de
// la ligne du haut, le numéro du niveau et la vitesse.
class accessibilite_principale : public QObject {
  Q_OBJECT
 public:
  explicit accessibilite_principale(Tfenetre_principale& fenetre);

  // Relit l'état ; chaque objet dont la description change le fait savoir.
  void mettre_a_jour();
  // Un coup joué au clavier : à la relecture qui le suit, le focus passe à ce qu'il a changé,
  // la ligne du haut quand elle tient une rangée, sinon le premier panier changé ; s'il y
  // était déjà, la notification dit son nom et son contenu. Rien ne bouge si le coup ne
  // change rien.
  void jouer_au_clavier(const std::function<void()>& coup);
  // Une seule relecture, une fois le gestionnaire en cours fini : un coup change le
  // plateau bien des fois, le lecteur d'écran n'apprend que le résultat.
  void demander_mise_a_jour();
  // Une phrase pour le lecteur d'écran (l'indice) : dite aussitôt par la notification, et
  // portée par la description de la fenêtre jusqu'au coup suivant. Un texte vide l'efface.
  void annoncer(const QString& phrase);

 private:
  void decrire(QWidget* objet, const QString& description);
  // Montre la notification portant la phrase ; cachée si la phrase est vide.
  void notifier(const QString& phrase);

  Tfenetre_principale& fenetre_;
  bool mise_a_jour_demandee_ = false;
  QWidget* annonce_ = nullptr;
};

}  // namespace veltor::fenetres
