/*
 * Wraps each file-system call the save code makes: the linker sends every call to a __wrap_
 * function here, which asks the armed state whether this is the chosen call before forwarding to
 * its __real_ twin. Every wrapped call made while armed, whatever its kind, bumps one shared
 * counter in the per-thread tally, so the rank in reglage names a position in the whole sequence
 * of calls. armer resets the counters and arms the layer, and desarmer disarms it and returns the
 * tally. ouvertures_en_ecriture stays readable until the next armer.
 */
#include "pannes_systeme.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>

namespace veltor::pannes {
namespace {

// Propre au fil qui joue l'essai : les fils de libFuzzer n'y passent jamais.
thread_local bool arme = false;
// The current trial's setting and tally; a rank of -1 never matches because the counter starts at
// 0.
thread_local reglage courant;
thread_local bilan vu;
// Write-only openat calls that create nothing, counted only while armed and reset by armer.
thread_local int ecritures = 0;

// Vrai si cet appel doit échouer d'un errno ; compte l'appel.
bool echoue() {
  if (!arme) return false;
  const int rang = vu.appels++;
  // A rank set to partielle or nulle that lands on a call other than read or write fails nothing
  // and leaves donnee false, so the tally shows that the fault was not given.
  if (rang != courant.rang || courant.genre != sorte::errno_seul) return false;
  vu.donnee = true;
  errno = courant.numero_errno;
  return true;
}

// Pour read et write : la taille à demander vraiment, 0 pour « n'avance plus », ou -1 pour
// un errno.
long long taille_permise(std::size_t demandee) {
  if (!arme) return static_cast<long long>(demandee);
  const int rang = vu.appels++;
  // read and write share the counter with all the other calls, so rank 3 may land on a write that
  // follows three opens or stats.
  if (rang != courant.rang) return static_cast<long long>(demandee);
  vu.donnee = true;
  switch (courant.genre) {
    case sorte::errno_seul:
      errno = courant.numero_errno;
      return -1;
    // Half the request, rounded down: 4096 becomes 2048, and 1 becomes 0, which the wrappers then
    // answer like nulle.
    case sorte::partielle:
      return static_cast<long long>(demandee / 2);
    case sorte::nulle:
      return 0;
  }
  // Reached only with a genre outside the three kinds; the call then goes through whole.
  return static_cast<long long>(demandee);
}

}  // namespace

// Copies the setting and clears the tally before arming, so counts from an earlier trial never
// carry into this one.
void armer(const reglage& r) {
  courant = r;
  vu = {};
  ecritures = 0;
  arme = true;
}

// Only disarms; the tally and the write-open count stay as they are until the next armer.
bilan desarmer() {
  arme = false;
  return vu;
}

int ouvertures_en_ecriture() { return ecritures; }

}  // namespace veltor::pannes

using veltor::pannes::echoue;
using veltor::pannes::taille_permise;

extern "C" {

// The system's own functions, which the linker's --wrap option binds to these names.
int __real_open(const char*, int, ...);
int __real_openat(int, const char*, int, ...);
ssize_t __real_read(int, void*, size_t);
ssize_t __real_write(int, const void*, size_t);
int __real_close(int);
int __real_fstat(int, struct stat*);
int __real_fstatat(int, const char*, struct stat*, int);
int __real_stat(const char*, struct stat*);
int __real_fsync(int);
int __real_flock(int, int);
int __real_renameat(int, const char*, int, const char*);
int __real_linkat(int, const char*, int, const char*, int);
int __real_unlinkat(int, const char*, int);
ssize_t __real_readlinkat(int, const char*, char*, size_t);
int __real_fchmod(int, mode_t);
int __real_fchown(int, uid_t, gid_t);
int __real_ftruncate(int, off_t);
int __real_dup(int);
DIR* __real_fdopendir(int);
int __real_fchdir(int);

// Le mode n'est lu que quand l'ouverture crée un fichier, comme open le fait.
static mode_t mode_de(int drapeaux, va_list& suite) {
  // The mode arrives as a promoted int; when no creation flag is set, no mode argument is read and
  // 0 is passed on instead.
  return (drapeaux & (O_CREAT | O_TMPFILE)) != 0 ? static_cast<mode_t>(va_arg(suite, int)) : 0;
}

int __wrap_open(const char* chemin, int drapeaux, ...) {
  va_list suite;
  va_start(suite, drapeaux);
  const mode_t mode = mode_de(drapeaux, suite);
  va_end(suite);
  if (echoue()) return -1;
  return __real_open(chemin, drapeaux, mode);
}

int __wrap_openat(int dossier, const char* chemin, int drapeaux, ...) {
  va_list suite;
  va_start(suite, drapeaux);
  const mode_t mode = mode_de(drapeaux, suite);
  va_end(suite);
  // Counted before the fault decision, so an open made to fail still counts as a write-open of an
  // existing file.
  if (veltor::pannes::arme && (drapeaux & O_ACCMODE) == O_WRONLY &&
      (drapeaux & (O_CREAT | O_TMPFILE)) == 0)
    ++veltor::pannes::ecritures;
  if (echoue()) return -1;
  return __real_openat(dossier, chemin, drapeaux, mode);
}

ssize_t __wrap_read(int fd, void* tampon, size_t taille) {
  const long long permise = taille_permise(taille);
  if (permise < 0) return -1;
  // A zero-byte request still reaches the real read; otherwise nulle answers 0, which looks like
  // end of file, without touching the descriptor.
  if (permise == 0 && taille > 0) return 0;
  return __real_read(fd, tampon, static_cast<size_t>(permise));
}

ssize_t __wrap_write(int fd, const void* tampon, size_t taille) {
  const long long permise = taille_permise(taille);
  if (permise < 0) return -1;
  if (permise == 0 && taille > 0) return 0;
  // A partial write goes through the real write with the shortened length, so only the first half
  // of the buffer is written.
  return __real_write(fd, tampon, static_cast<size_t>(permise));
}

// Une fermeture qui échoue a quand même fermé le descripteur, comme sous Linux.
int __wrap_close(int fd) {
  const bool panne = echoue();
  // errno is taken right after echoue set it, because the real close may overwrite it, and it is
  // restored so the caller sees the chosen errno.
  const int e = errno;
  const int r = __real_close(fd);
  if (!panne) return r;
  errno = e;
  return -1;
}

// Each remaining wrapper only counts the call and, at the chosen rank with errno_seul, returns -1
// (null for fdopendir) without calling the system.
int __wrap_fstat(int fd, struct stat* s) { return echoue() ? -1 : __real_fstat(fd, s); }
int __wrap_fstatat(int d, const char* c, struct stat* s, int f) {
  return echoue() ? -1 : __real_fstatat(d, c, s, f);
}
int __wrap_stat(const char* c, struct stat* s) { return echoue() ? -1 : __real_stat(c, s); }
int __wrap_fsync(int fd) { return echoue() ? -1 : __real_fsync(fd); }
int __wrap_flock(int fd, int op) { return echoue() ? -1 : __real_flock(fd, op); }
int __wrap_renameat(int a, const char* b, int c, const char* d) {
  return echoue() ? -1 : __real_renameat(a, b, c, d);
}
int __wrap_linkat(int a, const char* b, int c, const char* d, int f) {
  return echoue() ? -1 : __real_linkat(a, b, c, d, f);
}
int __wrap_unlinkat(int d, const char* c, int f) {
  return echoue() ? -1 : __real_unlinkat(d, c, f);
}
ssize_t __wrap_readlinkat(int d, const char* c, char* t, size_t n) {
  return echoue() ? -1 : __real_readlinkat(d, c, t, n);
}
int __wrap_fchmod(int fd, mode_t m) { return echoue() ? -1 : __real_fchmod(fd, m); }
int __wrap_fchown(int fd, uid_t u, gid_t g) { return echoue() ? -1 : __real_fchown(fd, u, g); }
int __wrap_ftruncate(int fd, off_t t) { return echoue() ? -1 : __real_ftruncate(fd, t); }
int __wrap_dup(int fd) { return echoue() ? -1 : __real_dup(fd); }
DIR* __wrap_fdopendir(int fd) { return echoue() ? nullptr : __real_fdopendir(fd); }
int __wrap_fchdir(int fd) { return echoue() ? -1 : __real_fchdir(fd); }

}  // extern "C"
