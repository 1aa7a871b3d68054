#pragma once
// The settings file: five number lines that carry the site position from one run of the
// program to the next (latitude, longitude, height offset, elevation-mask list index and
// the GDOP threshold). Reading never fails loudly: a line that is missing, not a number or
// out of range is simply not read, and the caller keeps its start value for it.

#include <QString>
#include <optional>

namespace umbrane {

struct SettingsFileContents {
  std::optional<float> latitude;       // only 0..90
  std::optional<float> longitude;      // only 0..180
  std::optional<float> heightOffset;
  std::optional<float> elevationMask;  // the list index as stored; the caller selects it
  std::optional<double> thresholdGDOP;
};

SettingsFileContents ReadSettingsFile(const QString& path);

struct SettingsToSave {
  float latitude = 0;
  float longitude = 0;
  int elevationMaskIndex = 0;
};

// Writes the five lines (height offset and threshold as 0) through a temporary file that
// replaces the old one only once complete, so an interrupted exit never leaves a truncated
// file. Returns false when nothing could be written (for example a missing data0 folder,
// which is never created).
bool WriteSettingsFile(const QString& path, const SettingsToSave& values);

}  // namespace umbrane
