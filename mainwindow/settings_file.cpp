/*
 * Formats the values as text and passes the bytes to the atomic save, whose result is returned
 * unchanged.
 */
#include "mainwindow/settings_file.h"

#include <QByteArray>

#include "safefile/save_file_atomically.h"

namespace umbrane {

bool WriteSettingsFile(const QString& path, const SettingsToSave& values) {
  return safefile::SaveFileAtomically(path, QByteArray::fromStdString(FormatSettingsText(values)));
}

}  // namespace umbrane
