// Les textes cuits à la construction (le numéro du niveau, le chiffre de vitesse) sont, au
// pixel près, ce que la fenêtre dessine avec ses polices sur le vrai écran du test : la
// fenêtre qui les montre est la même que celle qui dessine ses textes. Un autre texte, ou un
// bouton enfoncé, se dessine avec sa police.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QTest>
#include <chrono>
#include <filesystem>

#include "fenetres/Demarage.h"
#include "fenetres/demarrage_application.h"
#include "plateforme/textes_cuits.h"

namespace cuits = veltor::plateforme::textes_cuits;
using namespace std::chrono_literals;

namespace {

QByteArray fichier_des_textes_cuits() {
  QFile f(QStringLiteral(VELTOR_TEXTES_CUITS));
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class TextesCuits : public testing::Test {
 protected:
  void SetUp() override {
    cuits::charger(QByteArray());  // la fenêtre dessine d'abord ses textes avec ses polices
    fenetre = std::make_unique<Tfenetre_principale>(std::filesystem::temp_directory_path(), 0ns);
    fenetre->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fenetre.get()));
    QCoreApplication::processEvents();
  }
  void TearDown() override { cuits::charger(QByteArray()); }

  QImage capture() const {
    fenetre->repaint();
    return fenetre->grab().toImage();
  }
  QWidget* controle(const char* nom) const {
    return fenetre->findChild<QWidget*>(QString::fromLatin1(nom));
  }

  std::unique_ptr<Tfenetre_principale> fenetre;
};

TEST_F(TextesCuits, LaFenetreEstLaMemeAvecOuSansTextesCuits) {
  const int rapport = qRound(fenetre->devicePixelRatioF());
  ASSERT_EQ(rapport, qMax(1, qEnvironmentVariableIntValue("QT_SCALE_FACTOR")));
  const QImage avec_les_polices = capture();
  ASSERT_TRUE(cuits::charger(fichier_des_textes_cuits()));
  // Chaque contrôle a son image cuite, à ce rapport, de sa taille.
  const std::pair<const char*, const char*> textes[] = {{"texte_numero_niveau", "1"},
                                                        {"speed_bouton_vitesse_du_jeu", "6"}};
  for (const auto& [nom, texte] : textes) {
    const QPixmap cuite = cuits::image(cuits::cle(*controle(nom), QString::fromLatin1(texte)),
                                       fenetre->devicePixelRatioF());
    ASSERT_FALSE(cuite.isNull()) << nom;
    EXPECT_EQ(cuite.deviceIndependentSize().toSize(), controle(nom)->size()) << nom;
    EXPECT_EQ(cuite.devicePixelRatio(), rapport) << nom;
  }
  EXPECT_EQ(capture(), avec_les_polices);
}

TEST_F(TextesCuits, UnAutreTexteOuUnBoutonEnfonceSeDessineAvecSaPolice) {
  ASSERT_TRUE(cuits::charger(fichier_des_textes_cuits()));
  const QImage cuite = capture();
  auto* numero = qobject_cast<QLabel*>(controle("texte_numero_niveau"));
  auto* vitesse = qobject_cast<QAbstractButton*>(controle("speed_bouton_vitesse_du_jeu"));
  // Le niveau 12 et la vitesse 5, puis revenus : les textes changent, puis la fenêtre revient.
  numero->setText(QStringLiteral("12"));
  vitesse->setText(QStringLiteral("5"));
  const QImage changee = capture();
  EXPECT_NE(changee, cuite);
  cuits::charger(QByteArray());
  EXPECT_EQ(capture(), changee);
  ASSERT_TRUE(cuits::charger(fichier_des_textes_cuits()));
  numero->setText(QStringLiteral("1"));
  vitesse->setText(QStringLiteral("6"));
  EXPECT_EQ(capture(), cuite);
  // Enfoncé, le bouton décale son glyphe et sa légende.
  vitesse->setDown(true);
  const QImage enfonce = capture();
  EXPECT_NE(enfonce, cuite);
  cuits::charger(QByteArray());
  EXPECT_EQ(capture(), enfonce);
}

TEST(TextesCuitsLus, DesOctetsAbimesNeDonnentAucunTexte) {
  const QByteArray bons = fichier_des_textes_cuits();
  ASSERT_FALSE(bons.isEmpty());
  QWidget nomme;
  nomme.setObjectName(QStringLiteral("texte_numero_niveau"));
  const QString cle = cuits::cle(nomme, QStringLiteral("1"));
  const QByteArray abimes[] = {bons.left(bons.size() / 2), bons.left(10),
                               QByteArray("VELTOR95 pas ça"), bons.left(bons.size() - 1)};
  for (const QByteArray& octets : abimes) {
    EXPECT_FALSE(cuits::charger(octets)) << octets.size();
    EXPECT_TRUE(cuits::image(cle, 1).isNull()) << octets.size();
  }
  ASSERT_TRUE(cuits::charger(bons));
  EXPECT_FALSE(cuits::image(cle, 1).isNull());
  EXPECT_TRUE(cuits::image(cle, 1.5).isNull());  // un rapport qui n'a pas été cuit
  cuits::charger(QByteArray());
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  veltor::fenetres::preparer_l_application(application);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
