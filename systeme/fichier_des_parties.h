// Le fichier des parties sur un système POSIX (le jeu de bureau, la console) : le dossier de
// départ tenu par son descripteur, la lecture et l'écriture sûres de « VELTOR.CFG », le verrou
// entre les jeux du joueur.
#pragma once

#include <filesystem>
#include <memory>

#include "jeu/sauvegarde.h"

namespace veltor {

// Le dossier du fichier des parties, ouvert une fois pour toutes (sans droit de lecture ni
// d'écriture, O_PATH) : tout ce qui suit s'y fait par son descripteur. Un dossier effacé,
// renommé ou remplacé par un lien après l'ouverture n'est jamais suivi ; les sauvegardes vont
// toujours au dossier ouvert, ou échouent s'il n'existe plus.
class dossier_des_parties : public support_des_parties {
 public:
  explicit dossier_des_parties(const std::filesystem::path& repertoire);
  ~dossier_des_parties() override;
  dossier_des_parties(const dossier_des_parties&) = delete;
  dossier_des_parties& operator=(const dossier_des_parties&) = delete;

  // Le descripteur, ou -1 quand le dossier n'a pu être ouvert (erreur() dit pourquoi).
  int descripteur() const { return fd_; }
  int erreur() const { return erreur_; }

  // Le support des parties du jeu : entrer() y fait fchdir, les trois autres sont
  // fichier_des_parties_existe, lire_fichier_des_parties et sauver_des_emplacements.
  resultat_es entrer() override;
  bool fichier_present() override;
  resultat_es lire(emplacements_des_parties& copie) override;
  resultat_es sauver(const emplacements_des_parties& copie, emplacements_marques marques) override;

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
// La sauvegarde d'un dialogue : sous un verrou, relit le fichier et n'y remplace que les
// emplacements marqués, pris dans la copie (fusionner_les_emplacements), de sorte que deux
// jeux qui sauvent dans le même dossier ne défont pas leurs sauvegardes. Si la relecture
// échoue, la copie entière est écrite. Le verrou est un fichier du dossier d'exécution du joueur
// ($XDG_RUNTIME_DIR), nommé d'après le périphérique et l'inode du dossier : seuls les jeux du même
// joueur le partagent, et il n'est attendu qu'un instant ; sans dossier d'exécution sûr, la
// sauvegarde se fait sans verrou.
resultat_es sauver_des_emplacements(const std::filesystem::path& repertoire,
                                    const emplacements_des_parties& copie,
                                    emplacements_marques marques);
resultat_es sauver_des_emplacements(const dossier_des_parties& dossier,
                                    const emplacements_des_parties& copie,
                                    emplacements_marques marques);
// Le support des parties du dossier donné, ouvert tout de suite, pour un dialogue.
std::unique_ptr<support_des_parties> parties_du_dossier(const std::filesystem::path& repertoire);

}  // namespace veltor
