// Ce que la fenêtre principale ajoute pour le clavier, le lecteur d'écran et l'indice :
// les touches passent par les gestionnaires des clics, chaque contrôle a son nom, les
// paniers disent leur contenu, l'indice nomme le prochain coup ou dit que c'est perdu.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "fenetres/Demarage.h"
#include "fenetres/Suivant.h"
#include "fenetres/accessibilite.h"
#include "fenetres/clavier.h"
#include "fenetres/fin.h"
#include "fenetres/indice.h"
#include "fenetres/ouvrir.h"
#include "fenetres/sauver.h"
#include "jeu/regles.h"
#include "outils_de_test.h"
#include "plateforme/bouton_glyphe.h"
#include "plateforme/donnees.h"

using namespace std::chrono_literals;
using veltor::essais::fermeur_de_modales;
using veltor::fenetres::action_clavier;
using veltor::fenetres::lire_touche;
using veltor::fenetres::touche_lue;

namespace {

// One row of the key table: the Qt key and modifiers, the physical code and its `fiable` flag as
// handed to lire_touche, and the expected reading. An empty `{}` is a value-initialised
// touche_lue, which the rows use for keys that must trigger nothing.
struct cas_de_touche {
  const char* nom;
  int touche;
  Qt::KeyboardModifiers modificateurs;
  quint32 code_physique;
  bool fiable;
  touche_lue attendue;
};

// Rows show that the physical code outweighs the symbol when it is reliable. Code 24 gives
// vertical 1 whether the key reports A or Q, and code 38 with A gives horizontal 1. With code 0
// and `fiable` false the symbol decides instead: Z still gives vertical 2, but & gives nothing.
TEST(Clavier, ChaqueToucheEtSonAction) {
  using a = action_clavier;
  const Qt::KeyboardModifiers aucun = Qt::NoModifier;
  const cas_de_touche cas[] = {
      {"1 d'un clavier anglais", Qt::Key_1, aucun, 10, true, {a::panier, 1}},
      {"Maj+1 d'un clavier français", Qt::Key_1, Qt::ShiftModifier, 10, true, {a::panier, 1}},
      {"& d'un clavier français", Qt::Key_Ampersand, aucun, 10, true, {a::panier, 1}},
      {"é d'un clavier français", Qt::Key_Eacute, aucun, 11, true, {a::panier, 2}},
      {"Maj+1 d'un clavier anglais", Qt::Key_Exclam, Qt::ShiftModifier, 10, true, {a::panier, 1}},
      {"& sans code physique", Qt::Key_Ampersand, aucun, 0, false, {}},
      {"3 du pavé", Qt::Key_3, Qt::KeypadModifier, 89, true, {a::panier, 3}},
      {"Fin du pavé sans verrouillage", Qt::Key_End, Qt::KeypadModifier, 87, true, {a::panier, 1}},
      {"Fin hors du pavé", Qt::Key_End, aucun, 115, true, {}},
      {"4 : pas de panier", Qt::Key_4, aucun, 13, true, {}},
      {"Ctrl+1", Qt::Key_1, Qt::ControlModifier, 10, true, {}},
      {"Alt+2", Qt::Key_2, Qt::AltModifier, 11, true, {}},
      {"A à sa place (clavier français)", Qt::Key_A, aucun, 24, true, {a::vertical, 1}},
      {"Q à la place du A (clavier anglais)", Qt::Key_Q, aucun, 24, true, {a::vertical, 1}},
      {"A à la place du Q (clavier anglais)", Qt::Key_A, aucun, 38, true, {a::horizontal, 1}},
      {"E à sa place", Qt::Key_E, aucun, 26, true, {a::vertical, 3}},
      {"D à sa place", Qt::Key_D, aucun, 40, true, {a::horizontal, 3}},
      {"Z sans code physique", Qt::Key_Z, aucun, 0, false, {a::vertical, 2}},
      {"S sans code physique", Qt::Key_S, aucun, 0, false, {a::horizontal, 2}},
      {"Ctrl+Z à la place du Z", Qt::Key_Z, Qt::ControlModifier, 25, true, {a::revenir_en_arriere}},
      {"Ctrl+Z d'un clavier anglais",
       Qt::Key_Z,
       Qt::ControlModifier,
       52,
       true,
       {a::revenir_en_arriere}},
      {"Retour arrière", Qt::Key_Backspace, aucun, 22, true, {a::revenir_en_arriere}},
      {"R", Qt::Key_R, aucun, 27, true, {a::recommencer}},
      {"Ctrl+S", Qt::Key_S, Qt::ControlModifier, 39, true, {a::sauver}},
      {"Ctrl+O", Qt::Key_O, Qt::ControlModifier, 32, true, {a::ouvrir}},
      {"M", Qt::Key_M, aucun, 47, true, {a::mode}},
      {"C", Qt::Key_C, aucun, 54, true, {a::son}},
      {"V", Qt::Key_V, aucun, 55, true, {a::vitesse}},
      {"F1", Qt::Key_F1, aucun, 67, true, {a::aide}},
      {"P", Qt::Key_P, aucun, 33, true, {a::a_propos}},
      {"Ctrl+Q", Qt::Key_Q, Qt::ControlModifier, 38, true, {a::quitter}},
      {"I", Qt::Key_I, aucun, 31, true, {a::indice}},
      {"Maj+I", Qt::Key_I, Qt::ShiftModifier, 31, true, {a::indice}},
      {"Ctrl+I", Qt::Key_I, Qt::ControlModifier, 31, true, {}},
      {"X", Qt::Key_X, aucun, 53, true, {}},
  };
  // The row's name is streamed with each failure so the failing key is identified among the table.
  for (const auto& c : cas) {
    EXPECT_EQ(lire_touche(c.touche, c.modificateurs, c.code_physique, c.fiable), c.attendue)
        << c.nom;
  }
}

// Each test gets a fresh main window over the system temporary directory. It is given the
// next-level and end windows, with nullptr for the two middle ones, and is exposed before any key
// or click is sent.
class ClavierEtLecteur : public testing::Test {
 protected:
  void SetUp() override {
    fenetre = std::make_unique<Tfenetre_principale>(std::filesystem::temp_directory_path(), 0ns);
    fenetre->definir_fenetres(new Tfenetre_suivant(fenetre.get()), nullptr, nullptr,
                              new Tfenetre_fin(fenetre.get()));
    fenetre->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fenetre.get()));
  }
  // Keys go to the main window itself, so they pass through its own key handling and not through a
  // chosen child.
  void touche(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QTest::keyClick(fenetre.get(), k, m);
  }
  // The control is found by object name; when no accessible interface comes back the result is
  // "?", so a missing control fails the comparison instead of dereferencing null.
  QString description(const char* nom) {
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(
        fenetre->findChild<QWidget*>(QString::fromLatin1(nom)));
    return i ? i->text(QAccessible::Description) : QStringLiteral("?");
  }
  // L'indice demandé au clavier, attendu jusqu'à ce que le solveur réponde.
  QList<QVariant> indice_au_clavier() {
    // The spy is created before the key is pressed so an answer emitted at once is not lost.
    // count()==1 covers that case; otherwise the loop waits up to 20 s. The arguments are the
    // sentence at [0] and the move name at [1]; an empty list makes callers' size assertions fail.
    QSignalSpy donne(&fenetre->indice(), &veltor::fenetres::indice_de_la_fenetre::indice_donne);
    touche(Qt::Key_I);
    EXPECT_TRUE(donne.count() == 1 || donne.wait(20000));
    return donne.isEmpty() ? QList<QVariant>{} : donne.takeFirst();
  }

  // Held by unique_ptr so a test can destroy the window mid-search with reset().
  std::unique_ptr<Tfenetre_principale> fenetre;
};

// Key 1 takes the line (ligne_prise 1) and Ctrl+Z must restore the plan exactly as it was at the
// start.
TEST_F(ClavierEtLecteur, LeNiveauUnAuClavierAvecUnRetourEnArriere) {
  auto& e = fenetre->etat();
  const veltor::plan_de_niveau depart = e.plan;
  // Created before the winning move: the end-of-level dialog is modal, and its recorded title
  // shows exactly one such dialog opened.
  fermeur_de_modales fermeur;
  touche(Qt::Key_1);
  EXPECT_EQ(e.ligne_prise, 1);
  touche(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(e.ligne_prise, 0);
  EXPECT_EQ(e.plan, depart);
  // Le panier 3 est caché au niveau 1, les retournements désactivés : rien ne se passe.
  touche(Qt::Key_3);
  touche(Qt::Key_A);
  touche(Qt::Key_D);
  EXPECT_EQ(e.plan, depart);
  EXPECT_EQ(e.ligne_prise, 0);
  // 1 then 2 is the full solution of level 1, so the level number moves to 2.
  touche(Qt::Key_1);
  touche(Qt::Key_2);
  EXPECT_EQ(e.numero_niveau, 2);
  EXPECT_EQ(fermeur.titres, QStringList{QStringLiteral("Niveau : 1")});
}

// M, C and V are checked through the state of the toolbar buttons they drive: mode checked with
// mode_affichage 1, sound cut, speed text "7".
TEST_F(ClavierEtLecteur, LesTouchesDeLaBarrePassentParSesBoutons) {
  auto* mode =
      fenetre->findChild<QAbstractButton*>(QStringLiteral("speed_bouton_mode_graphique_simplifie"));
  auto* son = fenetre->findChild<QAbstractButton*>(QStringLiteral("speed_bouton_son_on_off"));
  auto* vitesse =
      fenetre->findChild<QAbstractButton*>(QStringLiteral("speed_bouton_vitesse_du_jeu"));
  touche(Qt::Key_M);
  EXPECT_TRUE(mode->isChecked());
  EXPECT_EQ(fenetre->etat().mode_affichage, 1);
  touche(Qt::Key_C);
  EXPECT_TRUE(fenetre->son_coupe());
  touche(Qt::Key_V);
  EXPECT_EQ(vitesse->text(), QStringLiteral("7"));
  // Une touche tenue enfoncée ne se répète pas.
  QKeyEvent repetee(QEvent::KeyPress, Qt::Key_V, Qt::NoModifier, QStringLiteral("v"), true);
  // The last constructor argument marks the event as auto-repeat; the speed must stay at "7".
  QApplication::sendEvent(fenetre.get(), &repetee);
  EXPECT_EQ(vitesse->text(), QStringLiteral("7"));
  // Le bouton de retour arrière pris au clavier avec le focus sur un bouton de la barre.
  vitesse->setFocus();
  touche(Qt::Key_1);
  EXPECT_EQ(fenetre->etat().ligne_prise, 1);
  QTest::keyClick(vitesse, Qt::Key_Backspace);
  EXPECT_EQ(fenetre->etat().ligne_prise, 0);
  EXPECT_EQ(son->isChecked(), true);
}

// apres_chaque_etape runs after each animation step. The first call records the level and posts
// key 2 into the event queue while key 1 is still animating; `postee` keeps it to one posted key.
TEST_F(ClavierEtLecteur, UneToucheFrappeePendantUneAnimationAttendSonTour) {
  auto& e = fenetre->etat();
  bool postee = false;
  int niveau_quand_postee = 0;
  fenetre->apres_chaque_etape = [&] {
    if (postee) return;
    postee = true;
    niveau_quand_postee = e.numero_niveau;
    QCoreApplication::postEvent(fenetre.get(), new QKeyEvent(QEvent::KeyPress, Qt::Key_2,
                                                             Qt::NoModifier, QStringLiteral("2")));
  };
  fermeur_de_modales fermeur;
  // By the time keyClick returns, the lift has finished: line held, still level 1. processEvents
  // then delivers the posted 2, which completes level 1 from the new position.
  touche(Qt::Key_1);  // l'animation de la levée poste la touche 2
  ASSERT_TRUE(postee);
  EXPECT_EQ(e.ligne_prise, 1) << "le coup en cours va jusqu'au bout";
  EXPECT_EQ(e.numero_niveau, 1);
  QCoreApplication::processEvents();
  EXPECT_EQ(e.numero_niveau, 2) << "la touche est jouée après, sur la nouvelle position";
  EXPECT_EQ(niveau_quand_postee, 1);
}

TEST_F(ClavierEtLecteur, ChaqueControleANomEtLesPaniersDisentLeurContenu) {
  QAccessibleInterface* racine = QAccessible::queryAccessibleInterface(fenetre.get());
  ASSERT_NE(racine, nullptr);
  EXPECT_EQ(racine->role(), QAccessible::Window);
  EXPECT_EQ(racine->text(QAccessible::Name), QStringLiteral("VELTOR95  1.0 Pour Windows 95/98/NT"));

  // Tout l'arbre : chaque objet a un nom, aucune image de case n'y paraît.
  QStringList noms;
  // std::function lets the lambda call itself for every child. Each node must have a name and must
  // not be one of the cell images, matched by the `image_du_haut` prefix or the `a` plus three
  // digits pattern.
  std::function<void(QAccessibleInterface*)> parcourir = [&](QAccessibleInterface* i) {
    EXPECT_FALSE(i->text(QAccessible::Name).isEmpty()) << i->object()->objectName().toStdString();
    EXPECT_FALSE(i->object()->objectName().startsWith(QLatin1String("image_du_haut")));
    EXPECT_FALSE(QRegularExpression(QStringLiteral("^a[123][1-5][1-5]$"))
                     .match(i->object()->objectName())
                     .hasMatch());
    noms << i->text(QAccessible::Name);
    for (int k = 0; k < i->childCount(); ++k) parcourir(i->child(k));
  };
  parcourir(racine);
  for (const char* attendu :
       {"Ouvrir un niveau", "Enregistrer le niveau actuel", "Revenir un coup en arrière",
        "Recommencer le niveau en cours", "Mode Graphique/Simplifié", "Son OUI/NON", "Aide",
        "A propos...", "Vitesse du jeu", "Quitter le jeu", "Retourner le panier 1 de haut en bas",
        "Retourner le panier 3 de gauche à droite", "Panier 1", "Panier 2", "Panier 3",
        "Ligne du haut", "Niveau 1"}) {
    EXPECT_TRUE(noms.contains(QString::fromUtf8(attendu))) << attendu;
  }
  // No node may be named "6"; the speed button must carry its tooltip name, not its digit.
  EXPECT_EQ(noms.count(QStringLiteral("6")), 0) << "le bouton de vitesse nommé par son chiffre";

  // A basket exposes no accessible children; its whole content is in its description, as read for
  // the level 1 start below.
  QAccessibleInterface* panier = QAccessible::queryAccessibleInterface(
      fenetre->findChild<QWidget*>(QStringLiteral("panier0")));
  EXPECT_EQ(panier->childCount(), 0);
  EXPECT_EQ(description("panier0"),
            QStringLiteral("Rangées 1 à 4 vides. Rangée 5 : bleu, vert, vide, vide, vide."));
  EXPECT_EQ(description("panier1"),
            QStringLiteral("Rangées 1 à 4 vides. Rangée 5 : vide, bleu, vert, vide, vide."));
  EXPECT_EQ(description("panier2"), QStringLiteral("Vide."));
  EXPECT_EQ(description("Panel6"), QStringLiteral("Vide."));
}

// Les événements eux-mêmes ne partent que vers un vrai bus d'accessibilité (hors écran,
// Qt n'en envoie aucun) : le test sous AT-SPI les écoute.
TEST_F(ClavierEtLecteur, UnCoupChangeLesDescriptions) {
  // After key 1 the first basket's bottom row has moved to the top line (Panel6); processEvents
  // lets the descriptions update.
  touche(Qt::Key_1);
  QCoreApplication::processEvents();
  EXPECT_EQ(description("panier0"), QStringLiteral("Vide."));
  EXPECT_EQ(description("Panel6"), QStringLiteral("bleu, vert, vide, vide, vide."));

  // Les carrés simplifiés ont leurs propres couleurs.
  touche(Qt::Key_M);
  QCoreApplication::processEvents();
  EXPECT_EQ(description("Panel6"), QStringLiteral("argent, bordeaux, vide, vide, vide."));

  // Le panier s'appuie aussi par l'action du lecteur d'écran, comme d'un clic.
  QAccessibleInterface* panier2 = QAccessible::queryAccessibleInterface(
      fenetre->findChild<QWidget*>(QStringLiteral("panier1")));
  fermeur_de_modales fermeur;
  // The press action on the second basket acts like a click: it places the line and finishes level
  // 1.
  panier2->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(fenetre->etat().numero_niveau, 2);
}

// Le lecteur d'écran dit ce qui prend le focus : il suit les coups joués au clavier (la
// ligne levée, le panier rendu), jamais un clic ; ce qui change sous le focus est dit par
// la notification, cachée au coup suivant.
TEST_F(ClavierEtLecteur, LeFocusSuitLesCoupsDuClavier) {
  // The window must be active for focus changes to be real, hence the wait before the table runs.
  fenetre->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(fenetre.get()));
  QWidget* panier1 = fenetre->findChild<QWidget*>(QStringLiteral("panier0"));
  QWidget* haut = fenetre->findChild<QWidget*>(QStringLiteral("Panel6"));
  QWidget* annonce = fenetre->findChild<QWidget*>(QStringLiteral("annonce"));
  ASSERT_NE(annonce, nullptr);
  // The click goes through the window handle at (70, 70) inside the first basket, mapped to window
  // coordinates, so Qt routes it like a player's click.
  auto clic_sur_le_panier_1 = [&] {
    QTest::mouseClick(fenetre->windowHandle(), Qt::LeftButton, {},
                      panier1->mapTo(fenetre.get(), QPoint(70, 70)));
    QCoreApplication::processEvents();
  };
  struct pas {
    const char* nom;
    std::function<void()> coup;
    QWidget* focus;
    bool annonce;
  };
  // Trace: 1 moves focus to the top line and Ctrl+Z back to basket 1; a click lifts without moving
  // focus. Backspace then returns the line to basket 1, which already has focus, so the
  // notification appears. 4 changes nothing, and the next 1 moves focus and hides the
  // notification.
  const pas suite[] = {
      {"1 : la ligne levée", [&] { touche(Qt::Key_1); }, haut, false},
      {"Ctrl+Z : le panier 1", [&] { touche(Qt::Key_Z, Qt::ControlModifier); }, panier1, false},
      {"un clic qui lève laisse le focus", clic_sur_le_panier_1, panier1, false},
      {"Retour arrière : le panier 1, qui a déjà le focus", [&] { touche(Qt::Key_Backspace); },
       panier1, true},
      {"4 ne joue rien", [&] { touche(Qt::Key_4); }, panier1, true},
      {"1 : la ligne levée, la notification cachée", [&] { touche(Qt::Key_1); }, haut, false},
      {"Tab : après la ligne du haut, le panier 1", [&] { touche(Qt::Key_Tab); }, panier1, false},
  };
  for (const pas& p : suite) {
    p.coup();
    QCoreApplication::processEvents();
    EXPECT_EQ(fenetre->focusWidget(), p.focus) << p.nom;
    EXPECT_EQ(annonce->isVisible(), p.annonce) << p.nom;
  }
  // After the steps the notification still holds its last text: the basket name followed by its
  // description.
  EXPECT_EQ(
      QAccessible::queryAccessibleInterface(annonce)->text(QAccessible::Name),
      QStringLiteral("Panier 1 : Rangées 1 à 4 vides. Rangée 5 : bleu, vert, vide, vide, vide."));
  EXPECT_EQ(QAccessible::queryAccessibleInterface(annonce)->role(), QAccessible::Notification);
}

// From the start of level 1 the hint is P1 in 2 moves. The first basket is marked, and the
// window's accessible description repeats the sentence.
TEST_F(ClavierEtLecteur, LIndiceNommeLePremierCoupEtLeMarque) {
  QList<QVariant> indice = indice_au_clavier();
  ASSERT_EQ(indice.size(), 2);
  EXPECT_EQ(indice[1].toString(), QStringLiteral("P1"));
  EXPECT_EQ(indice[0].toString(),
            QStringLiteral("Indice : le panier 1 ; le niveau peut être fini en 2 coups."));
  EXPECT_EQ(fenetre->indice().controle_marque(),
            fenetre->findChild<QWidget*>(QStringLiteral("panier0")));
  EXPECT_EQ(QAccessible::queryAccessibleInterface(fenetre.get())->text(QAccessible::Description),
            indice[0].toString());

  // Un coup efface la marque et la phrase ; depuis la ligne tenue, l'indice est la pose.
  touche(Qt::Key_1);
  EXPECT_EQ(fenetre->indice().controle_marque(), nullptr);
  EXPECT_TRUE(QAccessible::queryAccessibleInterface(fenetre.get())
                  ->text(QAccessible::Description)
                  .isEmpty());
  indice = indice_au_clavier();
  ASSERT_EQ(indice.size(), 2);
  EXPECT_EQ(indice[1].toString(), QStringLiteral("P2"));
  EXPECT_EQ(indice[0].toString(),
            QStringLiteral("Indice : le panier 2 ; ce coup finit le niveau."));
}

TEST_F(ClavierEtLecteur, UnCoupJoueAvantLaReponseAnnuleLIndice) {
  QSignalSpy donne(&fenetre->indice(), &veltor::fenetres::indice_de_la_fenetre::indice_donne);
  touche(Qt::Key_I);
  ASSERT_TRUE(fenetre->indice().recherche_en_cours());
  touche(Qt::Key_1);  // avant que la réponse ne soit reçue, qui passe par la boucle d'événements
  QTRY_VERIFY_WITH_TIMEOUT(!fenetre->indice().recherche_en_cours(), 20000);
  QCoreApplication::processEvents();
  EXPECT_EQ(donne.count(), 0);
  EXPECT_EQ(fenetre->indice().controle_marque(), nullptr);
}

// A lost position answers with an empty move name and a sentence. An Information modal also
// appears, possibly later, hence QTRY_COMPARE.
TEST_F(ClavierEtLecteur, UnNiveauPerduLeDitEnUnePhrase) {
  // Niveau 5 après P1 P2 P1 P2 : plus de fin possible.
  fermeur_de_modales fermeur;
  fenetre->commencer_niveau(5);
  for (Qt::Key k : {Qt::Key_1, Qt::Key_2, Qt::Key_1, Qt::Key_2}) touche(k);
  const QList<QVariant> indice = indice_au_clavier();
  ASSERT_EQ(indice.size(), 2);
  EXPECT_TRUE(indice[1].toString().isEmpty());
  EXPECT_EQ(indice[0].toString(),
            QStringLiteral("Ce niveau ne peut plus être fini d'ici : revenez un coup "
                           "en arrière ou recommencez-le."));
  QTRY_COMPARE(fermeur.titres, QStringList{QStringLiteral("Information")});
  EXPECT_EQ(fenetre->indice().controle_marque(), nullptr);
}

}  // namespace

namespace {

// Une recherche qui dure jusqu'à ce que le test la libère ou que le jeu l'arrête ; elle rend
// alors la réponse du vrai solveur, et note si c'est l'arrêt qui l'a fait finir.
struct recherche_retenue {
  // Both flags are shared between the test and the running search, so they are atomics.
  std::atomic<bool> liberee{false};
  std::atomic<bool> arretee{false};
  // The lambda captures `this`, so this object must outlive every search started with it; both
  // tests keep it alive until the search has ended.
  veltor::fenetres::indice_de_la_fenetre::recherche fonction() {
    return [this](const veltor::plan_de_niveau& plan,
                  const veltor::piece(&ligne)[veltor::cote_du_panier], int niveau,
                  const std::atomic<bool>* arret) {
      // A 60 s limit ends the wait even if the test never frees it.
      const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(60);
      while (!liberee && std::chrono::steady_clock::now() < limite) {
        // `arret` may be null; when it is set the search returns at once with a solution marked
        // interrompue and records that the stop ended it.
        if (arret != nullptr && *arret) {
          arretee = true;
          veltor::solveur::solution s;
          s.interrompue = true;
          return s;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      // Once freed or timed out, the real solver answers for the same plan, line and level.
      return veltor::solveur::resoudre_position(plan, ligne, niveau, arret);
    };
  }
};

// Niveau 72 après V2 P3 P2 P1 P1 : perdu. Tant que la recherche dure, la fenêtre reste vive
// sous un curseur occupé.
TEST_F(ClavierEtLecteur, PendantUneLongueRechercheLaFenetreResteViveSousUnCurseurOccupe) {
  // Z 3 2 1 1 plays V2 P3 P2 P1 P1 on level 72, a lost position per the comment above.
  fermeur_de_modales fermeur;
  fenetre->commencer_niveau(72);
  for (Qt::Key k : {Qt::Key_Z, Qt::Key_3, Qt::Key_2, Qt::Key_1, Qt::Key_1}) touche(k);
  recherche_retenue retenue;
  fenetre->indice().definir_recherche(retenue.fonction());
  QSignalSpy donne(&fenetre->indice(), &veltor::fenetres::indice_de_la_fenetre::indice_donne);
  touche(Qt::Key_I);
  // 300 ms of event loop: the search must still be running and the cursor busy.
  QTest::qWait(300);
  ASSERT_TRUE(fenetre->indice().recherche_en_cours());
  EXPECT_EQ(fenetre->cursor().shape(), Qt::BusyCursor);
  // Une touche de la barre est prise tout de suite, sans attendre le solveur.
  auto* vitesse =
      fenetre->findChild<QAbstractButton*>(QStringLiteral("speed_bouton_vitesse_du_jeu"));
  // V is handled while the search waits, and the search is still running afterwards.
  touche(Qt::Key_V);
  EXPECT_EQ(vitesse->text(), QStringLiteral("7"));
  EXPECT_TRUE(fenetre->indice().recherche_en_cours());
  retenue.liberee = true;
  // Freed, the search ends normally (arretee false) and reports a lost level with an empty move;
  // the busy cursor is gone.
  ASSERT_TRUE(donne.wait(120000));
  EXPECT_FALSE(retenue.arretee);
  EXPECT_TRUE(donne.first()[1].toString().isEmpty());
  EXPECT_NE(fenetre->cursor().shape(), Qt::BusyCursor);
}

// Un coup joué pendant la recherche l'arrête sans attendre sa fin, et la fenêtre fermée
// pendant une recherche aussi : quitter le jeu pendant un indice est immédiat.
TEST_F(ClavierEtLecteur, UnCoupOuLaFenetreFermeeArretentLaRecherche) {
  // A move during the search sets the stop flag; arretee true shows the search ended through the
  // stop, not the 60 s limit.
  recherche_retenue pendant_un_coup;
  fenetre->indice().definir_recherche(pendant_un_coup.fonction());
  touche(Qt::Key_I);
  ASSERT_TRUE(fenetre->indice().recherche_en_cours());
  touche(Qt::Key_1);
  QTRY_VERIFY_WITH_TIMEOUT(!fenetre->indice().recherche_en_cours(), 20000);
  EXPECT_TRUE(pendant_un_coup.arretee);

  recherche_retenue en_quittant;
  fenetre->indice().definir_recherche(en_quittant.fonction());
  touche(Qt::Key_I);
  ASSERT_TRUE(fenetre->indice().recherche_en_cours());
  // Destroying the window with a search running: arretee is checked right after reset(), so the
  // stop must be seen by then.
  fenetre.reset();
  EXPECT_TRUE(en_quittant.arretee);
}

// The help is found from the temporary directory as starting point. The keyboard page starts at
// its anchor, which must follow the contents link. Its text runs up to the next "Retour au
// sommaire", and each bold key name must appear in it.
TEST(Aide, LaPageDuClavierEstAuSommaireEtDonneChaqueTouche) {
  QFile f(veltor::plateforme::chercher_donnee(QDir::tempPath() + QLatin1Char('/'),
                                              QStringLiteral("Veltor95.html")));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QString aide = QString::fromUtf8(f.readAll());
  const qsizetype sommaire = aide.indexOf(QStringLiteral("href=\"#clavier\""));
  const qsizetype page = aide.indexOf(QStringLiteral("name=\"clavier\""));
  ASSERT_GE(sommaire, 0);
  ASSERT_GT(page, sommaire);
  const QString texte =
      aide.mid(page, aide.indexOf(QStringLiteral("Retour au sommaire"), page) - page);
  for (const char* touche :
       {"<b>1</b>", "<b>A</b>", "<b>Q</b>", "<b>Ctrl+Z</b>", "<b>Retour arrière</b>", "<b>R</b>",
        "<b>Ctrl+S</b>", "<b>Ctrl+O</b>", "<b>M</b>", "<b>C</b>", "<b>V</b>", "<b>F1</b>",
        "<b>P</b>", "<b>Ctrl+Q</b>", "<b>I</b>", "<b>Tab</b>"}) {
    EXPECT_TRUE(texte.contains(QString::fromUtf8(touche))) << touche;
  }
}

}  // namespace

namespace {

// Ctrl+S et Ctrl+O ouvrent les dialogues des parties, où les touches 1 à 6 choisissent
// l'emplacement ; un emplacement désactivé le reste pour sa touche.
TEST(ClavierDesDialogues, SauverPuisOuvrirAuClavier) {
  // The save and open dialogs are built over a temporary directory and the window's state and rule
  // requests, then handed to the window.
  QTemporaryDir dossier;
  const std::filesystem::path depart = dossier.path().toStdString() + "/";
  Tfenetre_principale fenetre(depart, 0ns);
  auto* sauver = new Tfenetre_sauver_la_partie_en_cours(
      depart, fenetre.etat(), fenetre.session().requetes_des_regles(), &fenetre);
  auto* ouvrir = new Tfenetre_ouvrir_une_partie(depart, fenetre.etat(),
                                                fenetre.session().requetes_des_regles(), &fenetre);
  fenetre.definir_fenetres(new Tfenetre_suivant(&fenetre), ouvrir, sauver,
                           new Tfenetre_fin(&fenetre));
  fenetre.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenetre));

  QStringList touches_tapees;
  // The timer fires every few ms while a dialog stays open. In the open dialog, the first firing
  // presses 2 on the disabled empty slot, which leaves it open. The next firing sees "o2" recorded
  // and presses 3, giving s3, o2, o3 in order.
  fermeur_de_modales fermeur([&](QWidget* modale) {
    // Dans l'ouverture, d'abord l'emplacement 2 (vide, désactivé) puis le 3.
    const bool ouverture = modale == ouvrir;
    const Qt::Key k =
        ouverture && !touches_tapees.contains(QStringLiteral("o2")) ? Qt::Key_2 : Qt::Key_3;
    touches_tapees
        << (ouverture ? QStringLiteral("o%1") : QStringLiteral("s%1")).arg(k - Qt::Key_0);
    QTest::keyClick(modale, k);
  });
  // Key 1 takes the line, then Ctrl+S saves into slot 3; VELTOR.CFG must then exist in the
  // directory.
  QTest::keyClick(&fenetre, Qt::Key_1);
  QTest::keyClick(&fenetre, Qt::Key_S, Qt::ControlModifier);
  EXPECT_TRUE(std::filesystem::exists(depart / "VELTOR.CFG"));
  EXPECT_EQ(sauver->boutons_emplacements[2]->accessibleName(),
            QStringLiteral("Emplacement 3 : vide"));

  // Undo clears the line, so ligne_prise 1 after opening slot 3 can only come from the saved game.
  QTest::keyClick(&fenetre, Qt::Key_Backspace);
  ASSERT_EQ(fenetre.etat().ligne_prise, 0);
  QTest::keyClick(&fenetre, Qt::Key_O, Qt::ControlModifier);
  EXPECT_EQ(touches_tapees,
            (QStringList{QStringLiteral("s3"), QStringLiteral("o2"), QStringLiteral("o3")}));
  EXPECT_EQ(fenetre.etat().ligne_prise, 1) << "l'emplacement 3 rouvert rend la rangée tenue";
  // The open dialog names slot 3 by its saved level and slot 2 as empty.
  EXPECT_EQ(ouvrir->boutons_emplacements[2]->accessibleName(),
            QStringLiteral("Emplacement 3 : niveau 1"));
  EXPECT_EQ(ouvrir->boutons_emplacements[1]->accessibleName(),
            QStringLiteral("Emplacement 2 : vide"));
}

}  // namespace
