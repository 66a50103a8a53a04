// Toutes les images du jeu, dessinées par le projet, données par leur nom et le rapport de
// pixels de l'écran. Les fenêtres ne dessinent jamais d'image elles-mêmes.
#pragma once

#include <QImage>
#include <QList>
#include <QPixmap>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

class QPainter;

namespace veltor::ressources {

// L'image `nom` à sa taille logique, dessinée pour le rapport `rapport` (1 ou 2...) :
// le QPixmap a taille_logique × rapport pixels et devicePixelRatio() == rapport.
// Gardée en cache par nom et rapport. Un nom inconnu donne un QPixmap nul.
//
// Les noms :
//   image0 .. image15           les boules graphiques (mode 2) ; image0 est vide (transparente)
//   Image0a, image1a .. image15a les carrés simplifiés (mode 1) ; Image0a est vide
//   Image16                     le fond 500 × 280
//   speed_bouton_ouvrir_une_partie, speed_bouton_sauver_la_partie_en_cours,
//   speed_bouton_revenir_en_arriere, speed_bouton_recommencer_le_niveau_en_cours,
//   speed_bouton_aide, speed_bouton_a_propos, speed_bouton_vitesse_du_jeu,
//   speed_bouton_quitter        les glyphes de la barre d'outils
//   son_on, son_off, speed_bouton_mode_graphique, speed_bouton_mode_simplifie
//                               les sources de glyphes des deux interrupteurs
//   bouton_v, bouton_h          les glyphes 32 × 16 des retournements (actif | grisé)
//   disquette_jaune, disquette_verte   22 × 22
//   bravo (164 × 100), fin (412 × 208), a_propos (300 × 260)
//   ok, fermer                  les images standard des boutons
//   icone (32 × 32), icone_grande (256 × 256)
// Les glyphes portent en bas à gauche la couleur à rendre transparente.
//
// Aux rapports 1 et 2, l'image est celle que la construction a cuite (le même dessin, fait une
// fois pour toutes par veltor95-planche --cuire) quand le programme en est muni ; aux autres
// rapports, ou sans images cuites, elle est dessinée à la demande.
QPixmap image(const QString& nom, qreal rapport = 1.0);

// La même image, faite pour un seul usage : ni prise dans le cache, ni gardée dans lui.
QPixmap image_passagere(const QString& nom, qreal rapport = 1.0);

// L'image `nom` telle que le code la dessine, sans cache ni image cuite, en pixels de
// l'écran (devicePixelRatio() == rapport). Une image nulle pour un nom inconnu.
QImage dessiner(const QString& nom, qreal rapport);

// Peint la partie `zone` (en points logiques, l'image posée en (0, 0)) de l'image cuite `nom`
// au rapport `rapport`, en ne décompressant que les bandes de rangées qu'elle croise : l'image
// n'est jamais tenue entière en mémoire. Faux, sans rien peindre, quand l'image n'est pas cuite
// à ce rapport (ou ne se lit pas) : à l'appelant alors de peindre image(nom, rapport).
bool peindre_image_cuite(QPainter& p, const QString& nom, qreal rapport, const QRect& zone);

// Vrai quand l'image est cuite à ce rapport et sans transparence.
bool image_cuite_opaque(const QString& nom, qreal rapport);

// Les rapports de pixels auxquels la construction cuit les images.
QList<int> rapports_cuits();

// Vrai quand le programme est muni des images cuites à la construction.
bool images_cuites_presentes();

// Toutes les images, dessinées aux rapports cuits, leurs pixels compressés par LZ4, dans la
// ressource que image() relit : ce que veltor95-planche --cuire écrit à la construction.
// Vide si la compression échoue.
QByteArray cuire_les_images();

// La taille logique d'une image (QSize() pour un nom inconnu).
QSize taille(const QString& nom);

// Tous les noms, dans l'ordre de la planche.
QStringList noms();

}  // namespace veltor::ressources
