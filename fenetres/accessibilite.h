// Ce que voit un lecteur d'écran de la fenêtre principale : chaque contrôle a un nom et une
// description en français ; chaque panier et la ligne du haut sont un seul objet, sans les
// 25 (ou 5) images de ses cases, dont la description dit le contenu rangée par rangée depuis
// le haut, en couleurs, et qui prévient le lecteur quand il change après un coup.
#pragma once

#include <QObject>
#include <QString>

#include "jeu/etat_du_jeu.h"

class Tfenetre_principale;

namespace veltor::fenetres {

// La couleur de la pièce dans le jeu d'images du mode (1 : carrés simplifiés, 2 : boules).
QString nom_de_la_couleur(int mode_affichage, piece v);
// « Vide. » ou, rangée par rangée depuis le haut, les couleurs des cinq cases.
QString description_du_panier(const etat_du_jeu& etat, int panier);
QString description_de_la_ligne_du_haut(const etat_du_jeu& etat);
// Le nom d'un bouton des dialogues des parties, k 0..5, d'après sa légende (« 0 » : vide).
QString nom_de_l_emplacement(int k, const QString& legende);

// Les noms fixes des contrôles de la fenêtre et, tenus à jour, le contenu des paniers, de
// la ligne du haut, le numéro du niveau et la vitesse.
class accessibilite_principale : public QObject {
  Q_OBJECT
 public:
  explicit accessibilite_principale(Tfenetre_principale& fenetre);

  // Relit l'état ; chaque objet dont la description change le fait savoir.
  void mettre_a_jour();
  // Une seule relecture, une fois le gestionnaire en cours fini : un coup change le
  // plateau bien des fois, le lecteur d'écran n'apprend que le résultat.
  void demander_mise_a_jour();
  // Une phrase pour le lecteur d'écran (l'indice) : la description de la fenêtre la porte
  // jusqu'au coup suivant. Un texte vide l'efface.
  void annoncer(const QString& phrase);

 private:
  void decrire(QWidget* objet, const QString& description);

  Tfenetre_principale& fenetre_;
  bool mise_a_jour_demandee_ = false;
};

}  // namespace veltor::fenetres
