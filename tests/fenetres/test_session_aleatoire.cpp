// Une longue session au hasard : des dizaines de milliers d'appuis partout sur la fenêtre
// principale (paniers, cases, boutons de retournement, toute la barre d'outils), les
// dialogues avec des emplacements au hasard, la question de sortie répondue « Non ».
// Après chaque appui, l'état et l'écran restent cohérents.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>

#include "fenetres/Demarage.h"
#include "fenetres/Suivant.h"
#include "fenetres/demarrage_application.h"
#include "fenetres/fin.h"
#include "fenetres/ouvrir.h"
#include "fenetres/sauver.h"
#include "plateforme/bouton_glyphe.h"
#include "plateforme/image_etiree.h"

using namespace std::chrono_literals;
using veltor::lieu;

namespace {

// Les défauts de cohérence de la fenêtre, en un texte vide quand tout va bien.
std::string defaut_de_coherence(Tfenetre_principale& f) {
  // Returns the first inconsistency found, checking the top row against ligne_prise, then every
  // cell of the three baskets, then the five top cells, then the level label; an empty string
  // means all checks passed.
  const auto& e = f.etat();
  bool tient_une_piece = false;
  for (int k = 1; k <= 5; ++k) tient_une_piece |= e.haut(k) != 0;
  // ligne_prise must be 1 exactly when at least one of the five top cells is non-zero; for
  // example, a piece in haut(3) with ligne_prise at 0 fails here.
  if ((e.ligne_prise == 1) != tient_une_piece) return "ligne_prise ne suit pas la ligne du haut";
  for (int b = 1; b <= 3; ++b)
    for (int r = 1; r <= 5; ++r)
      for (int c = 1; c <= 5; ++c) {
        const auto v = e.cellule(b, r, c);
        // A non-zero cell whose next row number holds zero is reported, so pieces must sit packed
        // toward row 5.
        if (r < 5 && v != 0 && e.cellule(b, r + 1, c) == 0) return "panier pas tassé";
        // Equal non-zero neighbours are looked for only toward c + 1 and r + 1, so each pair is
        // checked once.
        if (v != 0 && c < 5 && e.cellule(b, r, c + 1) == v) return "voisins égaux côte à côte";
        if (v != 0 && r < 5 && e.cellule(b, r + 1, c) == v) return "voisins égaux l'un sur l'autre";
        const auto* image = f.image_de(lieu::case_du_panier(b, r, c));
        // Images are compared by cacheKey, so each cell must show the very pixmap image_de_piece
        // gives for the current display mode, empty cells with v == 0 included.
        if (image->image().cacheKey() != f.image_de_piece(e.mode_affichage, v).cacheKey())
          return "l'image d'une case ne montre pas sa pièce";
        // Each image's geometry must match the rectangle stored in its bornes_dessinees property.
        if (image->geometry() != image->property("bornes_dessinees").toRect())
          return "une case n'a pas ses bornes";
      }
  for (int k = 1; k <= 5; ++k) {
    const auto* image = f.image_de(lieu::case_du_haut(k));
    if (image->image().cacheKey() != f.image_de_piece(e.mode_affichage, e.haut(k)).cacheKey())
      return "l'image de la ligne du haut ne montre pas sa pièce";
    if (image->geometry() != image->property("bornes_dessinees").toRect())
      return "une case du haut n'a pas ses bornes";
  }
  const auto* numero = f.findChild<QLabel*>(QStringLiteral("texte_numero_niveau"));
  // The label must hold the level number as plain decimal text.
  if (numero->text() != QString::number(e.numero_niveau)) return "le numéro du niveau";
  return {};
}

TEST(SessionAleatoire, DesDizainesDeMilliersDAppuisGardentLeJeuCoherent) {
  // VELTOR_GRAINE and VELTOR_APPUIS can override the seed and the number of presses; the seed is
  // printed and repeated in any failure message, so a run can be replayed.
  unsigned graine = 20261211;
  if (const char* g = std::getenv("VELTOR_GRAINE")) graine = static_cast<unsigned>(std::atol(g));
  int nombre_d_appuis = 30000;
  if (const char* n = std::getenv("VELTOR_APPUIS")) nombre_d_appuis = std::atoi(n);
  std::printf("graine %u, %d appuis\n", graine, nombre_d_appuis);
  std::mt19937 hasard(graine);

  // The process id makes the directory specific to this run; the directory is removed at the end.
  const auto dossier =
      std::filesystem::temp_directory_path() / ("veltor-session-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dossier);
  using veltor::fenetres::fenetres_du_jeu;
  auto jeu = std::make_unique<fenetres_du_jeu>(dossier, 0ns);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(jeu->principale.get()));

  int modales = 0, niveaux_finis = 0;
  // Chaque fenêtre modale reçoit une réponse au hasard, comme d'un joueur.
  QTimer repondeur;
  // With an interval of 0 the timer fires on each pass of whichever event loop is running,
  // including the one inside a modal dialog, so every modal opened by a click gets answered.
  QObject::connect(&repondeur, &QTimer::timeout, [&] {
    QWidget* modale = QApplication::activeModalWidget();
    if (modale == nullptr) return;
    ++modales;
    if (auto* boite = qobject_cast<QMessageBox*>(modale)) {
      // Message boxes are answered with « &Non » or « OK », so the quit question never ends the
      // session.
      for (QAbstractButton* b : boite->buttons())
        if (b->text() == QStringLiteral("&Non") || b->text() == QStringLiteral("OK")) b->click();
      return;
    }
    if (modale == jeu->suivant()) {
      ++niveaux_finis;
      modale->close();
      return;
    }
    if (modale == jeu->ouvrir() || modale == jeu->sauver()) {
      // Values 0 to 5 pick one of the six slot buttons and 6 picks none; a disabled slot is not
      // clicked, and BitBtn1 closes the dialog if it is still open.
      const int choix = std::uniform_int_distribution<int>(0, 6)(hasard);
      auto* fermer = modale->findChild<QAbstractButton*>(QStringLiteral("BitBtn1"));
      auto* slot = modale->findChild<QAbstractButton*>(
          QStringLiteral("speed_bouton_sauver_%1").arg(choix + 1));
      if (choix < 6 && slot->isEnabled()) slot->click();
      if (modale->isVisible()) fermer->click();
      return;
    }
    if (auto* bouton = modale->findChild<QAbstractButton*>(QStringLiteral("BitBtn1"))) {
      bouton->click();  // la fenêtre de fin
      return;
    }
    modale->close();  // la boîte A propos
  });
  repondeur.start(0);

  // Points span 0..591 by 0..278; the button draw gives left for 0–6, right for 7–8 and middle for
  // 9.
  std::uniform_int_distribution<int> x_au_hasard(0, 591), y_au_hasard(0, 278);
  std::uniform_int_distribution<int> bouton_au_hasard(0, 9);
  for (int i = 0; i < nombre_d_appuis; ++i) {
    // When a game ends, all the windows are rebuilt on the same directory and the presses
    // continue.
    if (jeu->principale->partie_finie()) {
      jeu.reset();
      jeu = std::make_unique<fenetres_du_jeu>(dossier, 0ns);
      ASSERT_TRUE(QTest::qWaitForWindowExposed(jeu->principale.get()));
    }
    const QPoint point(x_au_hasard(hasard), y_au_hasard(hasard));
    const int b = bouton_au_hasard(hasard);
    const Qt::MouseButton bouton =
        b < 7 ? Qt::LeftButton : (b < 9 ? Qt::RightButton : Qt::MiddleButton);
    // The click goes through the window handle, so Qt picks the receiving widget as it does for a
    // real mouse.
    QTest::mouseClick(jeu->principale->windowHandle(), bouton, {}, point);
    const std::string defaut = defaut_de_coherence(*jeu->principale);
    ASSERT_EQ(defaut, "") << "appui " << i << " en (" << point.x() << ", " << point.y()
                          << "), graine " << graine;
  }
  std::printf("%d fenêtres modales, %d niveaux finis, niveau %d à la fin\n", modales, niveaux_finis,
              jeu->principale->etat().numero_niveau);
  // The responder is stopped before the windows are destroyed, because its handler calls
  // jeu->suivant() and the other dialog accessors.
  repondeur.stop();
  jeu.reset();
  std::filesystem::remove_all(dossier);
}

}  // namespace
