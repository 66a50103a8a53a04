// Le module de la sortie de son : un QAudioSink derrière l'interface sortie_audio. Le jeu le
// charge au premier son joué (plateforme/lecteur_son), de sorte que Qt Multimedia n'est lié
// qu'ici.
#include "plateforme/sortie_audio.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>
#include <memory>
#include <type_traits>

namespace veltor::plateforme {

namespace {

// Turns the sink's error code into the short text that raison() reports; NoError, like any code
// not listed, falls through to the generic text.
const char* texte_erreur(QAudio::Error erreur) {
  switch (erreur) {
    case QAudio::OpenError:
      return "ouverture impossible";
    case QAudio::IOError:
      return "erreur d'entrée-sortie";
    case QAudio::UnderrunError:
      return "données en retard";
    case QAudio::FatalError:
      return "erreur fatale";
    case QAudio::NoError:
      break;
  }
  return "erreur inconnue";
}

// One QAudioSink, built once for a fixed device and format, is restarted on each call to demarrer.
class sortie_qt : public sortie_audio {
 public:
  sortie_qt(const QAudioDevice& appareil, const QAudioFormat& format, int reserve_octets)
      : sortie_(std::make_unique<QAudioSink>(appareil, format)) {
    // The buffer size comes from the caller: lecteur_son passes a tenth of a second, so 4-byte
    // frames at 44100 Hz give 17640 bytes.
    sortie_->setBufferSize(reserve_octets);
  }

  bool demarrer(QIODevice* source) override {
    // Stopping first lets a sink that has gone idle restart on the source.
    if (sortie_->state() != QAudio::StoppedState) sortie_->stop();
    sortie_->start(source);
    // A failed start can leave the sink stopped without an error, so both checks are needed.
    return sortie_->error() == QAudio::NoError && sortie_->state() != QAudio::StoppedState;
  }
  void arreter() override { sortie_->stop(); }
  bool active() const override { return sortie_->state() == QAudio::ActiveState; }
  const char* raison() const override { return texte_erreur(sortie_->error()); }

 private:
  std::unique_ptr<QAudioSink> sortie_;
};

}  // namespace

}  // namespace veltor::plateforme

// Looked up by name by lecteur_son, which owns the result; on failure it returns null and sets
// only *raison.
extern "C" Q_DECL_EXPORT veltor::plateforme::sortie_audio* veltor95_ouvrir_sortie_audio(
    int frequence, int canaux, int reserve_octets, const char** raison) {
  const QAudioDevice appareil = QMediaDevices::defaultAudioOutput();
  if (appareil.isNull()) {
    *raison = "aucun appareil";
    return nullptr;
  }
  QAudioFormat format;
  format.setSampleRate(frequence);
  format.setChannelCount(canaux);
  // 16-bit integer samples, matching the decoded sound's samples.
  format.setSampleFormat(QAudioFormat::Int16);
  return new veltor::plateforme::sortie_qt(appareil, format, reserve_octets);
}

// Keeps the exported signature identical to the type the resolved symbol is cast to.
static_assert(std::is_same_v<decltype(&veltor95_ouvrir_sortie_audio),
                             veltor::plateforme::ouvrir_sortie_audio_t>);
