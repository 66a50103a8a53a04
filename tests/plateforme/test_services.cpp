// Les services de la couche plateforme : où sont les données, les polices, la profondeur de
// l'écran, la visionneuse de l'aide.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QImage>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <filesystem>
#include <functional>
#include <vector>

#include "plateforme/donnees.h"
#include "plateforme/polices.h"
#include "plateforme/profondeur.h"
#include "plateforme/visionneuse_aide.h"

using namespace veltor::plateforme;

namespace {

bool ecrire(const QString& chemin, const QByteArray& contenu) {
  QFile f(chemin);
  return f.open(QIODevice::WriteOnly) && f.write(contenu) == contenu.size();
}

// Le fichier du joueur l'emporte, puis celui du jeu, sinon le nom nu.
TEST(Donnees, LeRepertoireDeDepartPuisLeDossierDuJeuPuisLeNomNu) {
  QTemporaryDir depart;
  const QDir jeu(dossier_des_donnees());
  ASSERT_TRUE(jeu.exists()) << jeu.path().toStdString();
  const QString propre =
      QStringLiteral("essai_donnees_%1.wav").arg(QCoreApplication::applicationPid());
  const QString partage =
      QStringLiteral("essai_partage_%1.wav").arg(QCoreApplication::applicationPid());
  ASSERT_TRUE(ecrire(depart.filePath(propre), "joueur"));
  ASSERT_TRUE(ecrire(jeu.filePath(propre), "jeu"));
  ASSERT_TRUE(ecrire(jeu.filePath(partage), "jeu"));

  const QString rep = depart.path() + QLatin1Char('/');
  EXPECT_EQ(chercher_donnee(rep, propre), depart.filePath(propre));
  EXPECT_EQ(chercher_donnee(rep, partage), jeu.filePath(partage));
  EXPECT_EQ(chercher_donnee(rep, QStringLiteral("introuvable.hlp")), "introuvable.hlp");
  QFile::remove(jeu.filePath(propre));
  QFile::remove(jeu.filePath(partage));
}

TEST(Polices, LesNomsDOrigineDonnentLesPolicesLiberation) {
  substituer_polices();
  struct cas {
    const char* nom;
    int pixels;
    const char* famille;
    bool grasse;
  };
  const cas table[] = {{"Times New Roman", 27, "Liberation Serif", false},
                       {"MS Sans Serif", 11, "Liberation Sans", false},
                       {"System", 13, "Liberation Sans", true}};
  for (const cas& c : table) {
    SCOPED_TRACE(c.nom);
    const QFontInfo info(police_du_jeu(c.nom, c.pixels));
    EXPECT_EQ(info.family(), c.famille);
    EXPECT_EQ(info.pixelSize(), c.pixels);
    EXPECT_EQ(info.bold(), c.grasse);
  }
}

TEST(Profondeur, SeizeBitsAuMoins) {
  for (int bits : {1, 4, 8, 15}) EXPECT_FALSE(profondeur_suffisante(bits)) << bits;
  for (int bits : {16, 24, 32}) EXPECT_TRUE(profondeur_suffisante(bits)) << bits;
  EXPECT_GT(profondeur_de_l_ecran(), 0);
}

class VisionneuseAide : public testing::Test {
 protected:
  // Une aide longue, avec ou sans ancre « sommaire » au milieu.
  QString aide(bool avec_sommaire) {
    QByteArray html = "<html><body><h1>Aide</h1>";
    for (int i = 0; i < 200; ++i) html += "<p>Préambule " + QByteArray::number(i) + "</p>";
    if (avec_sommaire) html += "<h2><a name=\"sommaire\">Sommaire</a></h2>";
    for (int i = 0; i < 200; ++i) html += "<p>Règle " + QByteArray::number(i) + "</p>";
    html += "</body></html>";
    const QString chemin = dossier_.filePath(avec_sommaire ? "avec.html" : "sans.html");
    EXPECT_TRUE(ecrire(chemin, html));
    return chemin;
  }
  QTemporaryDir dossier_;
  QWidget principale_;
};

TEST_F(VisionneuseAide, FichierIlliblePasDeFenetre) {
  auto* v = new visionneuse_aide(dossier_.filePath("absent.html"), &principale_);
  EXPECT_FALSE(v->montrer_sommaire());
  EXPECT_FALSE(v->isVisible());
  auto* dossier = new visionneuse_aide(dossier_.path(), &principale_);
  EXPECT_FALSE(dossier->montrer_sommaire());
}

TEST_F(VisionneuseAide, FenetreNonModaleOuverteSurLeSommaireAChaqueFois) {
  for (bool avec_sommaire : {true, false}) {
    SCOPED_TRACE(avec_sommaire ? "ancre sommaire" : "haut du fichier");
    auto* v = new visionneuse_aide(aide(avec_sommaire), &principale_);
    ASSERT_TRUE(v->montrer_sommaire());
    EXPECT_TRUE(v->isVisible());
    EXPECT_TRUE(v->isWindow());
    EXPECT_EQ(v->parentWidget(), &principale_);
    EXPECT_FALSE(v->isModal());
    EXPECT_EQ(v->windowTitle(), "Aide de VELTOR95");
    auto* navigateur = v->findChild<QTextBrowser*>();
    ASSERT_NE(navigateur, nullptr);
    EXPECT_TRUE(navigateur->toPlainText().contains("Règle 199"));
    const int au_sommaire = navigateur->verticalScrollBar()->value();
    if (avec_sommaire) {
      EXPECT_GT(au_sommaire, 0);
    } else {
      EXPECT_EQ(au_sommaire, 0);
    }

    // Le joueur a fait défiler la page ; l'aide redemandée revient au sommaire.
    navigateur->verticalScrollBar()->setValue(navigateur->verticalScrollBar()->maximum());
    ASSERT_TRUE(v->montrer_sommaire());
    EXPECT_EQ(navigateur->verticalScrollBar()->value(), au_sommaire);
  }
}

// Une aide hostile : ce qui n'est pas un fichier ordinaire, un fichier trop grand, une page
// trop imbriquée (3 000 tables imbriquées plantaient la visionneuse ; la mise en page double son
// temps à chaque table) ou trop coûteuse à mettre en page (une table de 24 000 cellules gelait
// la fenêtre une minute, 256 Kio de texte dans une seule cellule plus d'une seconde) sont
// refusés comme un fichier illisible, sans attendre. Un « < » qui n'ouvre pas de balise est
// du texte, compté comme tel : il ne cache pas ce qui le suit.
TEST_F(VisionneuseAide, UneAideHostileEstRefuseeCommeUnFichierIllisible) {
  QByteArray tables;
  for (int i = 0; i < 3000; ++i) tables += "<table><tr><td>";
  tables += "x";
  QByteArray cellules = "<html><body><table>";
  for (int i = 0; i < 2400; ++i) cellules += "<tr><td>x</td><td>x</td><td>x</td></tr>";
  const QByteArray texte_en_cellule =
      "<table><tr><td>" + QByteArray(250 * 1024, 'x') + "</td></tr></table>";
  QByteArray gras = "<html><body>" + QByteArray(4000 * 3, ' ');
  for (int i = 0; i < 4000; ++i) gras.replace(12 + 3 * i, 3, "<b>");
  const struct {
    const char* nom;
    std::function<bool(const QString&)> preparer;
  } cas[] = {
      {"tube nommé", [](const QString& c) { return ::mkfifo(QFile::encodeName(c), 0666) == 0; }},
      {"dossier", [](const QString& c) { return QDir().mkdir(c); }},
      {"tables imbriquées", [&](const QString& c) { return ecrire(c, tables); }},
      {"4000 <b> imbriqués", [&](const QString& c) { return ecrire(c, gras); }},
      {"7200 cellules", [&](const QString& c) { return ecrire(c, cellules); }},
      {"250 Kio dans une cellule", [&](const QString& c) { return ecrire(c, texte_en_cellule); }},
      {"1 Mio derrière un « < »",
       [](const QString& c) {
         return ecrire(c, "<p>a < " + QByteArray(1024 * 1024, 'x') + "></p>");
       }},
      {"plus de 4 Mio",
       [](const QString& c) {
         return ecrire(c, "<p>" + QByteArray(visionneuse_aide::taille_au_plus, 'x') + "</p>");
       }},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    const QString chemin = dossier_.filePath(QString::fromUtf8(c.nom) + ".html");
    ASSERT_TRUE(c.preparer(chemin));
    auto* v = new visionneuse_aide(chemin, &principale_);
    EXPECT_FALSE(v->montrer_sommaire());
    EXPECT_FALSE(v->isVisible());
  }
  // Une aide dix fois plus grande que celle du jeu, avec ses tables et un « < » dans son texte,
  // s'ouvre toujours.
  QByteArray grande = "<html><body><table><tr><td>si a < b</td></tr>";
  for (int i = 0; i < 300; ++i) grande += "<tr><td>touche</td><td>ce qu'elle fait</td></tr>";
  grande += "</table><p>" + QByteArray(150 * 1024, 'x') + "</p></body></html>";
  ASSERT_TRUE(ecrire(dossier_.filePath("grande.html"), grande));
  auto* v = new visionneuse_aide(dossier_.filePath("grande.html"), &principale_);
  EXPECT_TRUE(v->montrer_sommaire());
}

// Les ressources de l'aide viennent de son dossier seulement, par leur nom, et bornées. Une
// image voisine se charge. Tout le reste est un carré vide de 1 × 1, jamais ouvert par Qt
// lui-même : /dev/zero (qui faisait grandir la mémoire sans fin), un chemin qui sort du
// dossier, un fichier d'un autre dossier, un tube nommé (qui gelait le jeu pour toujours),
// un lien vers un fichier d'ailleurs, et une image qui annonce 5600 × 5600 pixels.
TEST_F(VisionneuseAide, LesRessourcesNeViennentQueDuDossierDeLAide) {
  QImage point(4, 4, QImage::Format_RGB32);
  point.fill(Qt::red);
  ASSERT_TRUE(point.save(dossier_.filePath("point.png")));
  QImage bombe(5600, 5600, QImage::Format_Mono);
  bombe.fill(0);
  ASSERT_TRUE(bombe.save(dossier_.filePath("bombe.png")));
  QTemporaryDir ailleurs;
  ASSERT_TRUE(point.save(ailleurs.filePath("loin.png")));
  ASSERT_EQ(::mkfifo(QFile::encodeName(dossier_.filePath("tube.png")).constData(), 0600), 0);
  ASSERT_TRUE(QFile::link(ailleurs.filePath("loin.png"), dossier_.filePath("lien.png")));
  const QString loin = QUrl::fromLocalFile(ailleurs.filePath("loin.png")).toString();
  const char* refusees[] = {"file:///dev/zero", "../../dev/zero", "tube.png", "lien.png",
                            "bombe.png"};
  QByteArray html =
      "<html><body><p>Aide</p><img src=\"point.png\"><img src=\"" + loin.toUtf8() + "\">";
  for (const char* r : refusees) html += QByteArray("<img src=\"") + r + "\">";
  ASSERT_TRUE(ecrire(dossier_.filePath("aide.html"), html + "</body></html>"));

  auto* v = new visionneuse_aide(dossier_.filePath("aide.html"), &principale_);
  ASSERT_TRUE(v->montrer_sommaire());
  auto* navigateur = v->findChild<QTextBrowser*>();
  ASSERT_NE(navigateur, nullptr);
  QTextDocument* document = navigateur->document();
  const QUrl base = navigateur->source();
  const auto taille = [&](const QUrl& url) {
    const QVariant v = document->resource(QTextDocument::ImageResource, url);
    return v.value<QImage>().size();
  };
  EXPECT_EQ(taille(base.resolved(QUrl("point.png"))), QSize(4, 4));
  EXPECT_EQ(taille(QUrl(loin)), QSize(1, 1));
  for (const char* refusee : refusees) {
    SCOPED_TRACE(refusee);
    EXPECT_EQ(taille(base.resolved(QUrl(refusee))), QSize(1, 1));
  }
}

// Les pixels décodés d'une page sont bornés en tout : la même image de 2000 × 2000 nommée
// trois fois se décode deux fois, la troisième est le carré vide.
TEST_F(VisionneuseAide, LesPixelsDUnePageSontBornes) {
  QImage grande(2000, 2000, QImage::Format_Mono);
  grande.fill(1);
  ASSERT_TRUE(grande.save(dossier_.filePath("grande.png")));
  ASSERT_TRUE(ecrire(dossier_.filePath("aide.html"),
                     "<html><body><p>Aide</p><img src=\"grande.png?1\"><img src=\"grande.png?2\">"
                     "<img src=\"grande.png?3\"></body></html>"));
  auto* v = new visionneuse_aide(dossier_.filePath("aide.html"), &principale_);
  ASSERT_TRUE(v->montrer_sommaire());
  auto* navigateur = v->findChild<QTextBrowser*>();
  const QUrl base = navigateur->source();
  std::vector<QSize> tailles;
  for (const char* n : {"grande.png?1", "grande.png?2", "grande.png?3"})
    tailles.push_back(navigateur->document()
                          ->resource(QTextDocument::ImageResource, base.resolved(QUrl(n)))
                          .value<QImage>()
                          .size());
  EXPECT_EQ(tailles, (std::vector<QSize>{QSize(2000, 2000), QSize(2000, 2000), QSize(1, 1)}));
}

// Un lien de l'aide vers un lien symbolique ne montre pas le fichier où il mène.
TEST_F(VisionneuseAide, UnLienSymboliqueNEstPasSuivi) {
  QTemporaryDir ailleurs;
  ASSERT_TRUE(ecrire(ailleurs.filePath("secret.html"), "<html><body>SECRET</body></html>"));
  ASSERT_TRUE(QFile::link(ailleurs.filePath("secret.html"), dossier_.filePath("lien.html")));
  ASSERT_TRUE(ecrire(dossier_.filePath("aide.html"),
                     "<html><body><p>Aide</p><a href=\"lien.html\">lien</a></body></html>"));
  auto* v = new visionneuse_aide(dossier_.filePath("aide.html"), &principale_);
  ASSERT_TRUE(v->montrer_sommaire());
  auto* navigateur = v->findChild<QTextBrowser*>();
  navigateur->setSource(navigateur->source().resolved(QUrl("lien.html")));
  EXPECT_FALSE(navigateur->toPlainText().contains("SECRET"));
}

// L'aide d'un dossier dont le nom n'est pas de l'UTF-8 se lit par son chemin en octets.
TEST_F(VisionneuseAide, UnDossierAuNomQuiNEstPasDeLUtf8GardeLAideDuJoueur) {
  const std::filesystem::path dossier =
      std::filesystem::path(QFile::encodeName(dossier_.path()).toStdString()) / "aide-\xE9\xFF";
  ASSERT_TRUE(std::filesystem::create_directory(dossier));
  std::filesystem::copy_file(QFile::encodeName(aide(true)).toStdString(),
                             dossier / "Veltor95.html");
  const std::filesystem::path trouve = chercher_donnee(dossier, "Veltor95.html");
  EXPECT_EQ(trouve, dossier / "Veltor95.html");
  auto* v = new visionneuse_aide(trouve, &principale_);
  ASSERT_TRUE(v->montrer_sommaire());
  EXPECT_TRUE(v->findChild<QTextBrowser*>()->toPlainText().contains("Règle 199"));
}

// Échap ferme l'aide, où que soit le focus dans la fenêtre ; elle se rouvre ensuite.
TEST_F(VisionneuseAide, EchapFermeLAide) {
  auto* v = new visionneuse_aide(aide(true), &principale_);
  ASSERT_TRUE(v->montrer_sommaire());
  ASSERT_TRUE(QTest::qWaitForWindowExposed(v));
  QTest::keyClick(v->findChild<QTextBrowser*>(), Qt::Key_Escape);
  EXPECT_FALSE(v->isVisible());
  ASSERT_TRUE(v->montrer_sommaire());
  EXPECT_TRUE(v->isVisible());
}
}  // namespace
