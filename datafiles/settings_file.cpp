#include "datafiles/settings_file.h"

#include <cmath>
#include <cstdint>

#include "datafiles/number_lines.h"

namespace umbrane {

namespace {

std::optional<float> FloatWithin(std::optional<double> value, double low, double high) {
  const std::optional<float> single = FloatOf(value);
  if (!single || *single < low || *single > high) return std::nullopt;
  return single;
}

}  // namespace

SettingsFileContents ParseSettingsText(std::string_view text) {
  NumberLineReader lines(text);
  SettingsFileContents contents;
  // A site outside the header's range would reach the computations unchecked.
  contents.latitude = FloatWithin(lines.NextLeadingNumber(), 0.0, 90.0);
  contents.longitude = FloatWithin(lines.NextLeadingNumber(), 0.0, 180.0);
  contents.heightOffset = FloatOf(lines.NextLeadingNumber());
  contents.elevationMask = FloatOf(lines.NextLeadingNumber());
  contents.thresholdGDOP = lines.NextLeadingNumber();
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
