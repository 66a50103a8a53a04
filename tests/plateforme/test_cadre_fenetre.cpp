// Les fenêtres du jeu face aux boutons de la barre de titre : une fenêtre sans bouton de
// réduction revient quand elle est réduite, sans que son dialogue sorte de sa boucle.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "plateforme/cadre_fenetre.h"

using namespace veltor::plateforme;

namespace {

void poser_le_gardien() {
  static const bool pose = [] {
    garder_les_tailles_fixes(*static_cast<QApplication*>(QCoreApplication::instance()));
    return true;
  }();
  (void)pose;
}

bool reduite(QWidget& fenetre) {
  return fenetre.windowHandle()->windowStates() & Qt::WindowMinimized;
}

// Réduit `fenetre` une fois montrée, puis regarde si elle est revenue.
struct apres_reduction {
  bool revenue = false, visible = false;
};
apres_reduction reduire(QWidget& fenetre) {
  fenetre.windowHandle()->setWindowState(Qt::WindowMinimized);
  QTest::qWait(50);
  return {!reduite(fenetre), fenetre.isVisible()};
}

}  // namespace

TEST(Reduction, UnDialogReduitRevientEtGardeSaBoucle) {
  poser_le_gardien();
  QDialog dialogue;
  dialogue.setWindowTitle(QStringLiteral("Confirmation"));
  ASSERT_FALSE(dialogue.windowFlags() & Qt::WindowMinimizeButtonHint);
  apres_reduction vu;
  bool encore_dans_sa_boucle = false;
  QTimer::singleShot(0, &dialogue, [&] {
    vu = reduire(dialogue);
    // Toujours dans exec() : la réponse du joueur reste à venir.
    encore_dans_sa_boucle = dialogue.isVisible();
    dialogue.accept();
  });
  EXPECT_EQ(dialogue.exec(), QDialog::Accepted);
  EXPECT_TRUE(vu.revenue);
  EXPECT_TRUE(vu.visible);
  EXPECT_TRUE(encore_dans_sa_boucle);
}

TEST(Reduction, UneFenetreAvecSonBoutonDeReductionResteReduite) {
  poser_le_gardien();
  QWidget principale;
  principale.setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                            Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  principale.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&principale));
  EXPECT_FALSE(reduire(principale).revenue);
}
