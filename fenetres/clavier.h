// Les touches de la fenêtre principale. Chaque touche fait ce que ferait un clic : celles
// des paniers passent par le gestionnaire de l'appui sur le panier, les autres cliquent le
// bouton lui-même, qui ne fait rien s'il est désactivé ou caché. Comme les clics, les
// touches frappées pendant une animation attendent dans la file du système de fenêtres.
//
// Les paniers 1, 2, 3 : les touches 1, 2, 3 de la rangée du haut, avec ou sans Maj (le
// chiffre d'un clavier français est en Maj), et celles du pavé numérique. Les
// retournements : les touches sous les chiffres, A Z E (de haut en bas) et Q S D (de gauche
// à droite) d'un clavier français, prises à leur place sur tout clavier quand le système
// la donne. La liste entière est dans l'aide, page « Le clavier ».
#pragma once

#include <QObject>
#include <QString>

class Tfenetre_principale;

namespace veltor::fenetres {

enum class action_clavier {
  aucune,
  panier,
  vertical,
  horizontal,
  revenir_en_arriere,
  recommencer,
  sauver,
  ouvrir,
  mode,
  son,
  vitesse,
  aide,
  a_propos,
  quitter,
  indice,
};

struct touche_lue {
  action_clavier action = action_clavier::aucune;
  int panier = 0;  // 1..3 pour les paniers et les retournements
  bool operator==(const touche_lue&) const = default;
};

// La touche telle que Qt la donne : son code (Qt::Key), ses modificateurs et son code
// physique, celui du système (X11 et Wayland : le code xkb de la touche), 0 s'il n'y en a
// pas. `code_physique_fiable` : la plateforme donne bien les codes xkb.
touche_lue lire_touche(int touche, Qt::KeyboardModifiers modificateurs, quint32 code_physique,
                       bool code_physique_fiable);

// Le chiffre 1..9 de la rangée du haut ou du pavé numérique, avec ou sans Maj ; 0 sinon.
// Les dialogues des parties s'en servent aussi pour leurs six emplacements.
int chiffre_de_la_touche(int touche, Qt::KeyboardModifiers modificateurs, quint32 code_physique,
                         bool code_physique_fiable);

// Vrai quand la plateforme en cours donne des codes physiques xkb (xcb, wayland).
bool codes_physiques_fiables();

// Branché sur la fenêtre principale, dont il reçoit toutes les touches que ses contrôles
// laissent passer.
class clavier_principal : public QObject {
  Q_OBJECT
 public:
  explicit clavier_principal(Tfenetre_principale& fenetre);

  void agir(const touche_lue& t);

 signals:
  void indice_demande();

 protected:
  bool eventFilter(QObject* objet, QEvent* evenement) override;

 private:
  void cliquer(const QString& nom_du_bouton);
  // Les coups : un panier, un retournement, le retour en arrière, le recommencement.
  void jouer(const touche_lue& t);

  Tfenetre_principale& fenetre_;
};

// Les six emplacements d'un dialogue des parties : les touches 1 à 6, comme les paniers,
// cliquent le bouton de l'emplacement (rien s'il est désactivé).
class clavier_des_emplacements : public QObject {
  Q_OBJECT
 public:
  explicit clavier_des_emplacements(QWidget& dialogue);

 protected:
  bool eventFilter(QObject* objet, QEvent* evenement) override;

 private:
  QWidget& dialogue_;
};

}  // namespace veltor::fenetres
