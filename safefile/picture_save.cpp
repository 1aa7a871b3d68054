#include "safefile/picture_save.h"

#include <QBuffer>
#include <QFile>

#include <cstring>
#include <new>

#include "messagetext/name_in_message.h"
#include "processstart/standard_error_held.h"
#include "safefile/folder_walk.h"
#include "safefile/save_failure.h"
#include "safefile/save_file_atomically.h"

namespace safefile {

QString CannotWritePicture(const QString& path, const QString& why) {
  return QStringLiteral("cannot write ") + messagetext::NameInMessage(path) + QStringLiteral(" (") + why + QLatin1Char(')');
}

bool MakeOutputFolder(const QString& path, QString* failure) {
  SaveFailure walk;
  if (ReachFolder(QFile::encodeName(path), &walk, MissingFolders::Make)) return true;
  const QString why = walk.code > 0 ? QString::fromLocal8Bit(std::strerror(walk.code)) : walk.text;
  *failure = QStringLiteral("cannot create ") + messagetext::NameInMessage(path) + QStringLiteral(" (") + why +
             QLatin1Char(')');
  return false;
}

namespace {

// Memory that runs out on the way is one more reason a picture is not saved. The line is
// made once what the failed step held is given back, so there is room for it again.
template <typename Step>
bool SavedUnlessMemoryRanOut(const QString& path, QString* failure, Step step) {
  try {
    return step();
  } catch (const std::bad_alloc&) {
  }
  *failure = CannotWritePicture(path, QStringLiteral("not enough memory"));
  return false;
}

}  // namespace

bool SaveEncodedPicture(const QByteArray& encoded, const QString& path, QString* failure) {
  return SavedUnlessMemoryRanOut(path, failure, [&] {
    QString refusal;
    int systemError = 0;
    if (SaveFileAtomically(path, encoded, &refusal, &systemError)) return true;
    // The system's word for a failed step ("File too large"); the save's own refusal (a
    // target that is not a regular file, another user's link) already names the file.
    *failure = systemError > 0 ? CannotWritePicture(path, QString::fromLocal8Bit(std::strerror(systemError))) : refusal;
    return false;
  });
}

bool SavePicture(const QImage& picture, const QString& path, const char* format, QString* failure, int quality) {
  // A grab of a window that is not shown, or a picture whose memory could not be had.
  if (picture.isNull()) {
    *failure = CannotWritePicture(path, QStringLiteral("there is no picture to save"));
    return false;
  }
  return SavedUnlessMemoryRanOut(path, failure, [&] {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The encoder's own complaints are held back while it works: when it fails, their last
    // line is the reason, said in the one line.
    bool encoded = false;
    QString encodersWords;
    {
      processstart::StandardErrorHeld held;
      encoded = buffer.open(QIODevice::WriteOnly) && picture.save(&buffer, format, quality);
      if (!encoded) encodersWords = held.TakeLastLine();
    }
    if (encoded) return SaveEncodedPicture(bytes, path, failure);
    QString why = QStringLiteral("the picture cannot be encoded as ") + QLatin1String(format);
    if (!encodersWords.isEmpty()) why += QStringLiteral(": ") + encodersWords;
    *failure = CannotWritePicture(path, why);
    return false;
  });
}

}  // namespace safefile
