// Les textes du premier dessin de la fenêtre principale, cuits pour la construction :
//
//   veltor95-cuire-textes FICHIER
//
// La fenêtre est créée comme au démarrage du jeu, montrée sur deux écrans hors écran (aux
// rapports 1 et 2), et chacun des contrôles à texte du premier dessin (le numéro du niveau, le
// chiffre de vitesse) y est pris tel qu'il est peint, fond compris. Le jeu montre ces images
// au lieu de dessiner ces textes avec leurs polices (plateforme/textes_cuits).
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSaveFile>
#include <QScreen>
#include <QTemporaryDir>
#include <QWindow>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "fenetres/Demarage.h"
#include "fenetres/demarrage_application.h"
#include "plateforme/lecteur.h"
#include "plateforme/textes_cuits.h"

namespace {

// Les sons n'ont rien à voir avec ce qui est peint.
class lecteur_muet : public veltor::plateforme::lecteur {
 public:
  std::optional<QString> ouvrir(const std::filesystem::path&) override { return std::nullopt; }
  void arreter() override {}
  void jouer() override {}
};

// Les contrôles à texte du premier dessin.
const char* const controles_a_texte[] = {"texte_numero_niveau", "speed_bouton_vitesse_du_jeu"};

QString texte_de(const QWidget& controle) {
  if (const auto* etiquette = qobject_cast<const QLabel*>(&controle)) return etiquette->text();
  if (const auto* bouton = qobject_cast<const QAbstractButton*>(&controle)) return bouton->text();
  return QString();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage : veltor95-cuire-textes FICHIER\n");
    return 2;
  }
  const QString fichier = QString::fromLocal8Bit(argv[1]);
  // Deux écrans hors écran côte à côte : l'ordinaire puis le double.
  QTemporaryDir dossier;
  const QString ecrans = dossier.filePath(QStringLiteral("ecrans.json"));
  {
    QFile f(ecrans);
    if (!dossier.isValid() || !f.open(QIODevice::WriteOnly)) return 1;
    f.write(R"({"screens": [
      {"name": "ordinaire", "x": 0, "y": 0, "width": 800, "height": 600, "dpr": 1},
      {"name": "double", "x": 800, "y": 0, "width": 800, "height": 600, "dpr": 2}]})");
  }
  qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + ecrans).toLocal8Bit());
  QApplication application(argc, argv);
  veltor::fenetres::preparer_l_application(application);
  // Aucun texte cuit ne doit servir à cuire : la fenêtre les dessine avec leurs polices.
  veltor::plateforme::textes_cuits::charger(QByteArray());
  Tfenetre_principale fenetre(dossier.path().toStdString(), std::chrono::nanoseconds(0), nullptr,
                              [] { return std::make_unique<lecteur_muet>(); });

  std::vector<veltor::plateforme::textes_cuits::texte_cuit> textes;
  for (QScreen* ecran : QGuiApplication::screens()) {
    fenetre.winId();
    fenetre.windowHandle()->setScreen(ecran);
    fenetre.move(ecran->geometry().topLeft() + QPoint(20, 20));
    fenetre.show();
    QCoreApplication::processEvents();
    const int rapport = qRound(fenetre.devicePixelRatioF());
    for (const char* nom : controles_a_texte) {
      const auto* controle = fenetre.findChild<QWidget*>(QString::fromLatin1(nom));
      if (controle == nullptr) {
        std::fprintf(stderr, "veltor95-cuire-textes : pas de contrôle %s\n", nom);
        return 1;
      }
      const QRect place(controle->mapTo(&fenetre, QPoint(0, 0)), controle->size());
      textes.push_back({veltor::plateforme::textes_cuits::cle(*controle, texte_de(*controle)),
                        rapport, fenetre.grab(place).toImage()});
    }
  }
  QSaveFile sortie(fichier);
  if (!sortie.open(QIODevice::WriteOnly) ||
      sortie.write(veltor::plateforme::textes_cuits::ecrire(textes)) < 0 || !sortie.commit()) {
    std::fprintf(stderr, "veltor95-cuire-textes : impossible d'écrire %s\n", argv[1]);
    return 1;
  }
  return 0;
}
