#include "datafiles/settings_file.h"

#include <cmath>
#include <cstdint>

#include "core/site_range.h"
#include "datafiles/number_lines.h"

namespace umbrane {

SettingsFileContents ParseSettingsText(std::string_view text) {
  NumberLineReader lines(text);
  SettingsFileContents contents;
  // A site outside the header's range would reach the computations unchecked.
  contents.latitude = SiteLatitude(lines.NextLeadingNumber());
  contents.longitude = SiteLongitude(lines.NextLeadingNumber());
  contents.heightOffset = FloatOf(lines.NextLeadingNumber());
  contents.elevationMask = FloatOf(lines.NextLeadingNumber());
  // Kept as a double, but within the float range like every field: the program carries it
  // into every project it saves.
  contents.thresholdGDOP = DoubleWithinFloatRange(lines.NextLeadingNumber());
  return contents;
}

SettingsFileContents ReadSettingsFile(const std::string& path) {
  const std::optional<std::string> text = ReadFileText(path);
  if (!text) return {};
  return ParseSettingsText(*text);
}

std::string FormatSettingsText(const SettingsToSave& values) {
  NumberLineWriter out;
  out.Number(values.latitude);
  out.Number(values.longitude);
  out.Number(0.0f);
  out.Number(std::int32_t{values.elevationMaskIndex});
  out.Number(std::int32_t{0});
  return out.Text();
}

}  // namespace umbrane
