#pragma once
// Writes the generator's outputs through the project's picture save: each file is written
// to a temporary name and renamed, so an interrupted build never leaves a truncated picture
// that a later build would keep.

#include <QImage>
#include <QString>

#include "platform/pointer_file.h"

namespace umbrane::generator {

// Each gives false when the file could not be written whole, with the generator's line for
// it in `failure`: "cannot write <path> (<why>)", the path spelled as every message spells a
// file name.

// PNG, lossless, for the built-in pictures.
bool WritePng(const QImage& image, const QString& path, QString* failure);
// JPEG at a fixed quality, for the manual pages.
bool WriteJpeg(const QImage& image, const QString& path, QString* failure);
// An icon or cursor file; the hot spot of a cursor is given, an icon's is its centre.
bool WritePointer(const QImage& image, PointerFileKind kind, QPoint hotSpot, const QString& path,
                  QString* failure);

}  // namespace umbrane::generator
