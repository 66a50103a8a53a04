#include "plateforme/lecteur_son.h"

#include "plateforme/decodage_son.h"
#include "plateforme/sortie_audio.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QIODevice>
#include <QLibrary>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <variant>
#include <vector>

namespace veltor::plateforme {

namespace {

// Le décodage et ses vérifications (plateforme/decodage_son) : le texte de l'échec, ou le son.
std::variant<std::shared_ptr<const son_decode>, QString> decoder(
    const std::filesystem::path& chemin) {
  auto resultat = decoder_son(chemin);
  if (auto* erreur = std::get_if<std::string>(&resultat)) return QString::fromStdString(*erreur);
  return std::make_shared<const son_decode>(std::get<son_decode>(std::move(resultat)));
}

// Ce que lit la sortie de son : le son décodé, depuis la position partagée avec le lecteur.
class source_son : public QIODevice {
 public:
  source_son(std::atomic<long long>& position, QObject* parent)
      : QIODevice(parent), position_(position) {
    // Sans la réserve de QIODevice : la position est celle de ce qui a été lu, pas davantage.
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
  }

  void charger(std::shared_ptr<const son_decode> son) {
    son_ = std::move(son);
    position_ = 0;
  }
  void revenir_au_debut() { position_ = 0; }
  const son_decode* son() const { return son_.get(); }
  long long restantes() const { return son_ ? std::max(0LL, son_->trames - position_) : 0; }

  bool isSequential() const override { return true; }
  qint64 bytesAvailable() const override {
    return (son_ ? restantes() * son_->octets_par_trame() : 0) + QIODevice::bytesAvailable();
  }

 protected:
  qint64 readData(char* donnees, qint64 taille) override {
    if (!son_) return 0;
    const qint64 par_trame = son_->octets_par_trame();
    const long long depart = position_;
    const long long trames = std::min<long long>(taille / par_trame, restantes());
    if (trames <= 0) return 0;
    std::memcpy(donnees, son_->echantillons.data() + depart * son_->canaux,
                std::size_t(trames * par_trame));
    position_ = depart + trames;
    return trames * par_trame;
  }
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  std::shared_ptr<const son_decode> son_;
  std::atomic<long long>& position_;
};

void signaler_silence(const char* raison) {
  // Une seule ligne pour tout le jeu, même avec deux lecteurs et bien des sons.
  static std::once_flag une_fois;
  std::call_once(une_fois, [raison] {
    std::fprintf(stderr, "VELTOR95 : pas de sortie de son (%s), le jeu reste muet.\n", raison);
  });
}

// La fabrique de la sortie de son, cherchée une fois dans le module voisin du jeu
// (VELTOR_DU_JEU_AU_MODULE_SON, le même chemin dans l'arbre de construction et une fois
// installé) ; nulle si le module manque ou ne s'ouvre pas.
ouvrir_sortie_audio_t fabrique_de_sortie() {
  static const ouvrir_sortie_audio_t fabrique = [] {
    QLibrary module(QCoreApplication::applicationDirPath() +
                    QStringLiteral("/" VELTOR_DU_JEU_AU_MODULE_SON "/sortie_son.so"));
    // Le module reste chargé jusqu'à la fin du jeu : QLibrary ne le décharge pas en partant.
    return reinterpret_cast<ouvrir_sortie_audio_t>(module.resolve(VELTOR_OUVRIR_SORTIE_AUDIO));
  }();
  return fabrique;
}

// Vit sur le fil d'exécution du lecteur, avec sa propre boucle d'événements : la sortie de son
// y est nourrie quoi que fasse le fil de l'interface.
class fil_du_son : public QObject {
 public:
  explicit fil_du_son(std::atomic<long long>& position)
      : source_(new source_son(position, this)), horloge_(new QTimer(this)) {
    horloge_->setInterval(10);
    horloge_->setTimerType(Qt::PreciseTimer);
    QObject::connect(horloge_, &QTimer::timeout, this, [this] { avancer_en_silence(); });
  }

  // La sortie lit la source jusque dans sa destruction : elle part la première.
  ~fil_du_son() override {
    arreter();
    sortie_.reset();
  }

  void remplacer(std::shared_ptr<const son_decode> son) {
    arreter();
    sortie_.reset();
    source_->charger(std::move(son));
  }

  void jouer() {
    const son_decode* son = source_->son();
    if (son == nullptr || son->trames == 0) return;
    // Seul un son arrivé tout au bout repart du début ; un son arrêté reprend où il était.
    if (source_->restantes() == 0) source_->revenir_au_debut();
    // Un son qui sonne encore continue ; une sortie au repos (elle a tout lu) est relancée.
    if (sortie_ != nullptr && sortie_->active()) return;
    if (horloge_->isActive()) return;
    if (ouvrir_la_sortie(*son)) return;
    // Sans sortie, le son « joue » en silence à son rythme : arrêter et reprendre gardent
    // le même sens, et la position reste celle d'un son qu'on entendrait.
    trames_lues_en_silence_ = 0;
    chrono_.start();
    horloge_->start();
  }

  void arreter() {
    horloge_->stop();
    if (sortie_ != nullptr) sortie_->arreter();
  }

 private:
  bool ouvrir_la_sortie(const son_decode& son) {
    if (sortie_ == nullptr) {
      const ouvrir_sortie_audio_t ouvrir = fabrique_de_sortie();
      if (ouvrir == nullptr) {
        signaler_silence("module de sortie introuvable");
        return false;
      }
      // Une réserve courte : arrêter ne perd qu'une fraction de seconde de son.
      const char* raison = "";
      sortie_.reset(ouvrir(son.frequence, son.canaux,
                           int(son.octets_par_trame() * son.frequence / 10), &raison));
      if (sortie_ == nullptr) {
        signaler_silence(raison);
        return false;
      }
    }
    if (sortie_->demarrer(source_)) return true;
    signaler_silence(sortie_->raison());
    sortie_.reset();
    return false;
  }

  void avancer_en_silence() {
    const son_decode* son = source_->son();
    if (son == nullptr) {
      horloge_->stop();
      return;
    }
    const long long dues = chrono_.nsecsElapsed() * son->frequence / 1'000'000'000LL;
    const long long a_lire = std::min(dues - trames_lues_en_silence_, source_->restantes());
    if (a_lire > 0) {
      std::vector<char> poubelle(std::size_t(a_lire * son->octets_par_trame()));
      trames_lues_en_silence_ +=
          source_->read(poubelle.data(), qint64(poubelle.size())) / son->octets_par_trame();
    }
    if (source_->restantes() == 0) horloge_->stop();
  }

  source_son* source_;
  std::unique_ptr<sortie_audio> sortie_;
  QTimer* horloge_;
  QElapsedTimer chrono_;
  long long trames_lues_en_silence_ = 0;
};

}  // namespace

// Le fil du son ne démarre qu'au premier son joué : le démarrage du jeu n'attend ni un fil
// ni la sortie de son, et un jeu qui ne joue rien n'en crée pas. Le son ouvert avant attend
// là, décodé.
struct lecteur_son::interne {
  std::atomic<long long> position{0};
  long long duree = 0;
  bool ouvert = false;
  QThread fil;
  fil_du_son* travailleur = nullptr;
  std::shared_ptr<const son_decode> son_en_attente;

  template <typename F>
  void envoyer(F&& f, Qt::ConnectionType type = Qt::QueuedConnection) {
    QMetaObject::invokeMethod(travailleur, std::forward<F>(f), type);
  }

  void demarrer_le_fil() {
    if (travailleur != nullptr) return;
    travailleur = new fil_du_son(position);
    travailleur->remplacer(std::move(son_en_attente));
    travailleur->moveToThread(&fil);
    fil.setObjectName(QStringLiteral("lecteur_son"));
    fil.start();
  }
};

lecteur_son::lecteur_son() : d_(std::make_unique<interne>()) {}

lecteur_son::~lecteur_son() {
  fil_du_son* travailleur = d_->travailleur;
  if (travailleur == nullptr) return;
  // La sortie de son et sa source sont détruites sur leur fil, puis le fil s'arrête.
  d_->envoyer([travailleur] { delete travailleur; }, Qt::BlockingQueuedConnection);
  d_->fil.quit();
  d_->fil.wait();
}

std::optional<QString> lecteur_son::ouvrir(const QString& chemin) {
  return ouvrir(std::filesystem::path(QFile::encodeName(chemin).toStdString()));
}

std::optional<QString> lecteur_son::ouvrir(const std::filesystem::path& chemin) {
  auto resultat = decoder(chemin);
  std::shared_ptr<const son_decode> son;
  std::optional<QString> erreur;
  if (auto* decode = std::get_if<std::shared_ptr<const son_decode>>(&resultat))
    son = *decode;
  else
    erreur = std::get<QString>(resultat);
  d_->ouvert = son != nullptr;
  d_->duree = son ? son->trames : 0;
  if (fil_du_son* travailleur = d_->travailleur) {
    // Ouvrir n'arrive qu'à la création de la fenêtre : on peut y attendre le fil.
    d_->envoyer([travailleur, son] { travailleur->remplacer(son); }, Qt::BlockingQueuedConnection);
  } else {
    d_->son_en_attente = std::move(son);
    d_->position = 0;
  }
  return erreur;
}

bool lecteur_son::ouvert() const { return d_->ouvert; }

void lecteur_son::arreter() {
  fil_du_son* travailleur = d_->travailleur;
  if (travailleur == nullptr) return;  // rien n'a encore joué
  d_->envoyer([travailleur] { travailleur->arreter(); });
}

void lecteur_son::jouer() {
  d_->demarrer_le_fil();
  fil_du_son* travailleur = d_->travailleur;
  d_->envoyer([travailleur] { travailleur->jouer(); });
}

long long lecteur_son::position() const { return d_->position; }
long long lecteur_son::duree() const { return d_->duree; }

void lecteur_son::attendre_le_fil() const {
  if (d_->travailleur == nullptr) return;
  QMetaObject::invokeMethod(
      d_->travailleur, [] {}, Qt::BlockingQueuedConnection);
}

}  // namespace veltor::plateforme
