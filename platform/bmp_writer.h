// Windows BMP files of our own writing: uncompressed, 24 bits per pixel, rows bottom-up
// and padded to 4 bytes, 3780 pixels per metre (96 DPI). Byte-exact, so tests compare
// bytes.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace umbrane {

QByteArray EncodeBmp24(const QImage& image);
// Written through a temporary file and renamed, so a failed save leaves any old file as
// it was; false when the file could not be written, with the system's code of the failed
// step in `systemError` when one is given (the save's own refusal, negative, when it refused
// by itself), for the window's message.
bool WriteBmp24(const QImage& image, const QString& path, int* systemError = nullptr);

}  // namespace umbrane
