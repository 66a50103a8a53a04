// Les deux dialogues des parties sauvegardées, tels que le joueur les voit : disposition,
// légendes et boutons actifs, sauvegarde puis ouverture, boîtes d'erreur.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <vector>

#include "fenetres/ouvrir.h"
#include "fenetres/sauver.h"
#include "jeu/historique.h"
#include "jeu/regles.h"
#include "jeu/requetes_sans_fenetre.h"
#include "jeu/sauvegarde.h"
#include "outils_de_test.h"
#include "plateforme/bouton_glyphe.h"
#include "tests/commun/requetes_espionnes.h"

namespace fs = std::filesystem;
using veltor::essais::appuyer;
using veltor::essais::fermeur_de_modales;

namespace {

// One message box as the player saw it, captured before it is answered, so a test can check the
// order and wording of every error shown.
struct boite_vue {
  QString titre;
  QString texte;
  QMessageBox::Icon icone;
};

// Répond « OK » à chaque boîte de message qui s'ouvre, et la note.
class repondeur {
 public:
  // The callback runs for every modal that opens, but only message boxes are recorded and
  // answered; the dialogs under test are left for the test itself to drive.
  repondeur()
      : fermeur_([this](QWidget* modale) {
          if (auto* boite = qobject_cast<QMessageBox*>(modale)) {
            vues.push_back({boite->windowTitle(), boite->text(), boite->icon()});
            // accept() closes the box as its OK button would, so the code that opened it carries
            // on.
            boite->accept();
          }
        }) {}
  std::vector<boite_vue> vues;

 private:
  // Declared after vues, so the vector exists before any callback can push into it, and this
  // member is destroyed first, which stops the callbacks before vues goes away.
  fermeur_de_modales fermeur_;
};

// Chooses which of the two concrete dialogs creer builds.
enum class genre { sauver, ouvrir };

// Equality here means exactly these six fields match; ligne_du_haut is an array and is compared
// byte for byte over its whole size.
bool egaux(const veltor::etat_du_jeu& a, const veltor::etat_du_jeu& b) {
  return a.mode_affichage == b.mode_affichage && a.numero_niveau == b.numero_niveau &&
         a.nombre_de_pas == b.nombre_de_pas && a.plan == b.plan &&
         std::memcmp(a.ligne_du_haut, b.ligne_du_haut, sizeof a.ligne_du_haut) == 0 &&
         a.ligne_prise == b.ligne_prise;
}

class Dialogues : public testing::Test {
 protected:
  void SetUp() override {
    // The process id plus a counter that rises with each test gives every test its own folder, so
    // neither parallel runs nor successive tests share a VELTOR.CFG.
    static int numero = 0;
    dossier = fs::temp_directory_path() /
              ("veltor_dialogues_" + std::to_string(::getpid()) + "_" + std::to_string(++numero));
    fs::remove_all(dossier);
    fs::create_directories(dossier);
    veltor::demarrer_partie(etat, requetes);
    requetes.oublier();
  }
  void TearDown() override {
    // Moves the working directory out of dossier before the folder is deleted.
    fs::current_path(fs::temp_directory_path());
    fs::remove_all(dossier);
  }

  fs::path fichier() const { return dossier / "VELTOR.CFG"; }

  // Both dialogs share the fixture's etat and requetes, so a game saved by one can be opened by
  // the other and compared afterwards.
  std::unique_ptr<Tfenetre_des_emplacements> creer(genre g, const fs::path& repertoire) {
    if (g == genre::sauver)
      return std::make_unique<Tfenetre_sauver_la_partie_en_cours>(repertoire, etat, requetes);
    return std::make_unique<Tfenetre_ouvrir_une_partie>(repertoire, etat, requetes);
  }
  std::unique_ptr<Tfenetre_des_emplacements> creer(genre g) { return creer(g, dossier); }

  // Writes the first longueur bytes of the raw slot array. The default of 570 is the full file
  // size the other tests expect; a smaller value such as 100 produces a truncated file.
  void ecrire(const veltor::emplacements_des_parties& parties, std::size_t longueur = 570) {
    std::ofstream f(fichier(), std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(parties.data()), static_cast<std::streamsize>(longueur));
  }
  // Starts from zeroed slots and reads at most sizeof parties bytes, so a missing or short file
  // leaves the rest at zero without reporting anything.
  veltor::emplacements_des_parties lire() const {
    veltor::emplacements_des_parties parties{};
    std::ifstream f(fichier(), std::ios::binary);
    f.read(reinterpret_cast<char*>(parties.data()), sizeof parties);
    return parties;
  }

  // Captions are returned in the same order as boutons_emplacements, which matches slot indices 0
  // to 5.
  static QStringList legendes(const Tfenetre_des_emplacements& d) {
    QStringList l;
    for (auto* b : d.boutons_emplacements) l << b->text();
    return l;
  }
  static std::vector<bool> actifs(const Tfenetre_des_emplacements& d) {
    std::vector<bool> v;
    for (auto* b : d.boutons_emplacements) v.push_back(b->isEnabled());
    return v;
  }

  fs::path dossier;
  veltor::etat_du_jeu etat{};
  // Declared after etat so the spy is built with a reference to an already constructed game state.
  veltor::essais::requetes_espionnes requetes{etat};
};

struct cas_de_disposition {
  genre g;
  const char* nom;
  const char* legende;
};

// Makes gtest print the expected object name for a failing case instead of raw bytes.
void PrintTo(const cas_de_disposition& cas, std::ostream* os) { *os << cas.nom; }

class Disposition : public Dialogues, public testing::WithParamInterface<cas_de_disposition> {};

TEST_P(Disposition, CadreBoutonsEtFocusCommeDessines) {
  const cas_de_disposition cas = GetParam();
  auto d = creer(cas.g);
  EXPECT_EQ(d->objectName(), cas.nom);
  EXPECT_EQ(d->windowTitle(), cas.legende);
  const Qt::WindowFlags drapeaux = d->windowFlags();
  // Only the window-type bits are compared, because the hint flags are tested one by one below.
  EXPECT_EQ(drapeaux & Qt::WindowType_Mask, Qt::Tool);
  EXPECT_TRUE(drapeaux.testFlag(Qt::WindowTitleHint));
  EXPECT_FALSE(drapeaux.testFlag(Qt::WindowCloseButtonHint));
  EXPECT_FALSE(drapeaux.testFlag(Qt::WindowSystemMenuHint));
  EXPECT_EQ(d->size(), QSize(296, 78));
  EXPECT_EQ(d->font().pixelSize(), 11);
  EXPECT_TRUE(d->font().bold());

  for (int k = 0; k < 6; ++k) {
    auto* b = d->findChild<veltor::plateforme::bouton_glyphe*>(
        QStringLiteral("speed_bouton_sauver_%1").arg(k + 1));
    ASSERT_NE(b, nullptr) << k;
    EXPECT_EQ(d->boutons_emplacements[k], b);
    EXPECT_EQ(b->property("Tag").toInt(), k);
    // Each button is 50 wide but they are spaced 49 apart, so neighbours overlap by one pixel. The
    // sixth, k = 5, spans x 245 to 294, which ends just inside the 295-wide Fermer button placed
    // one row below at y 49.
    EXPECT_EQ(b->geometry(), QRect(49 * k, 0, 50, 50));
    EXPECT_EQ(b->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(b->iconSize(), QSize(22, 22));
    EXPECT_EQ(b->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    EXPECT_FALSE(b->glyphe().isNull());
  }
  auto* fermer = d->findChild<QPushButton*>(QStringLiteral("BitBtn1"));
  ASSERT_EQ(fermer, d->BitBtn1);
  EXPECT_EQ(fermer->geometry(), QRect(0, 49, 295, 25));
  EXPECT_EQ(fermer->text(), "&Fermer");

  d->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(d.get()));
  EXPECT_EQ(d->focusWidget(), fermer);
  const QRect ecran = QGuiApplication::primaryScreen()->availableGeometry();
  // A tolerance of one pixel allows for rounding when the frame and the screen have sizes of
  // different parity.
  EXPECT_LE((d->frameGeometry().center() - ecran.center()).manhattanLength(), 1);

  // Échap et une demande de fermeture ne ferment rien ; « Fermer » ferme.
  QTest::keyClick(d.get(), Qt::Key_Escape);
  // Neither Escape nor close() hides the dialog. Only the Fermer click below does, and it ends the
  // dialog as Rejected.
  d->close();
  EXPECT_TRUE(d->isVisible());
  QTest::mouseClick(fermer, Qt::LeftButton);
  EXPECT_FALSE(d->isVisible());
  EXPECT_EQ(d->result(), QDialog::Rejected);
}

INSTANTIATE_TEST_SUITE_P(
    LesDeux, Disposition,
    testing::Values(cas_de_disposition{genre::sauver, "fenetre_sauver_la_partie_en_cours",
                                       "Sauver la partie en cours..."},
                    cas_de_disposition{genre::ouvrir, "fenetre_ouvrir_une_partie",
                                       "Ouvrir une partie..."}),
    [](const auto& info) { return info.param.g == genre::sauver ? "Sauver" : "Ouvrir"; });

// Merely showing the dialogs with no file raises no error box and creates no file. Saving enables
// all six slots, while opening enables none because every slot reads level 0.
TEST_F(Dialogues, SansFichierSixEmplacementsVidesActifsPourSauverSeulement) {
  repondeur r;
  auto sauver = creer(genre::sauver);
  auto ouvrir = creer(genre::ouvrir);
  sauver->show();
  ouvrir->show();
  const QStringList zeros(6, QStringLiteral("0"));
  EXPECT_EQ(legendes(*sauver), zeros);
  EXPECT_EQ(legendes(*ouvrir), zeros);
  EXPECT_EQ(actifs(*sauver), std::vector<bool>(6, true));
  EXPECT_EQ(actifs(*ouvrir), std::vector<bool>(6, false));
  EXPECT_TRUE(r.vues.empty());
  EXPECT_FALSE(fs::exists(fichier()));
}

// Le chemin de la barre d'outils : le dialogue montré modal, un clic de joueur sur un
// emplacement, le dialogue fermé sur son résultat.
TEST_F(Dialogues, SauverDansLEmplacement3PuisLOuvrirLeMontre) {
  // Level 2 makes the saved slot distinguishable from the zeroed slots around it.
  veltor::commencer_niveau(etat, requetes, 2);
  auto sauver = creer(genre::sauver);
  {
    // Reacts only to this dialog becoming modal inside exec(), then clicks index 3, the fourth
    // slot, which accepts the dialog.
    fermeur_de_modales cliqueur([&](QWidget* modale) {
      if (modale == sauver.get()) appuyer(sauver->boutons_emplacements[3]);
    });
    EXPECT_EQ(sauver->exec(), QDialog::Accepted);
  }
  ASSERT_EQ(fs::file_size(fichier()), 570u);
  const auto parties = lire();
  // Only slot 3 changes; the other five keep level 0.
  for (int k = 0; k < 6; ++k) EXPECT_EQ(parties[k].numero_niveau, k == 3 ? 2 : 0) << k;

  auto ouvrir = creer(genre::ouvrir);
  ouvrir->show();
  EXPECT_EQ(legendes(*ouvrir), QStringList({"0", "0", "0", "2", "0", "0"}));
  EXPECT_EQ(actifs(*ouvrir), std::vector<bool>({false, false, false, true, false, false}));
}

struct cas_d_aller_retour {
  int niveau;
  bool ligne_tenue_a_la_sauvegarde;
  int nombre_de_pas;
  int mode;
};

void PrintTo(const cas_d_aller_retour& cas, std::ostream* os) {
  *os << "niveau " << cas.niveau << (cas.ligne_tenue_a_la_sauvegarde ? ", ligne tenue" : "") << ", "
      << cas.nombre_de_pas << " pas, mode " << cas.mode;
}

class AllerRetour : public Dialogues, public testing::WithParamInterface<cas_d_aller_retour> {};

// Ce qui est sauvé revient tel quel, par-dessus une autre partie qui tient une ligne ; un
// retour en arrière juste après l'ouverture laisse la partie ouverte.
TEST_P(AllerRetour, OuvrirRendLaPartieSauvee) {
  const cas_d_aller_retour cas = GetParam();
  veltor::commencer_niveau(etat, requetes, cas.niveau);
  if (cas.ligne_tenue_a_la_sauvegarde) {
    // Tries baskets 1 to 3 and stops at the first one that takes a line; the assertion requires
    // that line to be 1.
    for (int b = 1; b <= 3 && etat.ligne_prise == 0; ++b) veltor::choisir_panier(etat, requetes, b);
    ASSERT_EQ(etat.ligne_prise, 1);
  }
  etat.nombre_de_pas = static_cast<veltor::octet>(cas.nombre_de_pas);
  etat.mode_affichage = static_cast<veltor::octet>(cas.mode);
  // Snapshot of exactly what is saved, later compared with the reopened game.
  const veltor::etat_du_jeu sauve = etat;

  auto sauver = creer(genre::sauver);
  sauver->show();
  // A click on a slot both saves and hides the save dialog.
  appuyer(sauver->boutons_emplacements[1]);
  ASSERT_FALSE(sauver->isVisible());

  // Une autre partie, une ligne tenue, d'autres réglages.
  veltor::commencer_niveau(etat, requetes, 5);
  veltor::choisir_panier(etat, requetes, 1);
  ASSERT_EQ(etat.ligne_prise, 1);
  etat.nombre_de_pas = 3;
  // Mode 1 becomes 2 and anything else becomes 1, so both modes in the cases (1 and 2) end up
  // different from the saved one.
  etat.mode_affichage = cas.mode == 1 ? 2 : 1;
  requetes.oublier();

  auto ouvrir = creer(genre::ouvrir);
  ouvrir->show();
  appuyer(ouvrir->boutons_emplacements[1]);
  EXPECT_FALSE(ouvrir->isVisible());
  EXPECT_EQ(ouvrir->result(), QDialog::Accepted);
  EXPECT_TRUE(egaux(etat, sauve));
  EXPECT_EQ(requetes.nombre_de("redessiner_plateau"), 1u);
  EXPECT_EQ(requetes.nombre_de("memoriser_historique"), 1u);

  // Going back once with the history recorded by the open still yields the saved game, so opening
  // does not restore the overwritten game.
  veltor::revenir_en_arriere(etat, requetes.historique_memorise(), requetes);
  EXPECT_TRUE(egaux(etat, sauve));
}

INSTANTIATE_TEST_SUITE_P(Parties, AllerRetour,
                         testing::Values(cas_d_aller_retour{7, true, 4, 1},
                                         cas_d_aller_retour{80, false, 0, 2},
                                         cas_d_aller_retour{12, true, 7, 2}),
                         [](const auto& info) {
                           // The cases use distinct levels (7, 80, 12), which keeps the generated
                           // names unique.
                           return "Niveau" + std::to_string(info.param.niveau);
                         });

TEST_F(Dialogues, FermerNeChangeNiLeJeuNiLeFichier) {
  veltor::emplacements_des_parties parties{};
  parties[4].numero_niveau = 9;
  // A marker byte in the reserved field, together with the write time, detects any rewrite of the
  // file.
  parties[4].reserve = 0xAB;
  ecrire(parties);
  const auto avant = fs::last_write_time(fichier());
  // Holding a line makes the copy non-trivial, so a reset by a dialog would show up as a
  // difference.
  veltor::choisir_panier(etat, requetes, 1);
  const veltor::etat_du_jeu copie = etat;
  requetes.oublier();

  for (genre g : {genre::sauver, genre::ouvrir}) {
    auto d = creer(g);
    fermeur_de_modales fermeur([&](QWidget* modale) {
      if (modale == d.get()) QTest::mouseClick(d->BitBtn1, Qt::LeftButton);
    });
    EXPECT_EQ(d->exec(), QDialog::Rejected);
  }
  EXPECT_TRUE(egaux(etat, copie));
  // An empty journal means closing either dialog sent no request at all.
  EXPECT_TRUE(requetes.journal.empty());
  EXPECT_EQ(fs::last_write_time(fichier()), avant);
  EXPECT_EQ(lire()[4].reserve, 0xAB);
}

TEST_F(Dialogues, FichierDisparuApresLaMontreeRienNEstRendu) {
  veltor::emplacements_des_parties parties{};
  parties[2].numero_niveau = 30;
  parties[2].mode_affichage = 2;
  parties[2].nombre_de_pas = 1;
  ecrire(parties);
  repondeur r;
  auto ouvrir = creer(genre::ouvrir);
  ouvrir->show();
  ASSERT_TRUE(ouvrir->boutons_emplacements[2]->isEnabled());
  const veltor::etat_du_jeu copie = etat;

  // The file is removed after show, so the captions read at show stay on screen while the open
  // fails.
  fs::remove(fichier());
  appuyer(ouvrir->boutons_emplacements[2]);

  ASSERT_EQ(r.vues.size(), 1u);
  EXPECT_EQ(r.vues[0].titre, "VELTOR95");
  EXPECT_EQ(r.vues[0].texte, "Fichier introuvable.");
  EXPECT_EQ(r.vues[0].icone, QMessageBox::Critical);
  EXPECT_TRUE(ouvrir->isVisible());
  EXPECT_EQ(legendes(*ouvrir), QStringList({"0", "0", "30", "0", "0", "0"}));
  EXPECT_TRUE(egaux(etat, copie));
  EXPECT_TRUE(requetes.journal.empty());
}

// Un fichier trop court : la montrée le dit, les boutons restent tels que dessinés
// (« 0 », actifs) ; ouvrir échoue de même et la fenêtre reste ouverte ; sauver récrit un
// fichier complet. L'ouverture passe par le chemin de la barre d'outils, exec().
TEST_F(Dialogues, FichierCourt) {
  // 100 bytes is fewer than a full file, so reading it fails.
  ecrire(veltor::emplacements_des_parties{}, 100);
  const QString attendu = "Lecture au delà de la fin de fichier.";
  const veltor::etat_du_jeu copie = etat;
  repondeur r;

  auto ouvrir = creer(genre::ouvrir);
  QStringList legendes_vues;
  std::vector<bool> actifs_vus;
  bool ouverte_apres_l_erreur = false;
  int tour = 0;
  fermeur_de_modales joueur([&](QWidget* modale) {
    if (modale != ouvrir.get()) return;
    // The first activation happens in exec(): it records what the player sees and clicks slot 0.
    // The next activation comes after the error box closes, and it checks the dialog is still open
    // before pressing Fermer.
    if (tour++ == 0) {
      legendes_vues = legendes(*ouvrir);
      actifs_vus = actifs(*ouvrir);
      appuyer(ouvrir->boutons_emplacements[0]);
    } else {
      ouverte_apres_l_erreur = ouvrir->isVisible();
      QTest::mouseClick(ouvrir->BitBtn1, Qt::LeftButton);
    }
  });
  EXPECT_EQ(ouvrir->exec(), QDialog::Rejected);
  // One box comes from reading the file at show and one from the failed open.
  ASSERT_EQ(r.vues.size(), 2u);
  EXPECT_EQ(r.vues[0].texte, attendu);
  EXPECT_EQ(r.vues[1].texte, attendu);
  EXPECT_EQ(legendes_vues, QStringList(6, QStringLiteral("0")));
  EXPECT_EQ(actifs_vus, std::vector<bool>(6, true));
  EXPECT_TRUE(ouverte_apres_l_erreur);
  EXPECT_TRUE(egaux(etat, copie));

  auto sauver = creer(genre::sauver);
  sauver->show();
  // Showing the save dialog reads the short file again and reports it a third time.
  ASSERT_EQ(r.vues.size(), 3u);
  EXPECT_EQ(r.vues[2].texte, attendu);
  appuyer(sauver->boutons_emplacements[5]);
  // Saving reports no error and writes a complete file over the short one.
  EXPECT_EQ(r.vues.size(), 3u);
  EXPECT_FALSE(sauver->isVisible());
  EXPECT_EQ(fs::file_size(fichier()), 570u);
  EXPECT_EQ(lire()[5].numero_niveau, 1);
}

TEST_F(Dialogues, EnregistrementHorsDesBornesRefuse) {
  veltor::emplacements_des_parties parties{};
  parties[0].numero_niveau = 81;
  parties[0].mode_affichage = 2;
  ecrire(parties);
  repondeur r;
  const veltor::etat_du_jeu copie = etat;

  auto ouvrir = creer(genre::ouvrir);
  ouvrir->show();
  // An out-of-range level is still shown as its caption. Level 81 is rejected on open, whereas
  // level 80 opens normally in the AllerRetour cases.
  EXPECT_EQ(ouvrir->boutons_emplacements[0]->text(), "81");
  appuyer(ouvrir->boutons_emplacements[0]);
  ASSERT_EQ(r.vues.size(), 1u);
  EXPECT_EQ(r.vues[0].texte, "Partie sauvegardée invalide.");
  EXPECT_TRUE(ouvrir->isVisible());
  EXPECT_TRUE(egaux(etat, copie));
  EXPECT_TRUE(requetes.journal.empty());
}

// Un répertoire de départ qui n'existe plus : chaque montrée et chaque sauvegarde le disent,
// la fenêtre reste ouverte et le jeu ne change pas.
TEST_F(Dialogues, SauvegardeImpossibleLaFenetreResteOuverte) {
  repondeur r;
  // A folder that was never created stands for a start folder that no longer exists.
  auto sauver = creer(genre::sauver, dossier / "disparu");
  sauver->show();
  ASSERT_EQ(r.vues.size(), 1u);
  const veltor::etat_du_jeu copie = etat;
  appuyer(sauver->boutons_emplacements[2]);
  ASSERT_EQ(r.vues.size(), 2u);
  for (const boite_vue& v : r.vues) {
    EXPECT_EQ(v.titre, "VELTOR95");
    EXPECT_EQ(v.icone, QMessageBox::Critical);
    // Each message ends with exactly one period, never two.
    EXPECT_TRUE(v.texte.endsWith('.') && !v.texte.endsWith("..")) << v.texte.toStdString();
  }
  EXPECT_TRUE(sauver->isVisible());
  EXPECT_TRUE(egaux(etat, copie));
  // The dialog's in-memory slot list holds the new save even though writing the file failed.
  EXPECT_EQ(sauver->logique().emplacements()[2].numero_niveau, 1);
}

}  // namespace
