// Les parties sauvegardées : l'enregistrement de 95 octets, le fichier de six emplacements
// « VELTOR.CFG » dans le répertoire de départ, et ce que font les deux dialogues, sans fenêtre.
// Le fichier lui-même se lit et s'écrit par un support_des_parties, que donne le système.
#pragma once

#include <array>
#include <bitset>
#include <memory>
#include <optional>
#include <string>

#include "etat_du_jeu.h"
#include "requetes.h"

namespace veltor {

struct partie_sauvegardee {
  octet occupe;         // 1 dans un emplacement sauvé ; jamais consulté à la lecture
  octet numero_niveau;  // 1..80 ; 0 : emplacement vide
  octet reserve;        // jamais écrit par le jeu : il est rendu tel qu'il a été lu
  plan_de_niveau plan;
  piece ligne_du_haut[cote_du_panier];
  octet ligne_prise;
  octet nombre_de_pas;
  octet mode_affichage;
};
static_assert(sizeof(partie_sauvegardee) == 95);

inline constexpr int nombre_d_emplacements = 6;
inline constexpr const char* nom_du_fichier_des_parties = "VELTOR.CFG";
using emplacements_des_parties = std::array<partie_sauvegardee, nombre_d_emplacements>;
static_assert(sizeof(emplacements_des_parties) == 570);

// Une erreur d'entrée/sortie, avec son texte sans point final (« Fichier introuvable »).
// La boîte qui la montre ajoute le point.
struct erreur_es {
  std::string texte;
  bool operator==(const erreur_es&) const = default;
};
using resultat_es = std::optional<erreur_es>;  // vide : réussi

// Les textes d'erreur propres au fichier des parties.
inline constexpr const char* texte_lecture_trop_courte = "Lecture au delà de la fin de fichier";
inline constexpr const char* texte_disque_plein = "Disque plein";
inline constexpr const char* texte_nom_incorrect = "Nom de fichier incorrect";
inline constexpr const char* texte_partie_invalide = "Partie sauvegardée invalide";

// Le texte d'erreur qui répond à un numéro errno (« Erreur E/S %d » pour les autres).
std::string texte_d_erreur(int numero_errno);

using emplacements_marques = std::bitset<nombre_d_emplacements>;
// Ce qu'écrit la sauvegarde d'un dialogue quand le fichier a été relu sous le verrou : les
// emplacements marqués pris dans la copie, les autres tels que le fichier les tient, de sorte
// que deux jeux qui sauvent dans le même dossier ne défont pas leurs sauvegardes.
emplacements_des_parties fusionner_les_emplacements(const emplacements_des_parties& copie,
                                                    const emplacements_des_parties& relu,
                                                    emplacements_marques marques);

// Le fichier des parties tel que le jeu s'en sert : ce que le système où il tourne doit savoir
// faire du dossier de départ (systeme/fichier_des_parties.h pour le bureau). Chaque échec
// rend un des textes d'erreur du jeu.
class support_des_parties {
 public:
  virtual ~support_des_parties() = default;

  // À chaque montrée d'un dialogue : le dossier des parties devient le répertoire courant.
  // Une erreur s'il ne peut plus l'être (jamais ouvert, effacé depuis le départ).
  virtual resultat_es entrer() = 0;
  // Vrai si le fichier est là, ou si son nom ne se laisse pas examiner : la lecture qui suit
  // dira alors pourquoi il ne peut pas être lu.
  virtual bool fichier_present() = 0;
  // Lit les six enregistrements, dans l'ordre ; au-delà du 570e octet, rien n'est lu. Un
  // enregistrement n'entre dans la copie qu'une fois lu en entier.
  virtual resultat_es lire(emplacements_des_parties& copie) = 0;
  // Sous le verrou entre les jeux du joueur, relit le fichier et écrit
  // fusionner_les_emplacements(copie, relu, marques), ou la copie entière si la relecture
  // échoue. L'écriture se fait d'un seul coup : un échec ou un arrêt brutal laisse l'ancien
  // fichier intact.
  virtual resultat_es sauver(const emplacements_des_parties& copie,
                             emplacements_marques marques) = 0;
};

// Remplit un enregistrement depuis l'état ; reserve n'est pas touché.
void remplir_emplacement(partie_sauvegardee& p, const etat_du_jeu& etat);
// Vrai quand l'enregistrement peut être rendu au jeu sans le casser : niveau 1..80, octets de
// tête 0..1, mode 1..2, vitesse 0..7, ligne_prise 0..1, chaque case et case du haut 0..15 ;
// et tel que le jeu l'aurait sauvé : ligne_prise à 1 exactement quand la ligne du haut tient une
// pièce, aucune pièce au-dessus d'une case vide.
bool emplacement_valide(const partie_sauvegardee& p);
// Rend l'enregistrement à l'état, ou le refuse (« Partie sauvegardée invalide ») sans rien changer.
resultat_es restaurer_emplacement(const partie_sauvegardee& p, etat_du_jeu& etat);

// La logique d'un des deux dialogues, sans fenêtre : sa propre copie des six
// enregistrements, les légendes et l'état actif de ses six boutons.
class dialogue_des_parties {
 public:
  enum class sorte { sauver, ouvrir };

  // Le support est celui du répertoire de départ, ouvert dès avant la construction et tenu.
  dialogue_des_parties(sorte s, std::unique_ptr<support_des_parties> support);

  // À chaque montrée : il devient le répertoire courant, le fichier est lu s'il existe, puis
  // les boutons prennent les numéros de niveau. En cas d'erreur les boutons gardent leurs
  // légendes et leur état d'avant.
  resultat_es montrer();

  // Le clic sur l'emplacement k (0..5). Sauver : remplir k depuis l'état puis écrire dans
  // le fichier les emplacements remplis depuis la montrée. Ouvrir : relire le fichier, rendre k à
  // l'état, redessiner le plateau et mémoriser l'historique. Sans erreur, le dialogue se ferme.
  resultat_es cliquer(int k, etat_du_jeu& etat, requetes& r);

  const std::string& legende(int k) const { return legendes_[k]; }
  bool actif(int k) const { return actifs_[k]; }
  const emplacements_des_parties& emplacements() const { return emplacements_; }
  sorte genre() const { return sorte_; }

 private:
  sorte sorte_;
  std::unique_ptr<support_des_parties> support_;
  emplacements_des_parties emplacements_{};
  std::array<std::string, nombre_d_emplacements> legendes_;
  std::array<bool, nombre_d_emplacements> actifs_;
  emplacements_marques remplis_;  // depuis la dernière montrée
};

}  // namespace veltor
