/*
 * Writes the bytes through a QSaveFile, which puts them in the target's place only when commit()
 * succeeds.
 */
#include "platform/save_file_atomically.h"

#include <QSaveFile>

namespace umbrane {

bool SaveFileAtomically(const QString& path, const QByteArray& bytes) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  if (file.write(bytes) != bytes.size()) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}

}  // namespace umbrane
