// Le lecteur de son sans aucune sortie de son : il joue en silence, à son rythme, avec le
// même sens d'arrêter et de jouer qu'avec une sortie.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <random>
#include <string>

#include "plateforme/decodage_son.h"
#include "plateforme/donnees.h"
#include "plateforme/lecteur_son.h"
#include "son_de_test.h"

using veltor::plateforme::lecteur_son;

namespace {

// Aucun serveur de son n'est joignable, quoi qu'il tourne sur la machine.
const bool sans_serveur = qputenv("PULSE_SERVER", "unix:/nonexistent/veltor95/native");

bool ecrire(const QString& chemin, const std::string& octets) {
  QFile f(chemin);
  return f.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
         f.write(octets.data(), qint64(octets.size())) == qint64(octets.size());
}

std::string lire(const QString& chemin) {
  QFile f(chemin);
  return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
}

std::string petit_boutiste(std::uint32_t valeur, int octets) {
  std::string o;
  for (int i = 0; i < octets; ++i) o += static_cast<char>((valeur >> (8 * i)) & 0xFF);
  return o;
}

// Un WAV écrit à la main, à 8000 Hz et 16 bits : l'en-tête RIFF, le bloc « fmt » (suivi de
// `suite` s'il y en a une) et les données.
std::string wav_a_la_main(std::uint16_t codage, std::uint16_t canaux, const std::string& donnees,
                          const std::string& suite = {}) {
  std::string fmt = petit_boutiste(codage, 2) + petit_boutiste(canaux, 2) +
                    petit_boutiste(8000, 4) + petit_boutiste(16000u * canaux, 4) +
                    petit_boutiste(2u * canaux, 2) + petit_boutiste(16, 2);
  if (!suite.empty()) fmt += petit_boutiste(std::uint32_t(suite.size()), 2) + suite;
  const std::string corps = "WAVEfmt " + petit_boutiste(std::uint32_t(fmt.size()), 4) + fmt +
                            "data" + petit_boutiste(std::uint32_t(donnees.size()), 4) + donnees;
  return "RIFF" + petit_boutiste(std::uint32_t(corps.size()), 4) + corps;
}

// Des trames MPEG couche III aux en-têtes valides et au contenu tiré au hasard : libmpg123 les
// prend pour un son, et écrit sur la sortie d'erreur une ligne par trame gâtée.
std::string trames_mpeg(std::size_t taille) {
  std::minstd_rand hasard(1);
  std::string o;
  while (o.size() < taille) {
    o += "\xFF\xFB\x90\x64";
    for (int i = 0; i < 413; ++i) o += static_cast<char>(hasard() & 0xFF);
  }
  o.resize(taille);
  return o;
}

class LecteurSon : public testing::Test {
 protected:
  QString chemin(const char* nom) const { return dossier_.filePath(QString::fromLatin1(nom)); }
  QTemporaryDir dossier_;
};

TEST_F(LecteurSon, SansSortieUneSeuleLignePourTousLesLecteurs) {
  ASSERT_TRUE(sans_serveur);
  ASSERT_TRUE(ecrire_son_de_test(chemin("A.wav"), 8000, 1, 0.05));
  testing::internal::CaptureStderr();
  {
    lecteur_son a, b;
    ASSERT_FALSE(a.ouvrir(chemin("A.wav")));
    ASSERT_FALSE(b.ouvrir(chemin("A.wav")));
    for (int fois = 0; fois < 3; ++fois) {
      a.jouer();
      b.jouer();
    }
    a.attendre_le_fil();
    b.attendre_le_fil();
  }
  // Qt peut écrire ses propres avertissements : on compte les lignes du jeu.
  const QStringList lignes =
      QString::fromStdString(testing::internal::GetCapturedStderr()).split(QLatin1Char('\n'));
  EXPECT_EQ(lignes.filter(QStringLiteral("VELTOR95")).size(), 1) << lignes.join('\n').toStdString();
}

TEST_F(LecteurSon, ArreterGardeLaPositionJouerRepriseEtRepartDuDebutAuBout) {
  // 2 s à 8000 Hz : le temps d'arrêter au milieu.
  ASSERT_TRUE(ecrire_son_de_test(chemin("B.wav"), 8000, 1, 2.0));
  lecteur_son lecteur;
  ASSERT_FALSE(lecteur.ouvrir(chemin("B.wav")));
  ASSERT_TRUE(lecteur.ouvert());
  ASSERT_EQ(lecteur.duree(), 16000);
  EXPECT_EQ(lecteur.position(), 0);

  lecteur.jouer();
  ASSERT_TRUE(attendre_que([&] { return lecteur.position() > 0; }));
  lecteur.arreter();
  lecteur.attendre_le_fil();
  const long long arretee = lecteur.position();
  EXPECT_LT(arretee, lecteur.duree());
  QThread::msleep(100);
  EXPECT_EQ(lecteur.position(), arretee) << "arrêté, le son ne doit plus avancer";

  // Arrêter encore ne change rien ; jouer reprend où il s'était arrêté.
  lecteur.arreter();
  lecteur.jouer();
  lecteur.attendre_le_fil();
  EXPECT_GE(lecteur.position(), arretee);
  ASSERT_TRUE(attendre_que([&] { return lecteur.position() > arretee; }));

  // Jouer pendant qu'il joue ne le fait pas repartir.
  const long long en_cours = lecteur.position();
  lecteur.jouer();
  lecteur.attendre_le_fil();
  EXPECT_GE(lecteur.position(), en_cours);

  ASSERT_TRUE(attendre_que([&] { return lecteur.position() == lecteur.duree(); }));
  // Au bout, arrêter puis jouer (ce que fait le jeu) repart du début.
  lecteur.arreter();
  lecteur.jouer();
  lecteur.attendre_le_fil();
  EXPECT_LT(lecteur.position(), lecteur.duree() / 2);
  lecteur.arreter();
}

// Tous les conteneurs WAV (RIFF, RIFX, RF64, WAVE_FORMAT_EXTENSIBLE) et les codages que
// libsndfile décode lui-même.
TEST_F(LecteurSon, DecodeTousLesFormatsALaFrequenceEtAuxCanauxDuFichier) {
  struct cas {
    const char* nom;
    int format, frequence, canaux;
  };
  const cas table[] = {
      {"pcm16.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 22050, 1},
      {"stereo.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 2},
      {"flottant.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 11025, 1},
      {"ima.wav", SF_FORMAT_WAV | SF_FORMAT_IMA_ADPCM, 22050, 1},
      {"ms.wav", SF_FORMAT_WAV | SF_FORMAT_MS_ADPCM, 22050, 2},
      {"u8.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 8000, 1},
      {"alaw.wav", SF_FORMAT_WAV | SF_FORMAT_ALAW, 8000, 1},
      {"gsm.wav", SF_FORMAT_WAV | SF_FORMAT_GSM610, 8000, 1},
      {"rifx.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16 | SF_ENDIAN_BIG, 22050, 2},
      {"wavex.wav", SF_FORMAT_WAVEX | SF_FORMAT_PCM_16, 22050, 2},
      {"wavex-flottant.wav", SF_FORMAT_WAVEX | SF_FORMAT_FLOAT, 11025, 1},
      {"rf64.wav", SF_FORMAT_RF64 | SF_FORMAT_PCM_16, 22050, 1},
  };
  for (const cas& c : table) {
    SCOPED_TRACE(c.nom);
    ASSERT_TRUE(ecrire_son_de_test(chemin(c.nom), c.frequence, c.canaux, 0.5, c.format));
    lecteur_son lecteur;
    EXPECT_EQ(lecteur.ouvrir(chemin(c.nom)), std::nullopt);
    EXPECT_TRUE(lecteur.ouvert());
    // Les formats par blocs (ADPCM) complètent leur dernier bloc : à un bloc près.
    EXPECT_GE(lecteur.duree(), c.frequence / 2);
    EXPECT_LE(lecteur.duree(), c.frequence / 2 + 2048);
  }
}

TEST_F(LecteurSon, UnEchecDonneSonTexteEtLaisseLeLecteurMuet) {
  ASSERT_TRUE(ecrire_son_de_test(chemin("bon.wav"), 8000, 1, 0.5));
  ASSERT_TRUE(ecrire(chemin("faux.wav"), "ceci n'est pas un son, seulement du texte"));

  const struct {
    const char* nom;
    std::string texte;
  } rates[] = {{"absent.wav", "Fichier introuvable"}, {"faux.wav", "Ce n'est pas un son WAV"}};
  for (const auto& [nom, texte] : rates) {
    SCOPED_TRACE(nom);
    lecteur_son lecteur;
    ASSERT_FALSE(lecteur.ouvrir(chemin("bon.wav")));
    const std::optional<QString> erreur = lecteur.ouvrir(chemin(nom));
    ASSERT_TRUE(erreur.has_value());
    EXPECT_EQ(erreur->toStdString(), texte);
    // Le son d'avant n'est plus là : le lecteur se tait.
    EXPECT_FALSE(lecteur.ouvert());
    EXPECT_EQ(lecteur.duree(), 0);
    lecteur.jouer();
    lecteur.attendre_le_fil();
    EXPECT_EQ(lecteur.position(), 0);
  }
}

// Seul un son WAV que libsndfile décode lui-même est lu : tout autre fichier nommé A.wav est
// refusé, avant qu'un autre décodeur ne le voie, par un texte en français, et rien n'est écrit
// sur la sortie d'erreur du jeu (libmpg123 y écrivait une ligne par trame gâtée). Un son que
// la sortie ne sait pas jouer (plus de deux canaux) est refusé, pas accepté et muet.
TEST_F(LecteurSon, SeulUnSonWavEstLuEtChaqueRefusEstDitEnFrancaisSansRienEcrire) {
  ASSERT_TRUE(ecrire_son_de_test(chemin("ogg"), 8000, 1, 0.2, SF_FORMAT_OGG | SF_FORMAT_VORBIS));
  ASSERT_TRUE(ecrire_son_de_test(chemin("flac"), 8000, 1, 0.2, SF_FORMAT_FLAC | SF_FORMAT_PCM_16));
  ASSERT_TRUE(ecrire_son_de_test(chemin("six"), 8000, 6, 0.2, SF_FORMAT_WAVEX | SF_FORMAT_PCM_16));
  const std::string pcm = wav_a_la_main(1, 1, std::string(1600, '\0'));
  // Le bloc « fmt » d'un MPEG couche III : 12 octets de plus, que libsndfile lit.
  const std::string mp3 = petit_boutiste(1, 2) + petit_boutiste(2, 4) + petit_boutiste(417, 2) +
                          petit_boutiste(1, 2) + petit_boutiste(1393, 2);
  const struct {
    const char* cas;
    std::string octets;
    const char* texte;
  } table[] = {
      {"des trames MPEG", trames_mpeg(65536), "Ce n'est pas un son WAV"},
      {"du MPEG dans un RIFF", wav_a_la_main(0x55, 2, trames_mpeg(16384), mp3),
       "Son WAV au codage 0x0055 non pris en charge"},
      {"Ogg Vorbis", lire(chemin("ogg")), "Ce n'est pas un son WAV"},
      {"FLAC", lire(chemin("flac")), "Ce n'est pas un son WAV"},
      {"un codage inconnu", wav_a_la_main(0x1234, 1, std::string(1600, '\0')),
       "Son WAV au codage 0x1234 non pris en charge"},
      {"1024 canaux", wav_a_la_main(1, 1024, std::string(1024 * 2 * 100, '\0')),
       "Son à 1024 canaux refusé (mono ou stéréo)"},
      {"6 canaux, WAVE_FORMAT_EXTENSIBLE", lire(chemin("six")),
       "Son à 6 canaux refusé (mono ou stéréo)"},
      {"RIFF tronqué dans le bloc fmt", pcm.substr(0, 30), "Son WAV tronqué"},
      {"RIFF sans bloc fmt", pcm.substr(0, 12), "Son WAV tronqué"},
      {"RIFF vide", "RIFF", "Son WAV tronqué"},
  };
  for (const auto& c : table) {
    SCOPED_TRACE(c.cas);
    ASSERT_FALSE(c.octets.empty());
    ASSERT_TRUE(ecrire(chemin("A.wav"), c.octets));
    lecteur_son lecteur;
    testing::internal::CaptureStderr();
    const std::optional<QString> erreur = lecteur.ouvrir(chemin("A.wav"));
    const std::string sortie_d_erreur = testing::internal::GetCapturedStderr();
    EXPECT_EQ(erreur.value_or(QStringLiteral("(accepté)")).toStdString(), c.texte);
    EXPECT_FALSE(lecteur.ouvert());
    EXPECT_EQ(sortie_d_erreur.size(), 0u) << sortie_d_erreur.substr(0, 300);
  }

  // Un fichier trop gros n'est pas lu du tout.
  ASSERT_TRUE(ecrire(chemin("A.wav"), pcm));
  std::filesystem::resize_file(QFile::encodeName(chemin("A.wav")).toStdString(),
                               veltor::plateforme::taille_du_fichier_au_plus + 1);
  lecteur_son lecteur;
  EXPECT_EQ(lecteur.ouvrir(chemin("A.wav")),
            QStringLiteral("Fichier de son trop gros (64 Mo au plus)"));
}

// Ce qu'un dossier hostile met à la place d'un son : le lecteur le refuse sans attendre (un
// tube sans écrivain bloquait l'ouverture pour toujours), avec le texte d'un fichier qu'on
// n'a pas le droit de lire.
TEST_F(LecteurSon, CeQuiNEstPasUnFichierOrdinaireEstRefuseSansAttendre) {
  ASSERT_EQ(::mkfifo(QFile::encodeName(chemin("tube.wav")).constData(), 0666), 0);
  ASSERT_TRUE(QDir(dossier_.path()).mkdir(QStringLiteral("dossier.wav")));
  std::vector<const char*> noms = {"tube.wav", "dossier.wav"};
  if (::geteuid() == 0) {
    ASSERT_EQ(
        ::mknod(QFile::encodeName(chemin("zero.wav")).constData(), S_IFCHR | 0666, makedev(1, 5)),
        0);
    noms.push_back("zero.wav");
  }
  for (const char* nom : noms) {
    SCOPED_TRACE(nom);
    lecteur_son lecteur;
    EXPECT_EQ(lecteur.ouvrir(chemin(nom)), QStringLiteral("Accès au fichier refusé"));
    EXPECT_FALSE(lecteur.ouvert());
  }
}

// Des flottants lus en entiers sans mise à l'échelle ne valent plus que 0 ou ±1 : un silence.
TEST_F(LecteurSon, LesSonsFlottantsGardentLeurNiveau) {
  for (const int format : {SF_FORMAT_WAV | SF_FORMAT_FLOAT, SF_FORMAT_WAV | SF_FORMAT_DOUBLE}) {
    SCOPED_TRACE(format);
    // Un vrai son flottant, entre -1 et 1 : une sinusoïde d'amplitude 0,5.
    SF_INFO info{};
    info.samplerate = 8000;
    info.channels = 1;
    info.format = format;
    SNDFILE* f = sf_open(QFile::encodeName(chemin("flottant.wav")).constData(), SFM_WRITE, &info);
    ASSERT_NE(f, nullptr);
    std::vector<double> ondes(800);
    for (std::size_t i = 0; i < ondes.size(); ++i) ondes[i] = 0.5 * std::sin(0.3 * double(i));
    ASSERT_EQ(sf_writef_double(f, ondes.data(), sf_count_t(ondes.size())),
              sf_count_t(ondes.size()));
    ASSERT_EQ(sf_close(f), 0);
    const auto son =
        veltor::plateforme::decoder_son(QFile::encodeName(chemin("flottant.wav")).toStdString());
    ASSERT_TRUE(std::holds_alternative<veltor::plateforme::son_decode>(son));
    const auto& echantillons = std::get<veltor::plateforme::son_decode>(son).echantillons;
    const auto [bas, haut] = std::minmax_element(echantillons.begin(), echantillons.end());
    EXPECT_NEAR(*haut, 16384, 50);
    EXPECT_NEAR(*bas, -16384, 50);
  }
}

// La sortie de son divise par la fréquence : 10 Hz ou moins tuaient le jeu au premier son.
TEST_F(LecteurSon, UneFrequenceQueLaSortieNePrendPasEstRefusee) {
  const struct {
    int frequence;
    bool acceptee;
  } cas[] = {{1, false}, {10, false}, {999, false}, {1000, true}, {192000, true}, {192001, false}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.frequence);
    ASSERT_TRUE(ecrire_son_de_test(chemin("f.wav"), c.frequence, 1, 0.01 + 2.0 / c.frequence));
    lecteur_son lecteur;
    const auto erreur = lecteur.ouvrir(chemin("f.wav"));
    EXPECT_EQ(lecteur.ouvert(), c.acceptee);
    if (c.acceptee) {
      EXPECT_EQ(erreur, std::nullopt);
    } else {
      EXPECT_EQ(
          erreur,
          QStringLiteral("Fréquence de %1 Hz refusée (de 1000 à 192000 Hz)").arg(c.frequence));
    }
  }
}

// Le son du joueur dans un dossier dont le nom n'est pas de l'UTF-8 : trouvé et ouvert par
// son chemin en octets.
TEST_F(LecteurSon, UnDossierAuNomQuiNEstPasDeLUtf8GardeLeSonDuJoueur) {
  const std::filesystem::path dossier =
      std::filesystem::path(QFile::encodeName(dossier_.path()).toStdString()) /
      "jeux-\xE9t\xE9\xFF";
  ASSERT_TRUE(std::filesystem::create_directory(dossier));
  const std::filesystem::path son = dossier / "A.wav";
  // Écrit ailleurs puis déplacé : l'écrivain de test passe par un QString.
  ASSERT_TRUE(ecrire_son_de_test(chemin("a.wav"), 8000, 1, 0.25));
  std::filesystem::rename(QFile::encodeName(chemin("a.wav")).toStdString(), son);

  EXPECT_EQ(veltor::plateforme::chercher_donnee(dossier, "A.wav"), son);
  lecteur_son lecteur;
  EXPECT_EQ(lecteur.ouvrir(son), std::nullopt);
  EXPECT_EQ(lecteur.duree(), 2000);
}
}  // namespace
