// Les bancs de la fenêtre principale, lancés par bancs/mesurer_fenetre.sh :
//   veltor95-banc-fenetre vide        une fenêtre vide, fermée dès qu'elle est peinte
//   veltor95-banc-fenetre jeu         la fenêtre du jeu démarrée comme par le programme,
//                                     fermée dès qu'elle est peinte
//   veltor95-banc-fenetre etape N     N mesures d'une étape d'animation de 15 entrées
//                                     (le retournement vertical d'un panier plein) ; médiane en µs
//   veltor95-banc-fenetre etapes      le démarrage pas à pas, chaque pas fait une fois, à froid,
//                                     dans l'ordre du jeu, en ms ; puis le premier son joué
//                                     (le fil, la sortie, le serveur de son), qui n'est pas
//                                     du démarrage
#include <time.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <utility>
#include <vector>

#include "fenetres/Demarage.h"
#include "fenetres/demarrage_application.h"
#include "jeu/regles.h"
#include "plateforme/donnees.h"
#include "plateforme/lecteur_son.h"
#include "ressources/images.h"

namespace {

// Ferme l'application juste après la première peinture de la fenêtre nommée (ou de l'un de
// ses contrôles : la peinture d'une fenêtre se fait d'un seul tenant, et l'arrêt ne vient
// qu'après elle).
class guetteur : public QObject {
 public:
  explicit guetteur(QString nom) : nom_(std::move(nom)) {}
  bool eventFilter(QObject* objet, QEvent* e) override {
    auto* w = qobject_cast<QWidget*>(objet);
    if (e->type() == QEvent::Paint && !vu_ && w != nullptr && w->window()->objectName() == nom_) {
      vu_ = true;
      QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    }
    return QObject::eventFilter(objet, e);
  }

 private:
  QString nom_;
  bool vu_ = false;
};

int fenetre_vide(QApplication& app) {
  QWidget w;
  w.setObjectName(QStringLiteral("vide"));
  w.resize(592, 279);
  guetteur g(w.objectName());
  app.installEventFilter(&g);
  w.show();
  return app.exec();
}

// Le démarrage même du jeu, après le contrôle de l'écran.
int fenetre_du_jeu(QApplication& app) {
  guetteur g(QStringLiteral("fenetre_principale"));
  app.installEventFilter(&g);
  veltor::fenetres::preparer_l_application(app);
  const veltor::fenetres::fenetres_du_jeu fenetres(
      veltor::fenetres::repertoire_de_depart_depuis(std::filesystem::current_path()));
  return app.exec();
}

// Chaque pas fait d'abord à part, à froid, ce que la création des fenêtres refera ensuite
// depuis les caches : le pas des fenêtres ne compte plus que les contrôles.
int etapes_du_demarrage(QApplication& app) {
  // Le temps écoulé et le temps de processeur du processus (tous ses fils) de chaque pas.
  auto processeur_ms = [] {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
  };
  QElapsedTimer chrono;
  double processeur = processeur_ms();
  auto pas = [&](const char* nom) {
    const double maintenant = processeur_ms();
    std::printf("%s ecoule_ms %.2f cpu_ms %.2f\n", nom,
                static_cast<double>(chrono.nsecsElapsed()) / 1e6, maintenant - processeur);
    processeur = maintenant;
    chrono.restart();
  };
  chrono.start();
  veltor::fenetres::preparer_l_application(app);
  pas("preparation_style_palette_icone");
  const QString depart = QString::fromStdString(std::filesystem::current_path().string());
  veltor::plateforme::lecteur_son a, b;
  (void)a.ouvrir(veltor::plateforme::chercher_donnee(depart, QStringLiteral("A.wav")));
  (void)b.ouvrir(veltor::plateforme::chercher_donnee(depart, QStringLiteral("B.wav")));
  pas("deux_sons_ouverts");
  const qreal rapport =
      app.primaryScreen() != nullptr ? app.primaryScreen()->devicePixelRatio() : 1;
  // Les images que la fenêtre garde : ni celles des autres fenêtres, ni le fond (peint à chaque
  // fois de l'image cuite), ni l'icône (refaite à chaque demande), ni les pièces simplifiées
  // (prises au premier changement de mode).
  const QStringList hors_du_premier_dessin = {
      QStringLiteral("bravo"),   QStringLiteral("fin"),   QStringLiteral("a_propos"),
      QStringLiteral("Image16"), QStringLiteral("icone"), QStringLiteral("icone_grande")};
  for (const QString& nom : veltor::ressources::noms()) {
    const bool simplifiee = nom.startsWith(QLatin1String("image"), Qt::CaseInsensitive) &&
                            nom.endsWith(QLatin1Char('a'));
    if (!hors_du_premier_dessin.contains(nom) && !simplifiee)
      (void)veltor::ressources::image(nom, rapport);
  }
  pas("images_du_premier_dessin");
  guetteur g(QStringLiteral("fenetre_principale"));
  app.installEventFilter(&g);
  {
    const veltor::fenetres::fenetres_du_jeu fenetres(
        veltor::fenetres::repertoire_de_depart_depuis(std::filesystem::current_path()));
    pas("fenetres_creees");
    app.exec();
    pas("jusqu_a_la_premiere_peinture");
  }
  a.jouer();
  a.attendre_le_fil();
  pas("premier_son_hors_demarrage");
  return 0;
}

int etape_d_animation(int mesures) {
  using namespace std::chrono_literals;
  Tfenetre_principale fenetre(std::filesystem::current_path(), 0ns);
  fenetre.show();
  QElapsedTimer attente;
  attente.start();
  while (attente.elapsed() < 300) QCoreApplication::processEvents();
  auto& etat = fenetre.etat();
  fenetre.commencer_niveau(2);
  for (int r = 1; r <= 5; ++r)
    for (int c = 1; c <= 5; ++c)
      etat.cellule(1, r, c) = static_cast<veltor::piece>(1 + (r + c) % 15);
  fenetre.redessiner_plateau();
  QCoreApplication::processEvents();

  // Quinze échanges dans le panier 1, tels que les règles les demandent, montrés par la
  // fenêtre étape par étape.
  veltor::requetes& regles = fenetre.session().requetes_des_regles();
  etat.nombre_de_pas = 7;
  std::vector<double> durees;
  QElapsedTimer chrono;
  fenetre.apres_chaque_etape = [&] {
    durees.push_back(static_cast<double>(chrono.nsecsElapsed()) / 1000.0);
    chrono.restart();
  };
  for (int m = 0; m < mesures; ++m) {
    regles.vider_liste_des_deplacements();
    for (int r = 1; r <= 3; ++r)
      for (int c = 1; c <= 5; ++c)
        regles.ajouter_deplacement(veltor::lieu::case_du_panier(1, r, c),
                                   veltor::lieu::case_du_panier(1, 6 - r, c));
    regles.animer_deplacements();
    chrono.restart();
    fenetre.faire_avancer();
  }
  std::sort(durees.begin(), durees.end());
  std::printf("etape_15_entrees_us_mediane %.1f\n", durees[durees.size() / 2]);
  std::printf("rapport_de_pixels %.1f\n", fenetre.devicePixelRatioF());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
  if (mode == QStringLiteral("vide")) return fenetre_vide(app);
  if (mode == QStringLiteral("jeu")) return fenetre_du_jeu(app);
  if (mode == QStringLiteral("etapes")) return etapes_du_demarrage(app);
  if (mode == QStringLiteral("etape")) return etape_d_animation(argc > 2 ? std::atoi(argv[2]) : 20);
  std::fprintf(stderr, "usage : veltor95-banc-fenetre vide|jeu|etapes|etape [N]\n");
  return 2;
}
