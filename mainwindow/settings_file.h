#pragma once
// Writing the settings file at exit. Its text and its reading are the data files' own
// (datafiles/settings_file.h); the window only chooses where and saves atomically.

#include <QString>

#include "datafiles/settings_file.h"

namespace umbrane {

// Writes the five lines through a temporary file that replaces the old one only once
// complete, so an interrupted exit never leaves a truncated file. Returns false when
// nothing could be written (for example a missing data0 folder, which is never created).
bool WriteSettingsFile(const QString& path, const SettingsToSave& values);

}  // namespace umbrane
