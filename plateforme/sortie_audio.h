// La sortie de son du système, vue du lecteur de son. Son corps (un QAudioSink de Qt
// Multimedia) est dans un petit module à part, chargé au premier son joué : le jeu qui démarre
// ne charge ni Qt Multimedia ni ce qu'il tire derrière lui (Qt Network, PulseAudio...). Un
// module absent fait un jeu muet, comme une machine sans serveur de son.
#pragma once

#include <QIODevice>

namespace veltor::plateforme {

class sortie_audio {
 public:
  virtual ~sortie_audio() = default;
  // Fait lire la source à la sortie, d'où elle en est ; faux si la sortie n'a pas démarré,
  // et raison() dit pourquoi.
  virtual bool demarrer(QIODevice* source) = 0;
  virtual void arreter() = 0;
  // Vrai tant que la sortie joue ; une sortie qui a tout lu est au repos.
  virtual bool active() const = 0;
  virtual const char* raison() const = 0;
};

// Ouvre la sortie par défaut pour des échantillons de 16 bits, avec une réserve de
// `reserve_octets` ; sans appareil, nul, et `raison` dit pourquoi. Crée sur le fil appelant,
// à détruire sur ce fil.
using ouvrir_sortie_audio_t = sortie_audio* (*)(int frequence, int canaux, int reserve_octets,
                                                const char** raison);

}  // namespace veltor::plateforme

// Le seul symbole que le jeu cherche dans le module, de type ouvrir_sortie_audio_t.
#define VELTOR_OUVRIR_SORTIE_AUDIO "veltor95_ouvrir_sortie_audio"
