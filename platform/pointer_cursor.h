// Custom pointers from the .ico and .cur files under the application folder. The files are
// decoded by the one pointer-file implementation the asset generator writes them with;
// this turns a decoded picture into a QCursor with its hot spot (stored in a cursor file,
// the picture's centre for an icon).
#pragma once

#include <QCursor>
#include <QImage>
#include <QPoint>
#include <QString>
#include <optional>

namespace umbrane {

struct PointerImage {
  QImage image;  // ARGB32
  QPoint hotSpot;
};

// Nothing when the file is missing or is not a readable icon or cursor file.
std::optional<PointerImage> LoadPointerImage(const QString& path);
std::optional<QCursor> LoadPointerCursor(const QString& path);

QCursor ToCursor(const PointerImage& pointer);

}  // namespace umbrane
