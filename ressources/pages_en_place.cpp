/*
 * Reads uncompressed Qt resources in place over the program's own bytes, and releases the whole
 * memory pages of a range once its content is no longer needed.
 */
#include "ressources/pages_en_place.h"

#include <sys/mman.h>
#include <unistd.h>

#include <QResource>
#include <cstdint>

namespace veltor::ressources {

QByteArray ressource_en_place(const QString& chemin) {
  const QResource ressource(chemin);
  if (!ressource.isValid() || ressource.compressionAlgorithm() != QResource::NoCompression)
    return QByteArray();
  return QByteArray::fromRawData(reinterpret_cast<const char*>(ressource.data()),
                                 static_cast<qsizetype>(ressource.size()));
}

void rendre_les_pages(const void* debut, std::size_t taille) {
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto adresse = reinterpret_cast<std::uintptr_t>(debut);
  // Start rounds up and end rounds down: with 4096-byte pages, address 0x1010 and size 0x3000 keep
  // only 0x2000 to 0x4000.
  const std::uintptr_t de = (adresse + page - 1) / page * page;
  const std::uintptr_t a = (adresse + taille) / page * page;
  if (a > de) madvise(reinterpret_cast<void*>(de), a - de, MADV_DONTNEED);
}

}  // namespace veltor::ressources
