// Les deux sons de la fenêtre principale : ce qu'elle joue et quand, par des lecteurs qui
// enregistrent ; puis, avec de vrais lecteurs sans sortie de son (ils jouent en silence à leur
// rythme), qu'un son coupé par un autre reprend où il s'était arrêté.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDeadlineTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../plateforme/son_de_test.h"
#include "fenetres/Demarage.h"
#include "fenetres/Suivant.h"
#include "jeu/regles.h"
#include "outils_de_test.h"
#include "plateforme/lecteur_son.h"

using namespace std::chrono_literals;
using veltor::essais::appuyer;
using veltor::essais::fermeur_de_modales;

namespace {

// Aucun serveur de son n'est joignable, quoi qu'il tourne sur la machine.
const bool sans_serveur = qputenv("PULSE_SERVER", "unix:/nonexistent/veltor95/native");

using journal = std::vector<std::string>;

// Un lecteur qui écrit chaque demande dans un journal partagé, sous le nom de son fichier.
// Il peut refuser de s'ouvrir, comme un fichier absent ou illisible.
class lecteur_enregistreur : public veltor::plateforme::lecteur {
 public:
  lecteur_enregistreur(journal& j, std::function<bool(const QString&)> refuser)
      : journal_(j), refuser_(std::move(refuser)) {}

  std::optional<QString> ouvrir(const std::filesystem::path& chemin) override {
    nom_ = chemin.filename().string();
    if (refuser_ && refuser_(QString::fromStdString(nom_)))
      return QStringLiteral("Fichier illisible");
    return std::nullopt;
  }
  void arreter() override { journal_.push_back(nom_ + " arreter"); }
  void jouer() override { journal_.push_back(nom_ + " jouer"); }

 private:
  journal& journal_;
  std::function<bool(const QString&)> refuser_;
  std::string nom_;
};

// Un effacement d'une case du panier 1, demandé à la fenêtre comme le feraient les règles.
void effacer_une_case(Tfenetre_principale& fenetre) {
  auto& etat = fenetre.etat();
  etat.nombre_a_effacer = 0;
  veltor::ajouter_case_a_effacer(etat, 1, 5, 1);
  fenetre.session().requetes_des_regles().effacer_cases();
  fenetre.faire_avancer();
}

class SonsDeLaFenetre : public testing::Test {
 protected:
  // refuser : les fichiers dont l'ouverture échoue.
  void creer(const std::function<bool(const QString&)>& refuser = {}) {
    auto fabrique = [this, refuser] {
      return std::make_unique<lecteur_enregistreur>(sons, refuser);
    };
    // La boîte d'erreur d'un son qui ne s'ouvre pas ; elle porte l'icône du jeu, bien que
    // la fenêtre principale, qui la pose, ne soit pas encore montrée.
    fermeur_de_modales fermeur([this](QWidget* boite) {
      icones_des_erreurs.push_back(!boite->windowIcon().isNull());
      boite->close();
    });
    fenetre = std::make_unique<Tfenetre_principale>(std::filesystem::temp_directory_path(), 0ns,
                                                    nullptr, fabrique);
    erreurs_a_l_ouverture = fermeur.titres;
    suivant = new Tfenetre_suivant(fenetre.get());
    fenetre->definir_fenetres(suivant, nullptr, nullptr, nullptr);
    fenetre->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fenetre.get()));
  }
  QWidget* panier(int b) {
    return fenetre->findChild<QWidget*>(QStringLiteral("panier%1").arg(b - 1));
  }
  QAbstractButton* bouton_son() {
    return fenetre->findChild<QAbstractButton*>(QStringLiteral("speed_bouton_son_on_off"));
  }
  // Le niveau 1 : P1 lève la ligne sans rien effacer ; P2 la pose, efface les deux 1 puis
  // les deux 2, et finit le niveau.
  void finir_le_niveau_1() {
    appuyer(panier(1));
    EXPECT_EQ(sons, journal{}) << "lever une ligne ne joue rien";
    fermeur_de_modales fermeur;
    appuyer(panier(2));
    ASSERT_EQ(fenetre->etat().numero_niveau, 2);
  }

  journal sons;
  QStringList erreurs_a_l_ouverture;
  QList<bool> icones_des_erreurs;
  std::unique_ptr<Tfenetre_principale> fenetre;
  Tfenetre_suivant* suivant = nullptr;
};

TEST_F(SonsDeLaFenetre, UnEffacementJoueAEtUnNiveauFiniJoueBEnCoupantA) {
  creer();
  EXPECT_TRUE(erreurs_a_l_ouverture.isEmpty());
  finir_le_niveau_1();
  EXPECT_EQ(sons, (journal{"A.wav arreter", "A.wav jouer", "A.wav arreter", "A.wav jouer",
                           "A.wav arreter", "B.wav arreter", "B.wav jouer"}));
}

TEST_F(SonsDeLaFenetre, SonCoupeLesDeuxSeTaisentPuisReviennent) {
  creer();
  bouton_son()->click();
  ASSERT_TRUE(fenetre->son_coupe());
  finir_le_niveau_1();
  EXPECT_EQ(sons, journal{});

  // Le son remis, l'effacement et le niveau suivants s'entendent de nouveau.
  bouton_son()->click();
  ASSERT_FALSE(fenetre->son_coupe());
  effacer_une_case(*fenetre);
  fenetre->session().requetes_des_regles().jouer_son_niveau();
  fenetre->faire_avancer();
  EXPECT_EQ(sons, (journal{"A.wav arreter", "A.wav jouer", "A.wav arreter", "B.wav arreter",
                           "B.wav jouer"}));
}

TEST_F(SonsDeLaFenetre, UnSonQuiNAPuSOuvrirEstDitUneFoisPuisPasse) {
  creer([](const QString& nom) { return nom == QStringLiteral("B.wav"); });
  EXPECT_EQ(erreurs_a_l_ouverture, QStringList{QStringLiteral("VELTOR95")});
  EXPECT_EQ(icones_des_erreurs, QList<bool>{true});
  finir_le_niveau_1();
  // A joue ; B n'est jamais demandé, et aucune autre boîte ne s'ouvre.
  EXPECT_EQ(sons, (journal{"A.wav arreter", "A.wav jouer", "A.wav arreter", "A.wav jouer",
                           "A.wav arreter"}));
}

// Le son de l'effacement coupé par le son du niveau : l'effacement suivant le reprend là où il
// s'était arrêté, pas au début.
TEST(SonsReels, UnSonCoupeReprendOuIlSEtaitArrete) {
  ASSERT_TRUE(sans_serveur);
  QTemporaryDir depart;
  ASSERT_TRUE(ecrire_son_de_test(depart.filePath(QStringLiteral("A.wav")), 8000, 1, 2.0));
  ASSERT_TRUE(ecrire_son_de_test(depart.filePath(QStringLiteral("B.wav")), 8000, 1, 2.0));
  std::vector<veltor::plateforme::lecteur_son*> lecteurs;
  auto fabrique = [&lecteurs] {
    auto lecteur = std::make_unique<veltor::plateforme::lecteur_son>();
    lecteurs.push_back(lecteur.get());
    return lecteur;
  };
  Tfenetre_principale fenetre(depart.path().toStdString() + "/", 0ns, nullptr, fabrique);
  ASSERT_EQ(lecteurs.size(), 2u);
  veltor::plateforme::lecteur_son& a = *lecteurs[0];
  veltor::plateforme::lecteur_son& b = *lecteurs[1];
  ASSERT_TRUE(a.ouvert() && b.ouvert());

  effacer_une_case(fenetre);
  ASSERT_TRUE(attendre_que([&] { return a.position() > 2000; }));  // un quart de seconde
  fenetre.session().requetes_des_regles().jouer_son_niveau();
  fenetre.faire_avancer();
  a.attendre_le_fil();
  const long long coupe = a.position();
  EXPECT_LT(coupe, a.duree());
  ASSERT_TRUE(attendre_que([&] { return b.position() > 800; }));
  EXPECT_EQ(a.position(), coupe) << "A s'est arrêté";

  effacer_une_case(fenetre);
  a.attendre_le_fil();
  EXPECT_GE(a.position(), coupe) << "A est reparti du début";
  EXPECT_TRUE(attendre_que([&] { return a.position() > coupe + 800; }));
}

}  // namespace
