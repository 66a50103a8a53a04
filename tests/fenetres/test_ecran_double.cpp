// Sur un écran à deux pixels par point, la fenêtre est deux fois plus grande et nette :
// aucune image n'y est un agrandissement pixel par pixel de l'image ordinaire. Deux écrans
// côte à côte, l'ordinaire (le principal) puis le double : la fenêtre créée sur l'un et
// montrée ou passée sur l'autre redessine ses images pour lui.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <filesystem>
#include <vector>

#include "fenetres/Demarage.h"

using namespace std::chrono_literals;

namespace {

// Vrai quand chaque bloc de 2 × 2 pixels alignés de la zone est d'une seule couleur :
// la zone est alors une image ordinaire agrandie, pas une image dessinée pour l'écran double.
bool agrandie_pixel_par_pixel(const QImage& image, QRect zone) {
  for (int y = zone.top(); y + 1 <= zone.bottom(); y += 2)
    for (int x = zone.left(); x + 1 <= zone.right(); x += 2) {
      const QRgb p = image.pixel(x, y);
      if (image.pixel(x + 1, y) != p || image.pixel(x, y + 1) != p ||
          image.pixel(x + 1, y + 1) != p)
        return false;
    }
  return true;
}

// Les écrans ordinaire et double, dans l'ordre de la configuration.
QScreen* ecran(int rapport) {
  for (QScreen* e : QGuiApplication::screens())
    if (e->devicePixelRatio() == rapport) return e;
  return nullptr;
}

// Place la fenêtre sur l'écran de rapport `rapport` et attend qu'elle y soit dessinée.
void mettre_sur(QWidget& fenetre, int rapport) {
  QScreen* e = ecran(rapport);
  ASSERT_NE(e, nullptr);
  fenetre.winId();
  fenetre.windowHandle()->setScreen(e);
  fenetre.move(e->geometry().topLeft() + QPoint(20, 20));
  if (!fenetre.isVisible()) fenetre.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenetre));
  QCoreApplication::processEvents();
  ASSERT_EQ(fenetre.devicePixelRatioF(), rapport);
}

// Les zones à regarder, en points logiques de la fenêtre : une boule, le fond, des glyphes,
// le chiffre.
std::vector<QRect> zones_de(const QWidget& fenetre, int rapport) {
  auto zone_de = [&](const char* nom, QRect dans_le_controle) {
    auto* c = fenetre.findChild<QWidget*>(QString::fromLatin1(nom));
    const QPoint o = c->mapTo(&fenetre, dans_le_controle.topLeft());
    return QRect(rapport * o.x(), rapport * o.y(), rapport * dans_le_controle.width(),
                 rapport * dans_le_controle.height());
  };
  return {zone_de("a151", {0, 0, 28, 28}),
          zone_de("Image16", {20, 10, 150, 70}),
          zone_de("speed_bouton_vitesse_du_jeu", {4, 4, 33, 47}),
          zone_de("speed_bouton_quitter", {4, 4, 33, 47}),
          zone_de("speed_bouton_revenir_en_arriere", {4, 4, 33, 40}),
          zone_de("bouton_v1", {4, 4, 60, 18}),
          zone_de("texte_numero_niveau", {0, 0, 45, 29})};
}

void verifier_nette_au_double(QWidget& fenetre) {
  const QImage capture = fenetre.grab().toImage();
  ASSERT_EQ(capture.size(), QSize(2 * 592, 2 * 279));
  for (const QRect& zone : zones_de(fenetre, 2))
    EXPECT_FALSE(agrandie_pixel_par_pixel(capture, zone)) << zone.x() << "," << zone.y();
}

// Créée pendant que l'écran principal est l'ordinaire, montrée d'emblée sur le double.
TEST(EcranDouble, LaFenetreEstDeuxFoisPlusGrandeEtSesImagesSontNettes) {
  Tfenetre_principale fenetre(std::filesystem::temp_directory_path(), 0ns);
  mettre_sur(fenetre, 2);
  verifier_nette_au_double(fenetre);
}

// Montrée sur l'écran ordinaire, passée sur le double puis revenue : nette sur le double, et
// de retour sur l'ordinaire, pixel pour pixel comme avant le voyage.
TEST(EcranDouble, DUnEcranALAutreLesImagesSuivent) {
  Tfenetre_principale fenetre(std::filesystem::temp_directory_path(), 0ns);
  mettre_sur(fenetre, 1);
  const QImage avant = fenetre.grab().toImage();
  ASSERT_EQ(avant.size(), QSize(592, 279));
  mettre_sur(fenetre, 2);
  verifier_nette_au_double(fenetre);
  mettre_sur(fenetre, 1);
  EXPECT_EQ(fenetre.grab().toImage(), avant);
}

}  // namespace

int main(int argc, char** argv) {
  // Deux écrans hors écran côte à côte : l'ordinaire, principal, puis le double.
  QTemporaryDir dossier;
  const QString configuration = dossier.filePath(QStringLiteral("ecrans.json"));
  {
    QFile f(configuration);
    if (!f.open(QIODevice::WriteOnly)) return 1;
    f.write(R"({"screens": [
      {"name": "ordinaire", "x": 0, "y": 0, "width": 800, "height": 600, "dpr": 1},
      {"name": "double", "x": 800, "y": 0, "width": 800, "height": 600, "dpr": 2}]})");
  }
  qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + configuration).toLocal8Bit());
  QApplication application(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
