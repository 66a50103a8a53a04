// Le cadre que le gestionnaire de fenêtres met autour d'une fenêtre du jeu, et la place de
// ce cadre sur l'écran.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>

class QApplication;
class QWidget;

namespace veltor::plateforme {

// Les marges du cadre autour de l'intérieur de `fenetre`. Une fenêtre déjà montrée a le sien ;
// avant la première montrée, sous X11, le gestionnaire de fenêtres les donne sur demande
// (_NET_REQUEST_FRAME_EXTENTS) ; sans gestionnaire, ou s'il ne répond pas, aucune marge.
QMargins marges_du_cadre(QWidget* fenetre);

// Faux sous Wayland : le compositeur place les fenêtres, une fenêtre ne peut se placer elle-même.
bool fenetres_placables();

// Le rectangle qu'occupera le cadre de `fenetre`, intérieur et marges, coin haut gauche à `coin`.
QRect cadre_en(QWidget* fenetre, QPoint coin);

// Place le cadre (et non l'intérieur) de `fenetre` avec son coin haut gauche en `coin`.
// Sans effet là où les fenêtres ne se placent pas elles-mêmes.
void placer_cadre(QWidget* fenetre, QPoint coin);

// Une fenêtre sans bouton d'agrandissement ne s'agrandit pas, même quand la barre de titre
// que Qt dessine sous Wayland offre le bouton : l'agrandissement est retiré dès qu'il est
// demandé ou appliqué, et une fenêtre de taille fixe ne coupe plus le jeu en refusant la
// taille que le compositeur lui donne. De même, une fenêtre sans bouton de réduction qui est
// réduite revient aussitôt, là où le compositeur n'aurait plus de quoi la rendre. Posé une
// fois pour toutes les fenêtres de l'application.
void garder_les_tailles_fixes(QApplication& application);

}  // namespace veltor::plateforme
