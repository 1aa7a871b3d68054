#pragma once
// The picture each drawing of the generator paints on. Its memory is taken here, at once:
// where it cannot be had, std::bad_alloc ends the run in one line naming the file, instead
// of a painter on an empty picture complaining at each of its thousands of strokes and an
// empty picture written in the end.

#include <QImage>
#include <QSize>

#include <new>

namespace umbrane::generator {

inline QImage NewPicture(QSize size, QImage::Format format) {
  QImage picture(size, format);
  if (picture.isNull()) throw std::bad_alloc();
  return picture;
}

}  // namespace umbrane::generator
