#include "plateforme/fichier_ordinaire.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace veltor::plateforme {

int ouvrir_fichier_ordinaire(const std::filesystem::path& chemin, int dossier, liens l) {
  // O_NONBLOCK : ouvrir un tube nommé sans écrivain attendrait pour toujours.
  const int fd = ::openat(
      dossier, chemin.c_str(),
      O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | (l == liens::refuses ? O_NOFOLLOW : 0));
  if (fd < 0) return -1;
  struct stat infos;
  int e = 0;
  if (::fstat(fd, &infos) != 0)
    e = errno;
  else if (!S_ISREG(infos.st_mode))
    e = EACCES;
  if (e != 0) {
    ::close(fd);
    errno = e;
    return -1;
  }
  // Un fichier ordinaire ne bloque jamais ; on le rend à la lecture ordinaire.
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

std::optional<std::string> lire_fichier_ordinaire(const std::filesystem::path& chemin,
                                                  std::size_t taille_au_plus, int& erreur,
                                                  int dossier, liens l) {
  const int fd = ouvrir_fichier_ordinaire(chemin, dossier, l);
  if (fd < 0) {
    erreur = errno;
    return std::nullopt;
  }
  std::string contenu;
  // Un octet de plus que permis dit que le fichier est trop grand, même s'il grandit encore.
  char tampon[65536];
  for (;;) {
    const ssize_t n = ::read(fd, tampon, sizeof tampon);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      erreur = errno;
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    if (contenu.size() + static_cast<std::size_t>(n) > taille_au_plus) {
      erreur = EFBIG;
      ::close(fd);
      return std::nullopt;
    }
    contenu.append(tampon, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return contenu;
}

}  // namespace veltor::plateforme
