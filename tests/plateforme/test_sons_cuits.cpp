// Les sons cuits : les sons que le jeu livre rendent ce que le module en décode, sans que le
// module ni libsndfile se chargent ; tout autre fichier passe par le module, qu'un
// decodeur_tenu ne charge qu'au premier son qui en a besoin et garde jusqu'à sa fin.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <variant>
#include <vector>

#include "plateforme/decodage_son.h"

namespace {

namespace fs = std::filesystem;
using veltor::plateforme::decoder_par_le_module;
using veltor::plateforme::decoder_son;
using veltor::plateforme::decodeur_tenu;
using veltor::plateforme::son_decode;

const fs::path sons_du_jeu = VELTOR_SONS_CONSTRUITS;
const char* const noms_des_sons[] = {"A.wav", "B.wav"};

std::string lire(const fs::path& chemin) {
  std::ifstream f(chemin, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

void ecrire(const fs::path& chemin, const std::string& octets) {
  std::ofstream f(chemin, std::ios::binary);
  f.write(octets.data(), std::streamsize(octets.size()));
  ASSERT_TRUE(f.flush()) << chemin;
}

// Le module de décodage ou libsndfile projeté dans le processus.
bool decodeur_en_memoire() {
  std::ifstream projections("/proc/self/maps");
  std::string ligne;
  while (std::getline(projections, ligne))
    if (ligne.find("decodage_son.so") != std::string::npos ||
        ligne.find("libsndfile") != std::string::npos)
      return true;
  return false;
}

son_decode son(std::variant<son_decode, std::string> resultat) {
  if (const auto* erreur = std::get_if<std::string>(&resultat)) {
    ADD_FAILURE() << *erreur;
    return {};
  }
  return std::get<son_decode>(std::move(resultat));
}

void attendre_le_meme_son(const son_decode& obtenu, const son_decode& attendu) {
  EXPECT_EQ(obtenu.canaux, attendu.canaux);
  EXPECT_EQ(obtenu.frequence, attendu.frequence);
  EXPECT_EQ(obtenu.trames, attendu.trames);
  EXPECT_EQ(obtenu.echantillons, attendu.echantillons);
}

// Un decodeur_tenu en vie garderait le module qu'un son aurait chargé : rien n'est projeté.
TEST(SonsCuits, LesSonsDuJeuSontCeuxQueDecodeLeModuleSansLeCharger) {
  ASSERT_FALSE(decodeur_en_memoire());
  std::vector<son_decode> cuits;
  {
    const decodeur_tenu tenu;
    for (const char* nom : noms_des_sons) cuits.push_back(son(decoder_son(sons_du_jeu / nom)));
    EXPECT_FALSE(decodeur_en_memoire());
  }
  for (std::size_t k = 0; k < cuits.size(); ++k) {
    SCOPED_TRACE(noms_des_sons[k]);
    const son_decode decode = son(decoder_par_le_module(lire(sons_du_jeu / noms_des_sons[k])));
    ASSERT_GT(decode.trames, 0);
    attendre_le_meme_son(cuits[k], decode);
  }
}

// L'A.wav du jeu à un octet près, au milieu des échantillons : décodé par le module, il ne
// diffère du son cuit que d'un échantillon.
TEST(SonsCuits, UnAutreFichierPasseParLeModuleQueLeDecodeurTenuGardeJusquASaFin) {
  QTemporaryDir dossier;
  ASSERT_TRUE(dossier.isValid());
  const fs::path chemin = fs::path(QDir(dossier.path()).filePath("A.wav").toStdString());
  std::string octets = lire(sons_du_jeu / "A.wav");
  ASSERT_GT(octets.size(), 1000u);
  const son_decode cuit = son(decoder_son(sons_du_jeu / "A.wav"));
  octets[octets.size() / 2] ^= 0x40;
  ecrire(chemin, octets);

  {
    const decodeur_tenu tenu;
    EXPECT_FALSE(decodeur_en_memoire()) << "le decodeur_tenu seul a chargé le module";
    const son_decode autre = son(decoder_son(chemin));
    EXPECT_TRUE(decodeur_en_memoire()) << "le module n'est pas resté chargé";
    EXPECT_EQ(autre.canaux, cuit.canaux);
    EXPECT_EQ(autre.frequence, cuit.frequence);
    ASSERT_EQ(autre.trames, cuit.trames);
    ASSERT_EQ(autre.echantillons.size(), cuit.echantillons.size());
    std::size_t differents = 0;
    for (std::size_t i = 0; i < cuit.echantillons.size(); ++i)
      differents += autre.echantillons[i] != cuit.echantillons[i];
    EXPECT_EQ(differents, 1u);
  }
  EXPECT_FALSE(decodeur_en_memoire()) << "le module est resté chargé après le decodeur_tenu";

  // Sans decodeur_tenu, le module se charge le temps du son.
  EXPECT_EQ(son(decoder_son(chemin)).echantillons.size(), cuit.echantillons.size());
  EXPECT_FALSE(decodeur_en_memoire());
}

// Les sons cuits ne changent rien aux refus : lecture du fichier, puis décodeur.
TEST(SonsCuits, LesRefusGardentLeurTexte) {
  QTemporaryDir dossier;
  ASSERT_TRUE(dossier.isValid());
  const fs::path d = dossier.path().toStdString();
  ecrire(d / "faux.wav", "ceci n'est pas un son, seulement du texte");
  ecrire(d / "vide.wav", "");
  const struct {
    const char* nom;
    const char* texte;
  } refus[] = {{"absent.wav", "Fichier introuvable"},
               {"faux.wav", "Ce n'est pas un son WAV"},
               {"vide.wav", "Ce n'est pas un son WAV"}};
  for (const auto& r : refus) {
    const auto resultat = decoder_son(d / r.nom);
    ASSERT_TRUE(std::holds_alternative<std::string>(resultat)) << r.nom;
    EXPECT_EQ(std::get<std::string>(resultat), r.texte) << r.nom;
  }
}

}  // namespace
