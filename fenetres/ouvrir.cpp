/*
 * Provides the two constructors of the open dialog. The path overload opens the folder through
 * parties_du_dossier and delegates to the other, which gives the shared slot window the open kind,
 * its object name, its title and the yellow-floppy image.
 */
#include "ouvrir.h"

#include "systeme/fichier_des_parties.h"

// La disquette jaune, celle du bouton « Ouvrir un niveau » de la barre d'outils.
Tfenetre_ouvrir_une_partie::Tfenetre_ouvrir_une_partie(
    const std::filesystem::path& repertoire_de_depart, veltor::etat_du_jeu& etat,
    veltor::requetes& r, QWidget* parent)
    : Tfenetre_ouvrir_une_partie(veltor::parties_du_dossier(repertoire_de_depart), etat, r,
                                 parent) {}

// The open kind decides the shared logic's click behaviour.
Tfenetre_ouvrir_une_partie::Tfenetre_ouvrir_une_partie(
    std::unique_ptr<veltor::support_des_parties> dossier, veltor::etat_du_jeu& etat,
    veltor::requetes& r, QWidget* parent)
    : Tfenetre_des_emplacements(
          veltor::dialogue_des_parties::sorte::ouvrir, QStringLiteral("fenetre_ouvrir_une_partie"),
          QStringLiteral("Ouvrir une partie..."), QStringLiteral("disquette_jaune"),
          std::move(dossier), etat, r, parent) {}
