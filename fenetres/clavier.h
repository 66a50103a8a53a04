// Les touches de la fenêtre principale, lues par session/clavier.h : ce fichier ne fait que
// traduire une touche de Qt (son code Qt::Key, ses modificateurs, son code xkb) dans les
// termes de la session, puis faire ce que ferait un clic. Comme les clics, les touches
// frappées pendant une animation attendent dans la file du système de fenêtres.
#pragma once

#include <QObject>
#include <QString>

#include "session/clavier.h"
#include "session/disposition.h"

class Tfenetre_principale;

namespace veltor::fenetres {

using veltor::action_clavier;
using veltor::touche_lue;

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
  void cliquer(disposition::outil o);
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
