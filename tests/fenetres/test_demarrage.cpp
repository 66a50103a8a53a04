// Le démarrage : le refus d'un écran de moins de 16 bits, le répertoire de départ, les
// fenêtres créées à leur première ouverture, l'aspect des commandes et l'icône posés sur
// l'application.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QIcon>
#include <QImage>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <cerrno>
#include <chrono>
#include <filesystem>

#include "fenetres/Demarage.h"
#include "fenetres/demarrage_application.h"
#include "fenetres/sauver.h"
#include "outils_de_test.h"

namespace {

TEST(Demarrage, UnEcranDeMoinsDe16BitsEstRefuseAvantTouteFenetre) {
  const auto dossier = std::filesystem::temp_directory_path() / "veltor-demarrage-refuse";
  std::filesystem::remove_all(dossier);
  std::filesystem::create_directories(dossier);
  for (int bits : {8, 15}) {
    QString texte, titre;
    veltor::essais::fermeur_de_modales fermeur([&](QWidget* modale) {
      auto* boite = qobject_cast<QMessageBox*>(modale);
      ASSERT_NE(boite, nullptr);
      titre = boite->windowTitle();
      texte = boite->text();
      EXPECT_EQ(boite->buttons().size(), 1);
      EXPECT_EQ(boite->buttons().front()->text(), QStringLiteral("OK"));
      boite->buttons().front()->click();
    });
    EXPECT_EQ(veltor::fenetres::lancer_le_jeu(*qApp, dossier, bits), 0) << bits;
    EXPECT_EQ(titre, QStringLiteral("Information"));
    EXPECT_EQ(texte,
              QStringLiteral("VELTOR95  1.0 Pour Windows 95/98/NT ne tourne qu'à partir de 65536 "
                             "couleurs, (soit un minimum de 16 bits).Veuillez configurer votre "
                             "sytème en conséquence."));
    for (QWidget* w : QApplication::topLevelWidgets())
      EXPECT_NE(w->objectName(), QStringLiteral("fenetre_principale"));
  }
  EXPECT_TRUE(std::filesystem::is_empty(dossier));
}

TEST(Demarrage, LeRepertoireDeDepartFinitParUnSeulSeparateur) {
  using veltor::fenetres::repertoire_de_depart_depuis;
  EXPECT_EQ(repertoire_de_depart_depuis("/home/joueur/jeux").string(), "/home/joueur/jeux/");
  EXPECT_EQ(repertoire_de_depart_depuis("/").string(), "/");
  EXPECT_EQ(repertoire_de_depart_depuis("/jeux/").string(), "/jeux/");
}

// Lancé d'un dossier effacé depuis, le jeu ne s'arrête pas sur une exception : il garde
// l'ancien nom du dossier, que ses dialogues ne trouvent plus, et sait pourquoi.
TEST(Demarrage, UnDossierDeDepartEffaceGardeSonAncienNom) {
  const auto avant = std::filesystem::current_path();
  const auto dossier = std::filesystem::temp_directory_path() / "veltor-demarrage-efface";
  std::filesystem::remove_all(dossier);
  std::filesystem::create_directories(dossier);
  std::filesystem::current_path(dossier);
  std::filesystem::remove(dossier);
  int erreur = 0;
  const auto courant = veltor::fenetres::repertoire_courant(erreur);
  std::filesystem::current_path(avant);
  EXPECT_EQ(erreur, ENOENT);
  EXPECT_EQ(courant, dossier);
  EXPECT_EQ(veltor::fenetres::message_dossier_de_depart_perdu(erreur),
            QStringLiteral("Le dossier de départ n'existe plus : les parties ne pourront être ni "
                           "ouvertes ni sauvées."));
  erreur = -1;
  EXPECT_EQ(veltor::fenetres::repertoire_courant(erreur), avant);
  EXPECT_EQ(erreur, 0);
}
// Le démarrage ne crée que la fenêtre principale ; « Sauver » crée son dialogue à la première
// ouverture, une seule fois, et ce dialogue sauve dans le dossier tenu depuis le démarrage,
// même renommé entre-temps et remplacé par un autre du même nom.
TEST(Demarrage, LesDialoguesNaissentALeurOuvertureDansLeDossierDuDemarrage) {
  namespace fs = std::filesystem;
  using namespace std::chrono_literals;
  const fs::path dossier = fs::temp_directory_path() / "veltor-demarrage-tenu";
  const fs::path renomme = fs::temp_directory_path() / "veltor-demarrage-tenu-renomme";
  fs::remove_all(dossier);
  fs::remove_all(renomme);
  fs::create_directories(dossier);
  {
    veltor::fenetres::fenetres_du_jeu jeu(veltor::fenetres::repertoire_de_depart_depuis(dossier),
                                          0ns);
    EXPECT_TRUE(jeu.principale->findChildren<QDialog*>().isEmpty());
    fs::rename(dossier, renomme);
    fs::create_directories(dossier);

    QWidget* ouverte = nullptr;
    veltor::essais::fermeur_de_modales fermeur([&](QWidget* modale) {
      ouverte = modale;
      auto* emplacement =
          modale->findChild<QAbstractButton*>(QStringLiteral("speed_bouton_sauver_1"));
      ASSERT_NE(emplacement, nullptr);
      emplacement->click();
    });
    for (int fois = 0; fois < 2; ++fois)
      jeu.principale->outil(veltor::disposition::outil::sauver)->click();
    ASSERT_NE(ouverte, nullptr);
    EXPECT_EQ(ouverte, jeu.sauver());
    EXPECT_EQ(jeu.principale->findChildren<QDialog*>().size(), 1);
    EXPECT_TRUE(fs::exists(renomme / "VELTOR.CFG"));
    EXPECT_FALSE(fs::exists(dossier / "VELTOR.CFG"));
  }
  fs::remove_all(dossier);
  fs::remove_all(renomme);
}

// Un bouton ordinaire a l'aspect des boutons rapides du jeu : face argent unie (aucun
// dégradé), biseau relevé blanc en haut à gauche et noir en bas à droite, inversé enfoncé.
// Une fenêtre sans bouton d'agrandissement ne s'agrandit pas. L'icône de l'application a son
// image pour l'écran double.
TEST(Demarrage, CommandesDeLEpoqueEtIconePourLesDeuxRapports) {
  auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
  ASSERT_NE(application, nullptr);
  veltor::fenetres::preparer_l_application(*application);

  QPushButton bouton(QStringLiteral("Niveau suivant"));
  bouton.resize(164, 27);
  const QRgb argent = qRgb(192, 192, 192), blanc = qRgb(255, 255, 255), noir = qRgb(0, 0, 0);
  const QImage releve = bouton.grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(releve.pixel(0, 0), blanc);
  EXPECT_EQ(releve.pixel(163, 26), noir);
  // Une colonne de la face, loin de la légende, de haut en bas : rien que de l'argent.
  for (int y = 3; y <= 23; ++y) EXPECT_EQ(releve.pixel(6, y), argent) << y;
  bouton.setDown(true);
  const QImage enfonce = bouton.grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_NE(enfonce.pixel(0, 0), blanc);
  EXPECT_NE(enfonce.pixel(163, 26), noir);

  // Une fenêtre sans bouton d'agrandissement, agrandie comme par la barre de titre que Qt
  // dessine sous Wayland, revient aussitôt à sa taille.
  QDialog fixe;
  fixe.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                      Qt::WindowCloseButtonHint);
  fixe.setFixedSize(164, 132);
  fixe.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&fixe));
  fixe.windowHandle()->setWindowStates(Qt::WindowMaximized);
  QTest::qWait(50);
  EXPECT_FALSE(fixe.windowHandle()->windowStates() & Qt::WindowMaximized);
  EXPECT_EQ(fixe.size(), QSize(164, 132));

  veltor::fenetres::poser_l_icone_des_fenetres();
  const QIcon icone = QApplication::windowIcon();
  const QPixmap double_ = icone.pixmap(QSize(32, 32), 2.0);
  EXPECT_EQ(double_.size(), QSize(64, 64));
  EXPECT_NE(double_.toImage(), icone.pixmap(QSize(32, 32), 1.0).toImage().scaled(64, 64));
}

}  // namespace
