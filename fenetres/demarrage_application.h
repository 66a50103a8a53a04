// Le démarrage et l'arrêt du jeu.
#pragma once

#include <QString>
#include <chrono>
#include <filesystem>
#include <memory>

#include "session/session_de_jeu.h"

class QApplication;
class Tfenetre_principale;
class Tfenetre_suivant;
class Tfenetre_ouvrir_une_partie;
class Tfenetre_sauver_la_partie_en_cours;
class Tfenetre_fin;

namespace veltor {
class support_des_parties;
}

namespace veltor::fenetres {

inline constexpr const char* titre_de_l_application = "VELTOR95";
inline constexpr const char* fichier_d_aide = "Veltor95.hlp";
// L'aide telle que le jeu la livre : le même nom, en HTML.
inline constexpr const char* fichier_d_aide_html = "Veltor95.html";

// Le message qui refuse un écran de moins de 16 bits par pixel.
QString message_profondeur_insuffisante();

// Le répertoire de départ : le répertoire courant, terminé par le séparateur du système.
std::filesystem::path repertoire_de_depart_depuis(const std::filesystem::path& courant);

// Le répertoire courant du processus. Quand il ne se laisse plus nommer (le dossier d'où le
// jeu a été lancé a été effacé), `erreur` reçoit l'errno et le chemin rendu est l'ancien nom
// du dossier, que le système ne trouve plus : ouvrir et sauver y échouent avec leurs
// propres messages.
std::filesystem::path repertoire_courant(int& erreur);
// Ce que dit la boîte quand le répertoire courant n'a pu être nommé.
QString message_dossier_de_depart_perdu(int erreur);

// Le nom de l'application pour le bureau, ses polices et sa palette.
void preparer_l_application(QApplication& application);

// L'icône des fenêtres, pour les bureaux qui ne la prennent pas du fichier .desktop.
// fenetres_du_jeu la pose une fois la fenêtre principale montrée : posée avant, Qt la
// convertirait deux fois pour le serveur X à la création de la fenêtre (trois millisecondes
// sur le chemin de la première peinture) ; posée après, une fois. Une boîte d'erreur montrée
// avant la fenêtre principale la pose d'abord, pour la porter. Posée, elle ne change plus.
void poser_l_icone_des_fenetres();

// Les fenêtres du jeu : la fenêtre principale, créée et montrée centrée au démarrage (puis
// l'icône des fenêtres posée) ; la fenêtre du niveau suivant, les dialogues Ouvrir et Sauver et
// la fenêtre de fin, chacune créée à sa première ouverture, que le premier dessin n'attend pas.
// Elles vivent jusqu'à la fin du programme.
//
// Seule la principale est tenue ici. Les quatre autres sont ses enfants Qt : c'est elle qui
// les possède et les libère avec elle ; les accesseurs ci-dessous les créent s'il le faut.
struct fenetres_du_jeu {
  explicit fenetres_du_jeu(const std::filesystem::path& repertoire_de_depart,
                           std::chrono::nanoseconds trame = veltor::trame_60hz);
  ~fenetres_du_jeu();

  std::unique_ptr<Tfenetre_principale> principale;
  Tfenetre_suivant* suivant();
  Tfenetre_ouvrir_une_partie* ouvrir();
  Tfenetre_sauver_la_partie_en_cours* sauver();
  Tfenetre_fin* fin();

 private:
  // Le répertoire de départ, ouvert dès le démarrage pour chacun des deux dialogues des
  // parties, qui le prend à sa création : un dossier renommé ou remplacé entre-temps n'est
  // pas suivi.
  std::unique_ptr<support_des_parties> dossier_pour_ouvrir_;
  std::unique_ptr<support_des_parties> dossier_pour_sauver_;
};

// Tout le démarrage, la boucle d'événements et la fin ; rend le code de sortie.
// profondeur : les bits par pixel de l'écran, tels que mesurés ; erreur_du_repertoire :
// l'errno de repertoire_courant, 0 si le répertoire courant a été nommé.
int lancer_le_jeu(QApplication& application, const std::filesystem::path& repertoire_courant,
                  int profondeur, int erreur_du_repertoire = 0);

}  // namespace veltor::fenetres
