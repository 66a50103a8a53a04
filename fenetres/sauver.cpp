/*
 * Provides the two constructors of the save dialog. The path overload opens the folder through
 * parties_du_dossier and delegates to the other, which gives the shared slot window the save kind,
 * its object name, its title and the green-floppy image.
 */
#include "sauver.h"

#include "systeme/fichier_des_parties.h"

// La disquette verte, celle du bouton « Enregistrer le niveau actuel » de la barre d'outils.
Tfenetre_sauver_la_partie_en_cours::Tfenetre_sauver_la_partie_en_cours(
    const std::filesystem::path& repertoire_de_depart, veltor::etat_du_jeu& etat,
    veltor::requetes& r, QWidget* parent)
    : Tfenetre_sauver_la_partie_en_cours(veltor::parties_du_dossier(repertoire_de_depart), etat, r,
                                         parent) {}

// Takes ownership of the opened folder and moves it into the base class, which holds it for the
// whole life of the window.
Tfenetre_sauver_la_partie_en_cours::Tfenetre_sauver_la_partie_en_cours(
    std::unique_ptr<veltor::support_des_parties> dossier, veltor::etat_du_jeu& etat,
    veltor::requetes& r, QWidget* parent)
    : Tfenetre_des_emplacements(veltor::dialogue_des_parties::sorte::sauver,
                                QStringLiteral("fenetre_sauver_la_partie_en_cours"),
                                QStringLiteral("Sauver la partie en cours..."),
                                QStringLiteral("disquette_verte"), std::move(dossier), etat, r,
                                parent) {}
