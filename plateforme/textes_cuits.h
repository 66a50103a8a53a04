// Les textes du premier dessin de la fenêtre principale (le numéro du niveau, le chiffre de
// vitesse), dessinés une fois à la construction avec leurs polices, tels que la fenêtre les
// montre, fond compris (veltor95-cuire-textes), et compilés dans le jeu. Le premier dessin
// n'a ainsi aucune police à charger : ni fontconfig et son catalogue, ni FreeType, ni HarfBuzz
// (trois mégaoctets et une dizaine de millisecondes). Un contrôle qui montre un autre texte,
// ou le même dans un autre état, le dessine avec sa police, chargée alors.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <vector>

class QWidget;

namespace veltor::plateforme::textes_cuits {

// Un texte cuit : la place entière du contrôle qui le montre, en pixels de l'écran.
struct texte_cuit {
  QString cle;
  int rapport = 1;
  QImage image;
};

// La clé d'un texte : le nom du contrôle et le texte qu'il montre.
QString cle(const QWidget& controle, const QString& texte);

// Le fichier des textes cuits, tel que le jeu le relit.
QByteArray ecrire(const std::vector<texte_cuit>& textes);

// Les textes que le jeu montrera à la place des siens : par défaut ceux compilés dans le
// programme (aucun s'il n'en a pas). Faux, et aucun texte cuit, si les octets ne se lisent pas.
bool charger(const QByteArray& octets);

// L'image cuite du texte `cle` pour un écran de rapport `rapport` ; nulle s'il n'y en a pas.
QPixmap image(const QString& cle, qreal rapport);

// L'image cuite du texte que montre le contrôle, au rapport de son écran, à montrer telle
// quelle sur toute sa place ; nulle s'il n'y en a pas, ou si elle n'a pas la taille du contrôle.
QPixmap image_du_controle(const QWidget& controle, const QString& texte);

}  // namespace veltor::plateforme::textes_cuits
