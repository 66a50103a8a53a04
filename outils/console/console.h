// La console : rejoue une suite de coups depuis le début d'un niveau et en écrit le
// résultat, ou résout des niveaux avec le solveur.
//
//   veltor95-console [--trace] [--historique] [--dossier DOSSIER] NIVEAU COUP...
//   veltor95-console --resoudre N... | --resoudre tout
//   veltor95-console [--dossier DOSSIER] --indice NIVEAU COUP...
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "jeu/coup.h"
#include "jeu/etat_du_jeu.h"

namespace veltor::console {

inline constexpr int sortie_reussie = 0;
inline constexpr int sortie_arguments_incorrects = 2;
inline constexpr int sortie_coup_refuse = 3;
// Une sauvegarde ou une ouverture a échoué (la boîte d'erreur du jeu) : la partie a continué
// et sa sortie est écrite, mais la commande ne passe pas pour réussie.
inline constexpr int sortie_erreur_de_fichier = 4;

// Les coups de la ligne de commande sont ceux du jeu : P1..P3, V1..V3, H1..H3, U, R, T, M,
// S0..S5, O0..O5 (jeu/coup.h).
using veltor::coup;

// Une partie jouée comme dans la fenêtre principale, depuis le début d'un niveau, avec la
// trace de ses requêtes ; dossier : celui de VELTOR.CFG.
class partie {
 public:
  partie(int niveau, const std::filesystem::path& dossier);
  ~partie();
  partie(const partie&) = delete;
  partie& operator=(const partie&) = delete;

  // Joue un coup, la ligne « coup … » notée d'abord dans la trace ; rend la raison du refus
  // quand la fenêtre ne l'aurait pas permis, et rien n'est alors joué.
  std::optional<std::string> jouer(const coup& c);

  const etat_du_jeu& etat() const;
  const std::vector<std::string>& trace() const;
  // Les textes (point compris) des boîtes d'erreur des dialogues des parties, dans l'ordre.
  const std::vector<std::string>& erreurs_de_fichier() const;
  // Le texte que la console imprime.
  void ecrire(std::ostream& o, bool avec_historique, bool avec_trace) const;
  // L'indice de la fenêtre, tel que la console l'imprime (--indice).
  void ecrire_indice(std::ostream& o) const;

 private:
  class interne;
  std::unique_ptr<interne> d_;
};

// Les arguments sans le nom du programme ; rend le code de sortie. Rien n'est écrit sur
// `sortie` quand la commande est refusée : le message va sur `erreurs`.
int executer(const std::vector<std::string>& arguments, std::ostream& sortie,
             std::ostream& erreurs);

}  // namespace veltor::console
