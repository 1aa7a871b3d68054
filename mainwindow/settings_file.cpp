#include "mainwindow/settings_file.h"

#include <QByteArray>

#include "platform/save_file_atomically.h"

namespace umbrane {

bool WriteSettingsFile(const QString& path, const SettingsToSave& values) {
  return SaveFileAtomically(path, QByteArray::fromStdString(FormatSettingsText(values)));
}

}  // namespace umbrane
