// Le fichier des parties « VELTOR.CFG » : six enregistrements de 95 octets, lus et écrits par
// appels POSIX pour que chaque échec donne son errno, donc son texte.
#include "fichier_des_parties.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iterator>
#include <random>
#include <string_view>
#include <utility>

namespace veltor {
namespace {

namespace fs = std::filesystem;

// Un descripteur qui se ferme de lui-même : aucun chemin de sortie ne laisse le fichier ouvert.
class descripteur {
 public:
  explicit descripteur(int fd) : fd_(fd) {}
  ~descripteur() {
    if (fd_ >= 0) ::close(fd_);
  }
  descripteur(const descripteur&) = delete;
  descripteur& operator=(const descripteur&) = delete;
  descripteur(descripteur&& autre) noexcept : fd_(std::exchange(autre.fd_, -1)) {}
  descripteur& operator=(descripteur&& autre) noexcept {
    std::swap(fd_, autre.fd_);
    return *this;
  }

  bool ouvert() const { return fd_ >= 0; }
  int fd() const { return fd_; }
  // Ferme tout de suite ; rend l'errno de l'échec, 0 si la fermeture a réussi.
  int fermer() {
    const int fd = std::exchange(fd_, -1);
    return ::close(fd) == 0 ? 0 : errno;
  }

 private:
  int fd_;
};

erreur_es erreur(std::string texte) { return erreur_es{std::move(texte)}; }

fs::path dossier_de(const fs::path& repertoire) {
  return repertoire.empty() ? fs::path(".") : repertoire;
}

// ENOENT veut dire « fichier introuvable » quand le dossier est là, « nom incorrect » sinon
// (le dossier tenu par son descripteur a été effacé : il n'a plus de lien).
erreur_es erreur_systeme(int numero, int dossier) {
  if (numero == ENOENT) {
    struct stat infos;
    if (::fstat(dossier, &infos) != 0 || infos.st_nlink == 0) return erreur(texte_nom_incorrect);
  }
  return erreur(texte_d_erreur(numero));
}

// Écrit tout le tampon, en reprenant après une écriture partielle. Une écriture qui
// n'avance plus sans errno est un disque plein.
resultat_es ecrire_tout(int fd, const unsigned char* octets, std::size_t taille, int dossier) {
  std::size_t fait = 0;
  while (fait < taille) {
    const ssize_t n = ::write(fd, octets + fait, taille - fait);
    if (n < 0) {
      if (errno == EINTR) continue;
      return erreur_systeme(errno, dossier);
    }
    if (n == 0) return erreur(texte_disque_plein);
    fait += static_cast<std::size_t>(n);
  }
  return std::nullopt;
}

erreur_es refus() { return erreur(texte_d_erreur(EACCES)); }

// L'échec de l'ouverture du dossier lui-même : ENOENT ne peut y nommer que le dossier.
std::string texte_d_erreur_du_dossier(int numero) {
  return numero == ENOENT ? texte_nom_incorrect : texte_d_erreur(numero);
}

// Le fichier à remplacer : son dossier, ouvert, et son nom dans ce dossier.
struct destination {
  descripteur dossier{-1};
  std::string nom = nom_du_fichier_des_parties;
  bool present = false;
  struct stat infos {};
};

// Au bout d'un lien, au plus autant d'autres liens.
constexpr int liens_au_plus = 8;

// Le texte d'un lien, lu tel quel.
std::optional<std::string> lire_le_lien(int dossier, const std::string& nom, std::size_t taille) {
  std::string texte(taille + 1, '\0');
  const ssize_t n = ::readlinkat(dossier, nom.c_str(), texte.data(), texte.size());
  // Un lien qui a grandi depuis son examen est refusé comme un lien changé en route.
  if (n < 0 || static_cast<std::size_t>(n) >= texte.size()) return std::nullopt;
  texte.resize(static_cast<std::size_t>(n));
  return texte;
}

// Trouve le fichier que la sauvegarde doit remplacer. Le nom est examiné sans suivre de lien ;
// un lien n'est suivi que s'il appartient à l'utilisateur qui joue (un lien posé par un autre
// dans un dossier partagé ne mène nulle part), et seulement jusqu'à un fichier ordinaire. Le
// dossier final reste ouvert : ce qui suit s'y fait par openat et renameat, sans repasser par
// un chemin qu'on pourrait changer entre-temps.
resultat_es trouver_la_destination(const dossier_des_parties& tenu, destination& d) {
  if (tenu.descripteur() < 0) return erreur(texte_d_erreur_du_dossier(tenu.erreur()));
  const int dossier = tenu.descripteur();
  // Le dossier tenu lui-même, rouvert pour y lire et y écrire, quel que soit son chemin.
  d.dossier = descripteur(::openat(dossier, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!d.dossier.ouvert()) return erreur_systeme(errno, dossier);
  // Un dossier effacé depuis le départ n'a plus de nom : comme un chemin qui ne mène plus à
  // rien.
  struct stat infos_dossier;
  if (::fstat(d.dossier.fd(), &infos_dossier) == 0 && infos_dossier.st_nlink == 0)
    return erreur(texte_nom_incorrect);
  for (int liens = 0;; ++liens) {
    struct stat infos;
    if (::fstatat(d.dossier.fd(), d.nom.c_str(), &infos, AT_SYMLINK_NOFOLLOW) != 0) {
      // Absent sous son propre nom : la sauvegarde le crée. Au bout d'un lien : refusé.
      if (errno == ENOENT && liens == 0) return std::nullopt;
      return errno == ENOENT ? refus() : erreur_systeme(errno, dossier);
    }
    if (S_ISREG(infos.st_mode)) {
      d.present = true;
      d.infos = infos;
      return std::nullopt;
    }
    if (!S_ISLNK(infos.st_mode) || infos.st_uid != ::geteuid() || liens == liens_au_plus)
      return refus();
    const auto cible = lire_le_lien(d.dossier.fd(), d.nom, static_cast<std::size_t>(infos.st_size));
    if (!cible) return refus();
    const fs::path chemin(*cible);
    const std::string nom = chemin.filename().string();
    if (nom.empty() || nom == "." || nom == "..") return refus();
    if (chemin.has_parent_path()) {
      // Un chemin relatif part du dossier du lien, comme le système le suivrait.
      descripteur parent(::openat(d.dossier.fd(), chemin.parent_path().c_str(),
                                  O_RDONLY | O_DIRECTORY | O_CLOEXEC));
      if (!parent.ouvert()) return errno == ENOENT ? refus() : erreur_systeme(errno, dossier);
      std::swap(d.dossier, parent);
    }
    d.nom = nom;
  }
}

// Le verrou entre les jeux du joueur qui sauvent dans un même dossier : un fichier de son
// dossier d'exécution ($XDG_RUNTIME_DIR, à lui seul, mode 0700), nommé d'après le
// périphérique et l'inode du dossier des parties, que nul autre utilisateur ne peut ouvrir.
// Un jeu du joueur ne le tient que le temps d'une sauvegarde : il est attendu une seconde au
// plus (un jeu bloqué au milieu), puis la sauvegarde se fait sans lui.
// Vide : pas de verrou.
descripteur verrouiller(int dossier) {
  const char* execution = std::getenv("XDG_RUNTIME_DIR");
  struct stat infos_dossier, infos_execution;
  if (execution == nullptr || execution[0] != '/' || ::fstat(dossier, &infos_dossier) != 0)
    return descripteur(-1);
  descripteur ici(::open(execution, O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW));
  if (!ici.ouvert() || ::fstat(ici.fd(), &infos_execution) != 0 ||
      infos_execution.st_uid != ::geteuid() || (infos_execution.st_mode & 077) != 0)
    return descripteur(-1);
  char nom[96];
  std::snprintf(nom, sizeof nom, "veltor95-parties-%llx-%llx.verrou",
                static_cast<unsigned long long>(infos_dossier.st_dev),
                static_cast<unsigned long long>(infos_dossier.st_ino));
  descripteur verrou(
      ::openat(ici.fd(), nom, O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0600));
  if (!verrou.ouvert()) return descripteur(-1);
  for (int essai = 0; essai < 100; ++essai) {
    if (::flock(verrou.fd(), LOCK_EX | LOCK_NB) == 0) return verrou;
    if (errno != EWOULDBLOCK && errno != EINTR) break;
    const timespec pause{0, 10'000'000};
    ::nanosleep(&pause, nullptr);
  }
  return descripteur(-1);
}

constexpr std::string_view prefixe_temporaire = ".tmp-";

// Le numéro du jeu qui l'écrit, puis un suffixe qu'aucun autre utilisateur ne peut deviner
// et créer d'avance pour bloquer la sauvegarde.
std::string nom_temporaire(const std::string& nom) {
  static std::random_device hasard;
  char suffixe[40];
  std::snprintf(suffixe, sizeof suffixe, "%ld-%08x%08x", static_cast<long>(::getpid()), hasard(),
                hasard());
  return nom + std::string(prefixe_temporaire) + suffixe;
}

// Vrai si le jeu qui a écrit ce fichier temporaire (son numéro suit le préfixe) tourne encore.
bool ecrivain_vivant(std::string_view suite) {
  long pid = 0;
  std::size_t i = 0;
  for (; i < suite.size() && suite[i] >= '0' && suite[i] <= '9' && pid < 100'000'000; ++i)
    pid = pid * 10 + (suite[i] - '0');
  if (i == 0 || pid <= 0) return false;
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

// Les fichiers temporaires d'un jeu tué au milieu d'une sauvegarde. Seuls ceux de
// l'utilisateur sont effacés, et jamais ceux d'un jeu qui tourne encore : un jeu qui n'a pas
// eu le verrou à temps peut être en train d'écrire le sien.
void effacer_les_temporaires_oublies(int dossier, const std::string& nom) {
  const int copie = ::dup(dossier);
  if (copie < 0) return;
  DIR* flot = ::fdopendir(copie);
  if (flot == nullptr) {
    ::close(copie);
    return;
  }
  const std::string debut = nom + std::string(prefixe_temporaire);
  while (const dirent* entree = ::readdir(flot)) {
    const std::string_view nom_lu(entree->d_name);
    if (nom_lu.substr(0, debut.size()) != debut || ecrivain_vivant(nom_lu.substr(debut.size())))
      continue;
    struct stat infos;
    if (::fstatat(dossier, entree->d_name, &infos, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISREG(infos.st_mode) && infos.st_uid == ::geteuid())
      ::unlinkat(dossier, entree->d_name, 0);
  }
  ::closedir(flot);
}

// La relecture sous le verrou ; faux si le fichier ne se lit pas en entier.
bool relire(int dossier, const std::string& nom, emplacements_des_parties& lu) {
  descripteur f(
      ::openat(dossier, nom.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW));
  struct stat infos;
  if (!f.ouvert() || ::fstat(f.fd(), &infos) != 0 || !S_ISREG(infos.st_mode)) return false;
  auto* octets = reinterpret_cast<unsigned char*>(lu.data());
  std::size_t fait = 0;
  while (fait < sizeof lu) {
    const ssize_t n = ::read(f.fd(), octets + fait, sizeof lu - fait);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    fait += static_cast<std::size_t>(n);
  }
  return true;
}

// Donne un nom au fichier sans nom : par le descripteur lui-même quand le système le
// permet (root), sinon par son entrée dans /proc.
int lier(int fichier, int dossier, const std::string& nom) {
  if (::linkat(fichier, "", dossier, nom.c_str(), AT_EMPTY_PATH) == 0) return 0;
  const std::string par_proc = "/proc/self/fd/" + std::to_string(fichier);
  if (::linkat(AT_FDCWD, par_proc.c_str(), dossier, nom.c_str(), AT_SYMLINK_FOLLOW) == 0) return 0;
  return errno;
}

// Pourquoi le successeur ne peut pas s'écrire à côté de l'ancien.
enum class a_cote { ecrit, sur_place, echec };

// Écrit le successeur dans le dossier, sans nom (O_TMPFILE) tant qu'il n'est pas entier et
// sur le disque, puis le met à la place de l'ancien par un seul renommage.
a_cote ecrire_a_cote(const destination& d, const unsigned char* octets, std::size_t taille,
                     resultat_es& resultat) {
  const auto echec = [&](erreur_es e) {
    resultat = std::move(e);
    return a_cote::echec;
  };
  const int dossier = d.dossier.fd();
  descripteur f(::openat(d.dossier.fd(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
  bool anonyme = f.ouvert();
  std::string temporaire;
  if (!anonyme) {
    const int e = errno;
    // Un dossier où l'on ne crée rien : l'ancien fichier, s'il y en a un, est récrit sur place.
    if ((e == EACCES || e == EPERM || e == EROFS) && d.present) return a_cote::sur_place;
    // Un système de fichiers sans O_TMPFILE : un fichier temporaire nommé, que la sauvegarde
    // suivante efface si celle-ci est interrompue.
    if (e != EOPNOTSUPP && e != EISDIR && e != EINVAL) return echec(erreur_systeme(e, dossier));
    for (int essai = 0; !f.ouvert(); ++essai) {
      temporaire = nom_temporaire(d.nom);
      f = descripteur(::openat(d.dossier.fd(), temporaire.c_str(),
                               O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666));
      if (!f.ouvert() && (errno != EEXIST || essai == 100)) {
        if ((errno == EACCES || errno == EPERM || errno == EROFS) && d.present)
          return a_cote::sur_place;
        return echec(erreur_systeme(errno, dossier));
      }
    }
  }
  const auto oublier = [&] {
    if (!temporaire.empty()) ::unlinkat(d.dossier.fd(), temporaire.c_str(), 0);
  };

  if (d.present) {
    // Le successeur garde le propriétaire et les droits de l'ancien. Un autre propriétaire
    // qu'on ne peut pas donner (un joueur ordinaire qui écrit le fichier d'un autre) : le
    // fichier est récrit sur place, il reste à son propriétaire.
    struct stat neuf;
    if (::fstat(f.fd(), &neuf) != 0) {
      const int e = errno;
      oublier();
      return echec(erreur_systeme(e, dossier));
    }
    if ((neuf.st_uid != d.infos.st_uid || neuf.st_gid != d.infos.st_gid) &&
        ::fchown(f.fd(), d.infos.st_uid, d.infos.st_gid) != 0) {
      oublier();
      return a_cote::sur_place;
    }
    // Un système de fichiers sans droits (FAT) refuse fchmod, ce qui n'empêche pas de sauver.
    ::fchmod(f.fd(), d.infos.st_mode & 07777);
  } else if (::geteuid() == 0) {
    // Root qui sauve le premier dans le dossier d'un joueur : le fichier est au joueur, qui
    // sinon ne pourrait plus sauver.
    struct stat infos_dossier;
    const bool donne = ::fstat(d.dossier.fd(), &infos_dossier) != 0 || infos_dossier.st_uid == 0 ||
                       ::fchown(f.fd(), infos_dossier.st_uid, infos_dossier.st_gid) == 0;
    // Sans ce changement de propriétaire, la partie est tout de même sauvée, au nom de root.
    static_cast<void>(donne);
  }
  if (auto e = ecrire_tout(f.fd(), octets, taille, dossier)) {
    oublier();
    return echec(*e);
  }
  if (::fsync(f.fd()) != 0) {
    const int e = errno;
    oublier();
    return echec(erreur_systeme(e, dossier));
  }

  if (anonyme) {
    // Sans ancien fichier, le nom final est donné d'emblée ; sinon un nom temporaire, le
    // temps d'un renommage.
    int e = d.present ? EEXIST : lier(f.fd(), d.dossier.fd(), d.nom);
    for (int essai = 0; e == EEXIST && essai <= 100; ++essai) {
      temporaire = nom_temporaire(d.nom);
      e = lier(f.fd(), d.dossier.fd(), temporaire);
    }
    if (e != 0) return echec(erreur_systeme(e, dossier));
    if (!d.present && temporaire.empty()) return a_cote::ecrit;
  }
  if (const int e = f.fermer()) {
    oublier();
    return echec(erreur_systeme(e, dossier));
  }
  if (::renameat(d.dossier.fd(), temporaire.c_str(), d.dossier.fd(), d.nom.c_str()) != 0) {
    const int e = errno;
    oublier();
    return echec(erreur_systeme(e, dossier));
  }
  return a_cote::ecrit;
}

// L'ancienne manière, pour un dossier où l'on ne peut rien créer : les 570 octets récrits
// dans le fichier même, puis coupés à leur longueur.
resultat_es ecrire_sur_place(const destination& d, const unsigned char* octets,
                             std::size_t taille) {
  const int dossier = d.dossier.fd();
  descripteur f(::openat(d.dossier.fd(), d.nom.c_str(),
                         O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW));
  if (!f.ouvert()) return errno == ELOOP ? refus() : erreur_systeme(errno, dossier);
  struct stat infos;
  if (::fstat(f.fd(), &infos) != 0) return erreur_systeme(errno, dossier);
  // Le fichier examiné, et pas un autre mis à sa place entre-temps.
  if (!S_ISREG(infos.st_mode) || infos.st_dev != d.infos.st_dev || infos.st_ino != d.infos.st_ino)
    return refus();
  if (auto e = ecrire_tout(f.fd(), octets, taille, dossier)) return e;
  if (::ftruncate(f.fd(), static_cast<off_t>(taille)) != 0) return erreur_systeme(errno, dossier);
  if (::fsync(f.fd()) != 0) return erreur_systeme(errno, dossier);
  if (const int e = f.fermer()) return erreur_systeme(e, dossier);
  return std::nullopt;
}

resultat_es ecrire(const dossier_des_parties& repertoire, const emplacements_des_parties& copie,
                   std::optional<emplacements_marques> marques) {
  destination d;
  if (auto e = trouver_la_destination(repertoire, d)) return e;

  // Un fichier existant que le joueur ne peut pas écrire reste protégé : le renommage
  // passerait outre ses droits. L'ouverture, sans troncature ni blocage, ne le change pas.
  if (d.present) {
    descripteur ancien(::openat(d.dossier.fd(), d.nom.c_str(),
                                O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW));
    if (!ancien.ouvert()) return errno == ELOOP ? refus() : erreur_systeme(errno, d.dossier.fd());
    if (const int e = ancien.fermer()) return erreur_systeme(e, d.dossier.fd());
  }

  const descripteur verrou = verrouiller(d.dossier.fd());
  if (verrou.ouvert()) effacer_les_temporaires_oublies(d.dossier.fd(), d.nom);
  // Un autre jeu a pu créer ou remplacer le fichier pendant l'attente du verrou : il est
  // examiné de nouveau, pour être relu et gardé plutôt qu'écrasé.
  {
    struct stat infos;
    if (::fstatat(d.dossier.fd(), d.nom.c_str(), &infos, AT_SYMLINK_NOFOLLOW) == 0) {
      if (!S_ISREG(infos.st_mode)) return refus();
      d.present = true;
      d.infos = infos;
    } else if (errno != ENOENT) {
      return erreur_systeme(errno, d.dossier.fd());
    } else {
      d.present = false;
    }
  }
  emplacements_des_parties a_ecrire = copie;
  if (marques) {
    emplacements_des_parties lu;
    if (d.present && relire(d.dossier.fd(), d.nom, lu))
      a_ecrire = fusionner_les_emplacements(copie, lu, *marques);
  }

  const auto* octets = reinterpret_cast<const unsigned char*>(a_ecrire.data());
  resultat_es resultat;
  switch (ecrire_a_cote(d, octets, sizeof a_ecrire, resultat)) {
    case a_cote::ecrit:
      // Le fichier est en place : un échec ici ne change rien à ce que le joueur retrouvera.
      ::fsync(d.dossier.fd());
      return std::nullopt;
    case a_cote::sur_place:
      return ecrire_sur_place(d, octets, sizeof a_ecrire);
    case a_cote::echec:
      break;
  }
  return resultat;
}

}  // namespace

dossier_des_parties::dossier_des_parties(const std::filesystem::path& repertoire)
    : fd_(::open(dossier_de(repertoire).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC)) {
  if (fd_ < 0) erreur_ = errno;
}

dossier_des_parties::~dossier_des_parties() {
  if (fd_ >= 0) ::close(fd_);
}

bool fichier_des_parties_existe(const dossier_des_parties& dossier) {
  // Un dossier perdu : la lecture qui suit dira pourquoi.
  if (dossier.descripteur() < 0) return true;
  struct stat infos;
  if (::fstatat(dossier.descripteur(), nom_du_fichier_des_parties, &infos, AT_SYMLINK_NOFOLLOW) ==
      0)
    return true;
  // Un nom qui ne se laisse pas examiner (droits, nom trop long) compte comme présent :
  // la lecture qui suit dira au joueur pourquoi il ne peut pas être lu.
  return errno != ENOENT && errno != ENOTDIR;
}

bool fichier_des_parties_existe(const std::filesystem::path& repertoire) {
  return fichier_des_parties_existe(dossier_des_parties(repertoire));
}

resultat_es lire_fichier_des_parties(const dossier_des_parties& tenu,
                                     emplacements_des_parties& copie) {
  destination d;
  if (auto e = trouver_la_destination(tenu, d)) return e;
  const int dossier = d.dossier.fd();
  if (!d.present) return erreur_systeme(ENOENT, dossier);
  // O_NOFOLLOW, O_NONBLOCK : le nom examiné a pu changer depuis ; ni lien ni tube n'est suivi.
  descripteur f(
      ::openat(dossier, d.nom.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW));
  if (!f.ouvert()) return errno == ELOOP ? refus() : erreur_systeme(errno, dossier);
  struct stat infos;
  if (::fstat(f.fd(), &infos) != 0) return erreur_systeme(errno, dossier);
  // Le fichier examiné, et pas un autre mis à sa place entre-temps.
  if (!S_ISREG(infos.st_mode) || infos.st_dev != d.infos.st_dev || infos.st_ino != d.infos.st_ino)
    return refus();
  ::fcntl(f.fd(), F_SETFL, ::fcntl(f.fd(), F_GETFL) & ~O_NONBLOCK);

  for (partie_sauvegardee& enregistrement : copie) {
    // Chaque enregistrement n'entre dans la copie qu'une fois lu en entier.
    partie_sauvegardee lu;
    auto* octets = reinterpret_cast<unsigned char*>(&lu);
    std::size_t fait = 0;
    while (fait < sizeof lu) {
      const ssize_t n = ::read(f.fd(), octets + fait, sizeof lu - fait);
      if (n < 0) {
        if (errno == EINTR) continue;
        return erreur_systeme(errno, dossier);
      }
      if (n == 0) return erreur(texte_lecture_trop_courte);
      fait += static_cast<std::size_t>(n);
    }
    enregistrement = lu;
  }
  if (const int e = f.fermer()) return erreur_systeme(e, dossier);
  return std::nullopt;
}

resultat_es lire_fichier_des_parties(const std::filesystem::path& repertoire,
                                     emplacements_des_parties& copie) {
  return lire_fichier_des_parties(dossier_des_parties(repertoire), copie);
}

resultat_es ecrire_fichier_des_parties(const std::filesystem::path& repertoire,
                                       const emplacements_des_parties& copie) {
  return ecrire(dossier_des_parties(repertoire), copie, std::nullopt);
}

resultat_es sauver_des_emplacements(const dossier_des_parties& dossier,
                                    const emplacements_des_parties& copie,
                                    emplacements_marques marques) {
  return ecrire(dossier, copie, marques);
}

resultat_es sauver_des_emplacements(const std::filesystem::path& repertoire,
                                    const emplacements_des_parties& copie,
                                    emplacements_marques marques) {
  return ecrire(dossier_des_parties(repertoire), copie, marques);
}

resultat_es dossier_des_parties::entrer() {
  if (fd_ < 0) return erreur_es{texte_d_erreur_du_dossier(erreur_)};
  if (::fchdir(fd_) != 0) return erreur_es{texte_d_erreur_du_dossier(errno)};
  // Un dossier effacé depuis le départ garde son descripteur, mais n'a plus de nom.
  struct stat infos;
  if (::fstat(fd_, &infos) == 0 && infos.st_nlink == 0) return erreur_es{texte_nom_incorrect};
  return std::nullopt;
}

bool dossier_des_parties::fichier_present() { return fichier_des_parties_existe(*this); }

resultat_es dossier_des_parties::lire(emplacements_des_parties& copie) {
  return lire_fichier_des_parties(*this, copie);
}

resultat_es dossier_des_parties::sauver(const emplacements_des_parties& copie,
                                        emplacements_marques marques) {
  return sauver_des_emplacements(*this, copie, marques);
}

std::unique_ptr<support_des_parties> parties_du_dossier(const std::filesystem::path& repertoire) {
  return std::make_unique<dossier_des_parties>(repertoire);
}

}  // namespace veltor
