// Ce que le jeu demande à un son : l'ouvrir une fois, l'arrêter, le jouer. La fenêtre
// principale joue ses deux sons par cette interface ; le corps réel est lecteur_son, les
// tests en donnent un qui enregistre.
#pragma once

#include <QString>
#include <filesystem>
#include <optional>

namespace veltor::plateforme {

class lecteur {
 public:
  virtual ~lecteur() = default;

  // Ouvre le fichier ; en cas d'échec, le texte d'erreur à montrer au joueur. Le chemin est
  // en octets, tel que le système le nomme.
  virtual std::optional<QString> ouvrir(const std::filesystem::path& chemin) = 0;
  // Arrêter garde la position ; jouer reprend de la position, sauf une position tout à la
  // fin, qui revient au début. Les deux reviennent tout de suite.
  virtual void arreter() = 0;
  virtual void jouer() = 0;
};

}  // namespace veltor::plateforme
