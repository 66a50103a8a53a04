// Les parties sauvegardées : l'enregistrement de 95 octets, le fichier de six emplacements
// « VELTOR.CFG » dans le répertoire de départ, et ce que font les deux dialogues, sans fenêtre.
#pragma once

#include <array>
#include <bitset>
#include <filesystem>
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

// Le texte d'erreur qui répond à un numéro errno (« Erreur E/S %d » pour les autres).
std::string texte_d_erreur(int numero_errno);

// Le dossier du fichier des parties, ouvert une fois pour toutes (sans droit de lecture ni
// d'écriture, O_PATH) : tout ce qui suit s'y fait par son descripteur. Un dossier effacé,
// renommé ou remplacé par un lien après l'ouverture n'est jamais suivi ; les sauvegardes vont
// toujours au dossier ouvert, ou échouent s'il n'existe plus.
class dossier_des_parties {
 public:
  explicit dossier_des_parties(const std::filesystem::path& repertoire);
  ~dossier_des_parties();
  dossier_des_parties(const dossier_des_parties&) = delete;
  dossier_des_parties& operator=(const dossier_des_parties&) = delete;

  // Le descripteur, ou -1 quand le dossier n'a pu être ouvert (erreur() dit pourquoi).
  int descripteur() const { return fd_; }
  int erreur() const { return erreur_; }

 private:
  int fd_;
  int erreur_ = 0;
};

bool fichier_des_parties_existe(const std::filesystem::path& repertoire);
bool fichier_des_parties_existe(const dossier_des_parties& dossier);
// Lit les six enregistrements, dans l'ordre ; au-delà du 570e octet, rien n'est lu. Seul un
// fichier ordinaire est lu, examiné avant d'être ouvert : un dossier, un tube ou un
// périphérique est refusé sans être ouvert. Un lien n'est suivi, comme pour l'écriture, que
// s'il appartient à l'utilisateur qui joue et mène à un fichier ordinaire.
resultat_es lire_fichier_des_parties(const std::filesystem::path& repertoire,
                                     emplacements_des_parties& copie);
resultat_es lire_fichier_des_parties(const dossier_des_parties& dossier,
                                     emplacements_des_parties& copie);
// Écrit les six enregistrements. Ne remplace qu'un fichier ordinaire ; passe par un lien
// symbolique seulement s'il appartient à l'utilisateur qui joue et mène à un fichier
// ordinaire, sinon « Accès au fichier refusé » et rien ne change. Le successeur s'écrit sans
// nom dans le dossier du fichier, part sur le disque, puis prend la place de l'ancien, dont il
// garde le propriétaire et les droits : un échec ou un arrêt brutal laisse l'ancien fichier
// intact ; un nom temporaire, s'il en faut un, est tiré au hasard. Dans un dossier où l'on ne
// peut pas créer de fichier, un fichier existant qu'on peut écrire est récrit sur place. Un
// fichier neuf créé par root dans le dossier d'un autre appartient au propriétaire du dossier.
resultat_es ecrire_fichier_des_parties(const std::filesystem::path& repertoire,
                                       const emplacements_des_parties& copie);
using emplacements_marques = std::bitset<nombre_d_emplacements>;
// La sauvegarde d'un dialogue : sous un verrou, relit le fichier et n'y remplace que les
// emplacements marqués, pris dans la copie, de sorte que deux jeux qui sauvent dans le même
// dossier ne défont pas leurs sauvegardes. Si la relecture échoue, la copie entière est
// écrite. Le verrou est un fichier du dossier d'exécution du joueur ($XDG_RUNTIME_DIR), nommé
// d'après le périphérique et l'inode du dossier : seuls les jeux du même joueur le partagent,
// et il n'est attendu qu'un instant ; sans dossier d'exécution sûr, la sauvegarde se fait
// sans verrou.
resultat_es sauver_des_emplacements(const std::filesystem::path& repertoire,
                                    const emplacements_des_parties& copie,
                                    emplacements_marques marques);
resultat_es sauver_des_emplacements(const dossier_des_parties& dossier,
                                    const emplacements_des_parties& copie,
                                    emplacements_marques marques);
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

  dialogue_des_parties(sorte s, std::filesystem::path repertoire_de_depart);

  // Le répertoire de départ est ouvert dès la construction, et tenu (dossier_des_parties).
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
  dossier_des_parties dossier_;
  emplacements_des_parties emplacements_{};
  std::array<std::string, nombre_d_emplacements> legendes_;
  std::array<bool, nombre_d_emplacements> actifs_;
  emplacements_marques remplis_;  // depuis la dernière montrée
};

}  // namespace veltor
