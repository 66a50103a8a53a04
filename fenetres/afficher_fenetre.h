// Montrer une fenêtre : centrée sur l'écran, modale, et, pour une fenêtre créée pour
// l'occasion, libérée après.
#pragma once

#include <memory>
#include <new>
#include <utility>

class QWidget;
class QDialog;

namespace veltor::fenetres {

// Place le cadre de la fenêtre au centre de l'espace disponible de l'écran principal (rien
// sous Wayland, où le compositeur place les fenêtres).
void centrer(QWidget* fenetre);

// Laisse d'abord passer les événements en attente (l'écran est repeint), puis montre la
// fenêtre centrée et modale ; revient quand elle est fermée.
void montrer_centree_et_modale(QDialog& fenetre);

// La boîte qui dit qu'une fenêtre n'a pu être créée.
void dire_creation_impossible(QWidget* parent);

// Crée une fenêtre pour l'occasion, la montre centrée et modale, et la libère une fois fermée :
// elle n'a qu'un propriétaire, cette fonction. Une création qui échoue faute de mémoire est
// dite au joueur, et le jeu continue.
template <typename Fenetre, typename... Arguments>
void afficher_fenetre(QWidget* parent, Arguments&&... arguments) {
  std::unique_ptr<Fenetre> fenetre;
  try {
    fenetre = std::make_unique<Fenetre>(std::forward<Arguments>(arguments)...);
  } catch (const std::bad_alloc&) {
    dire_creation_impossible(parent);
    return;
  }
  montrer_centree_et_modale(*fenetre);
}

}  // namespace veltor::fenetres
