#include "lineeditor/editor_picture_file.h"

#include <QFile>
#include <QImageReader>

#include <unistd.h>

#include "core/bounded_file_reading.h"
#include "lineeditor/image_file_rule.h"

namespace umbrane {
namespace {

bool BeyondTheLimit(const QSize& size) {
  return size.width() > kLargestPictureSide || size.height() > kLargestPictureSide;
}

}  // namespace

EditorPicture DecodeEditorPicture(const QString& path) {
  EditorPicture result;
  const int descriptor = OpenRegularFileForReading(QFile::encodeName(path).toStdString());
  if (descriptor < 0) return result;
  QFile file;
  if (!file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    close(descriptor);
    return result;
  }
  QImageReader::setAllocationLimit(kLargestPictureMegabytes);
  QImageReader reader(&file);
  const QSize size = reader.size();
  if (size.isValid() && BeyondTheLimit(size)) {
    result.tooLarge = true;
    return result;
  }
  QImage picture = reader.read();
  // A header that gave no size, or another one than the picture has, is held to the same limit.
  if (BeyondTheLimit(picture.size())) {
    result.tooLarge = true;
    return result;
  }
  result.picture = std::move(picture);
  return result;
}

}  // namespace umbrane
