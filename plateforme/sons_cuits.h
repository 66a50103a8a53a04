// Les sons que le jeu livre (A.wav et B.wav, dans share/veltor95/) décodés une fois à la
// construction, par le vrai décodeur (veltor95-cuire-sons, lié à decoder_octets et à
// libsndfile), et compilés dans le jeu avec l'empreinte des octets de chaque fichier. Au
// démarrage, un fichier aux mêmes octets rend son son cuit : ni le module de décodage ni
// libsndfile ni les bibliothèques de ses formats ne se chargent. Tout autre fichier (l'A.wav
// d'un joueur) passe par le module, comme avant.
#pragma once

#include <QByteArray>
#include <optional>
#include <string_view>
#include <vector>

#include "plateforme/decodage_son.h"

namespace veltor::plateforme::sons_cuits {

// Un son cuit : l'empreinte des octets du fichier, et le son que decoder_octets en tire.
struct son_cuit {
  QByteArray empreinte;
  son_decode son;
};

// L'empreinte des octets d'un fichier de son.
QByteArray empreinte(std::string_view octets);

// Le fichier des sons cuits, tel que le jeu le relit.
QByteArray ecrire(const std::vector<son_cuit>& sons);

// Le son cuit des octets d'un fichier, s'il est de ceux compilés dans le programme (aucun
// s'il n'en a pas, ou si la ressource ne se lit pas).
std::optional<son_decode> chercher(std::string_view octets);

}  // namespace veltor::plateforme::sons_cuits
