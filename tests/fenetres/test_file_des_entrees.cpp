// La file des entrées : ce que le joueur fait pendant qu'un coup s'anime attend dans la file du
// système de fenêtres, comme les clics qu'un serveur X envoie à une fenêtre occupée, et se
// traite ensuite. Trois comportements que rien d'autre ne dit : les clics faits pendant un coup
// sont joués après lui, dans leur ordre ; ceux faits pendant le coup qui finit un niveau
// tombent sur la fenêtre « Niveau : N » et ne jouent pas ; la boîte « A propos... » traite ce
// qui attend avant de s'ouvrir.
#include <gtest/gtest.h>

#include <qpa/qwindowsysteminterface.h>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <chrono>
#include <filesystem>
#include <memory>

#include "fenetres/Demarage.h"
#include "fenetres/Suivant.h"
#include "jeu/niveaux.h"
#include "jeu/regles.h"
#include "outils/solveur/solveur.h"
#include "outils_de_test.h"

using namespace std::chrono_literals;
using veltor::essais::fermeur_de_modales;

namespace {

class FileDesEntrees : public testing::Test {
 protected:
  void SetUp() override {
    fenetre = std::make_unique<Tfenetre_principale>(std::filesystem::temp_directory_path(), 0ns);
    suivant = new Tfenetre_suivant(fenetre.get());
    fenetre->definir_fenetres(suivant, nullptr, nullptr, nullptr);
    fenetre->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fenetre.get()));
    // Des coups animés : chaque coup a ses étapes, pendant lesquelles les clics attendent.
    fenetre->etat().nombre_de_pas = 3;
  }

  QWidget* controle_du_coup(const veltor::coup& c) {
    QWidget* controle = fenetre->controle_du_coup(c);
    EXPECT_NE(controle, nullptr) << veltor::texte_du_coup(c);
    return controle;
  }
  QWidget* panier(int b) { return controle_du_coup({veltor::sorte_de_coup::panier, b}); }

  // Un appui qui attend dans la file du système de fenêtres : il n'est traité qu'au prochain
  // tour de la boucle d'événements, comme un clic arrivé pendant que la fenêtre dessinait.
  static void appui_en_file(QWidget* controle) {
    QWidget* haut = controle->window();
    const QPointF point = controle->mapTo(haut, controle->rect().center());
    const QPointF global = haut->mapToGlobal(point);
    using file = QWindowSystemInterface::AsynchronousDelivery;
    QWindowSystemInterface::handleMouseEvent<file>(haut->windowHandle(), point, global,
                                                   Qt::LeftButton, Qt::LeftButton,
                                                   QEvent::MouseButtonPress);
    QWindowSystemInterface::handleMouseEvent<file>(haut->windowHandle(), point, global,
                                                   Qt::NoButton, Qt::LeftButton,
                                                   QEvent::MouseButtonRelease);
  }

  // Fait tourner la boucle jusqu'à ce que la file soit vide et que `fini` soit vrai.
  static void attendre(const std::function<bool()>& fini) {
    for (int i = 0; i < 200 && !fini(); ++i) QTest::qWait(5);
    QCoreApplication::processEvents();
  }

  std::unique_ptr<Tfenetre_principale> fenetre;
  Tfenetre_suivant* suivant = nullptr;
};

// Toute la solution d'un niveau cliquée pendant l'animation de son premier coup : chaque clic
// est joué après le coup en cours, dans l'ordre des clics, et le niveau est fini.
TEST_F(FileDesEntrees, LesClicsFaitsPendantUnCoupSontJouesApresLuiDansLeurOrdre) {
  constexpr int niveau = 5;
  fenetre->commencer_niveau(niveau);
  const auto solution = veltor::solveur::resoudre(niveau);
  ASSERT_TRUE(solution.possible);
  ASSERT_GE(solution.coups.size(), 3U);
  bool en_file = false;
  fenetre->apres_chaque_etape = [&] {
    if (en_file) return;
    en_file = true;
    for (std::size_t i = 1; i < solution.coups.size(); ++i)
      appui_en_file(controle_du_coup(solution.coups[i]));
  };
  fermeur_de_modales fermeur;
  veltor::essais::appuyer(controle_du_coup(solution.coups.front()));
  ASSERT_TRUE(en_file);
  fenetre->apres_chaque_etape = nullptr;
  attendre([&] { return fenetre->etat().numero_niveau == niveau + 1; });
  EXPECT_EQ(fenetre->etat().numero_niveau, niveau + 1);
  EXPECT_EQ(fermeur.titres, QStringList{QStringLiteral("Niveau : 5")});
  EXPECT_EQ(fenetre->etat().plan, veltor::table_des_niveaux(niveau + 1));
}

// Les clics faits pendant le coup qui finit le niveau attendent jusqu'à ce que « Niveau : 1 »
// soit ouverte : la fenêtre principale est alors bloquée par elle, et ils sont perdus. Le
// niveau 2 commence intact.
TEST_F(FileDesEntrees, LesClicsFaitsPendantLeDernierCoupSontPerdusSousNiveauSuivant) {
  veltor::essais::appuyer(panier(1));
  ASSERT_EQ(fenetre->etat().ligne_prise, 1);
  bool en_file = false;
  fenetre->apres_chaque_etape = [&] {
    if (en_file) return;
    en_file = true;
    appui_en_file(panier(1));
    appui_en_file(panier(3));
  };
  // La fenêtre « Niveau : 1 » voit d'abord passer tout ce qui attend, puis se ferme.
  fermeur_de_modales fermeur([](QWidget* modale) {
    QCoreApplication::processEvents();
    modale->close();
  });
  veltor::essais::appuyer(panier(2));
  ASSERT_TRUE(en_file);
  fenetre->apres_chaque_etape = nullptr;
  attendre([] { return QApplication::activeModalWidget() == nullptr; });
  EXPECT_EQ(fermeur.titres, QStringList{QStringLiteral("Niveau : 1")});
  EXPECT_EQ(fenetre->etat().numero_niveau, 2);
  EXPECT_EQ(fenetre->etat().ligne_prise, 0);
  EXPECT_EQ(fenetre->etat().plan, veltor::table_des_niveaux(2));
}

// Un clic sur un panier qui attend derrière le clic sur « A propos... » est joué avant que la
// boîte ne s'ouvre : elle s'ouvre sur la ligne déjà levée.
TEST_F(FileDesEntrees, LaBoiteAProposTraiteCeQuiAttendAvantDeSOuvrir) {
  auto* a_propos = fenetre->findChild<QAbstractButton*>(QStringLiteral("speed_bouton_a_propos"));
  ASSERT_NE(a_propos, nullptr);
  int ligne_a_l_ouverture = -1;
  fermeur_de_modales fermeur([&](QWidget* modale) {
    if (ligne_a_l_ouverture < 0) ligne_a_l_ouverture = fenetre->etat().ligne_prise;
    modale->close();
  });
  appui_en_file(a_propos);
  appui_en_file(panier(1));
  attendre(
      [&] { return ligne_a_l_ouverture >= 0 && QApplication::activeModalWidget() == nullptr; });
  EXPECT_EQ(fermeur.titres.size(), 1);
  EXPECT_EQ(ligne_a_l_ouverture, 1);
  EXPECT_EQ(fenetre->etat().ligne_prise, 1);
}

}  // namespace

namespace {

// Au rythme réel des trames, la boucle d'événements tourne pendant qu'un coup s'anime : les
// clics arrivent tout de suite à la session, qui les fait attendre et les joue ensuite, dans
// leur ordre, chacun avec ses étapes.
TEST(FileDeLaSession, SousUneVraieMinuterieLesClicsAttendentDansLaSession) {
  Tfenetre_principale fenetre(std::filesystem::temp_directory_path(), veltor::trame_60hz);
  auto* suivant = new Tfenetre_suivant(&fenetre);
  fenetre.definir_fenetres(suivant, nullptr, nullptr, nullptr);
  fenetre.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenetre));
  fenetre.etat().nombre_de_pas = 3;  // sept trames par déplacement
  int etapes = 0;
  fenetre.apres_chaque_etape = [&] { ++etapes; };
  fermeur_de_modales fermeur;

  veltor::essais::appuyer(fenetre.controle_du_coup({veltor::sorte_de_coup::panier, 1}));
  EXPECT_EQ(fenetre.etat().ligne_prise, 1) << "le coup est joué dès le clic";
  EXPECT_LT(etapes, 7) << "ses étapes viennent ensuite, une par trame";
  veltor::essais::appuyer(fenetre.controle_du_coup({veltor::sorte_de_coup::panier, 2}));
  EXPECT_TRUE(fenetre.session().occupee());
  EXPECT_EQ(fenetre.etat().numero_niveau, 1) << "le second clic attend la fin du premier coup";

  // Une cinquantaine de trames en tout ; une machine chargée peut les espacer.
  QElapsedTimer attente;
  attente.start();
  while ((fenetre.session().occupee() || fermeur.titres.isEmpty()) && attente.elapsed() < 30000)
    QTest::qWait(5);
  EXPECT_EQ(fermeur.titres, QStringList{QStringLiteral("Niveau : 1")});
  EXPECT_EQ(fenetre.etat().numero_niveau, 2);
  EXPECT_GE(etapes, 2 * 7) << "les deux coups animés, puis les effacements";
}

}  // namespace
