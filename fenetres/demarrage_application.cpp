#include "demarrage_application.h"

#include <QApplication>
#include <QIcon>
#include <QPalette>
#include <cerrno>
#include <string>
#include <system_error>

#include "Demarage.h"
#include "Suivant.h"
#include "afficher_fenetre.h"
#include "fin.h"
#include "ouvrir.h"
#include "plateforme/boites.h"
#include "plateforme/cadre_fenetre.h"
#include "plateforme/icone_a_la_demande.h"
#include "plateforme/polices.h"
#include "plateforme/profondeur.h"
#include "plateforme/style_classique.h"
#include "ressources/images.h"
#include "sauver.h"
#include "systeme/fichier_des_parties.h"

namespace veltor::fenetres {

QString message_profondeur_insuffisante() {
  return QStringLiteral(
      "VELTOR95  1.0 Pour Windows 95/98/NT ne tourne qu'à partir de 65536 couleurs, (soit un "
      "minimum de 16 bits).Veuillez configurer votre sytème en conséquence.");
}

std::filesystem::path repertoire_de_depart_depuis(const std::filesystem::path& courant) {
  std::string texte = courant.string();
  if (texte.empty() || texte.back() != std::filesystem::path::preferred_separator) {
    texte.push_back(std::filesystem::path::preferred_separator);
  }
  return std::filesystem::path(texte);
}

std::filesystem::path repertoire_courant(int& erreur) {
  std::error_code ec;
  std::filesystem::path courant = std::filesystem::current_path(ec);
  erreur = ec.value();
  if (!ec) return courant;
  // Le noyau garde le nom du dossier effacé, suivi de « (deleted) ».
  std::string ancien = std::filesystem::read_symlink("/proc/self/cwd", ec).string();
  const std::string marque = " (deleted)";
  if (ancien.size() > marque.size() && ancien.ends_with(marque))
    ancien.resize(ancien.size() - marque.size());
  // Sans /proc, le répertoire courant lui-même : rien ne s'y crée plus.
  return ec || ancien.empty() ? std::filesystem::path(".") : std::filesystem::path(ancien);
}

QString message_dossier_de_depart_perdu(int erreur) {
  return erreur == ENOENT ? QStringLiteral(
                                "Le dossier de départ n'existe plus : les parties ne pourront "
                                "être ni ouvertes ni sauvées.")
                          : QStringLiteral(
                                "Le dossier de départ est inaccessible : les parties ne pourront "
                                "être ni ouvertes ni sauvées.");
}

void preparer_l_application(QApplication& application) {
  // Le nom de l'application pour le bureau ; aucun nom d'affichage, que Qt ajouterait aux titres.
  application.setApplicationName(QString::fromLatin1(titre_de_l_application));
  application.setDesktopFileName(QStringLiteral("veltor95"));
  application.setProperty("fichier_d_aide", QString::fromLatin1(fichier_d_aide));
  plateforme::substituer_polices();
  // Les commandes de l'époque, sur le gris argent des fenêtres, pour toutes les fenêtres du jeu.
  plateforme::poser_style_classique(application);
  plateforme::garder_les_tailles_fixes(application);
}

void poser_l_icone_des_fenetres() {
  if (!QGuiApplication::windowIcon().isNull()) return;  // déjà posée
  // Refaites à chaque fenêtre créée, jamais tenues : la petite, au simple et au double, la
  // grande ; et la grande au double (512 × 512) pour un écran au rapport de plus de 1.
  QList<plateforme::image_d_icone> images{{{32, 32}, 1}, {{64, 64}, 2}, {{256, 256}, 1}};
  if (qGuiApp->devicePixelRatio() > 1) images.append({{512, 512}, 2});
  QGuiApplication::setWindowIcon(
      plateforme::icone_a_la_demande(images, [](const plateforme::image_d_icone& i) {
        const QString nom = i.pixels.width() / i.rapport == 32 ? QStringLiteral("icone")
                                                               : QStringLiteral("icone_grande");
        return ressources::image_passagere(nom, i.rapport);
      }));
}

fenetres_du_jeu::fenetres_du_jeu(const std::filesystem::path& repertoire_de_depart,
                                 std::chrono::nanoseconds trame)
    : principale(std::make_unique<Tfenetre_principale>(repertoire_de_depart, trame)),
      dossier_pour_ouvrir_(parties_du_dossier(repertoire_de_depart)),
      dossier_pour_sauver_(parties_du_dossier(repertoire_de_depart)) {
  centrer(principale.get());
  principale->show();
  poser_l_icone_des_fenetres();
  Tfenetre_principale* p = principale.get();
  // Chacune a la principale pour parent, qui la possède. Les dossiers tenus ici vivent plus
  // longtemps qu'elle (voir le destructeur).
  p->definir_fabriques({
      .suivant = [p] { return new Tfenetre_suivant(p); },
      .ouvrir =
          [this, p] {
            return new Tfenetre_ouvrir_une_partie(std::move(dossier_pour_ouvrir_), p->etat(),
                                                  p->session().requetes_des_regles(), p);
          },
      .sauver =
          [this, p] {
            return new Tfenetre_sauver_la_partie_en_cours(
                std::move(dossier_pour_sauver_), p->etat(), p->session().requetes_des_regles(), p);
          },
      .fin = [p] { return new Tfenetre_fin(p); },
  });
}

// La principale part la première : ses fabriques tiennent encore les deux dossiers.
fenetres_du_jeu::~fenetres_du_jeu() { principale.reset(); }

Tfenetre_suivant* fenetres_du_jeu::suivant() { return principale->fenetre_suivant(); }
Tfenetre_ouvrir_une_partie* fenetres_du_jeu::ouvrir() { return principale->fenetre_ouvrir(); }
Tfenetre_sauver_la_partie_en_cours* fenetres_du_jeu::sauver() {
  return principale->fenetre_sauver();
}
Tfenetre_fin* fenetres_du_jeu::fin() { return principale->fenetre_fin(); }

int lancer_le_jeu(QApplication& application, const std::filesystem::path& repertoire_courant,
                  int profondeur, int erreur_du_repertoire) {
  if (!plateforme::profondeur_suffisante(profondeur)) {
    plateforme::boite_information(nullptr, message_profondeur_insuffisante());
    return 0;
  }
  preparer_l_application(application);
  const fenetres_du_jeu fenetres(repertoire_de_depart_depuis(repertoire_courant));
  // Le jeu se joue quand même ; le joueur sait pourquoi ses parties échoueront.
  if (erreur_du_repertoire != 0)
    plateforme::boite_erreur(fenetres.principale.get(), QString::fromLatin1(titre_de_l_application),
                             message_dossier_de_depart_perdu(erreur_du_repertoire));
  return application.exec();
}

}  // namespace veltor::fenetres
