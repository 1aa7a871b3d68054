#pragma once
// The settings file: five number lines that carry the site position from one run of the
// program to the next (latitude, longitude, height offset, elevation-mask list index and
// the GDOP threshold). Reading never fails loudly: a line that is missing, not a number or
// out of range is simply not read, and the caller keeps its start value for it.

#include <optional>
#include <string>
#include <string_view>

namespace umbrane {

struct SettingsFileContents {
  std::optional<float> latitude;       // only 0..90 (site_range.h)
  std::optional<float> longitude;      // only 0..180
  std::optional<float> heightOffset;
  std::optional<float> elevationMask;  // the list index as stored; the caller selects it
  std::optional<double> thresholdGDOP;  // only within the float range
};

SettingsFileContents ParseSettingsText(std::string_view text);

// Reads the file at path; a file that cannot be read, or is larger than kLargestDataFile,
// reads nothing.
SettingsFileContents ReadSettingsFile(const std::string& path);

struct SettingsToSave {
  float latitude = 0;
  float longitude = 0;
  int elevationMaskIndex = 0;
};

// The five lines the program writes at exit, height offset and threshold as 0.
std::string FormatSettingsText(const SettingsToSave& values);

}  // namespace umbrane
