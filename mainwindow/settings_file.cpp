#include "mainwindow/settings_file.h"

#include <QFile>
#include <QSaveFile>
#include <QStringList>
#include <cmath>
#include <string>

#include "core/number_text.h"

namespace umbrane {

namespace {

std::optional<double> NumberOnLine(const QStringList& lines, int index) {
  if (index >= lines.size()) return std::nullopt;
  const std::optional<double> value = ParseLeadingNumber(lines[index].toStdString());
  if (!value || !std::isfinite(*value)) return std::nullopt;
  return value;
}

std::optional<float> FloatWithin(std::optional<double> value, double low, double high) {
  if (!value) return std::nullopt;
  const float single = static_cast<float>(*value);
  if (!std::isfinite(single) || single < low || single > high) return std::nullopt;
  return single;
}

std::optional<float> FiniteFloat(std::optional<double> value) {
  if (!value) return std::nullopt;
  const float single = static_cast<float>(*value);
  if (!std::isfinite(single)) return std::nullopt;
  return single;
}

template <typename Number>
std::string NumberLineWithEnd(Number value) {
  return FormatNumberLine(value) + "\r\n";
}

}  // namespace

SettingsFileContents ReadSettingsFile(const QString& path) {
  SettingsFileContents contents;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return contents;
  // Written with CR LF; files edited elsewhere may end lines with LF or CR alone.
  QString text = QString::fromLatin1(file.readAll());
  text.replace("\r\n", "\n");
  text.replace('\r', '\n');
  const QStringList lines = text.split('\n');

  // A site outside the header's range would reach the computations unchecked.
  contents.latitude = FloatWithin(NumberOnLine(lines, 0), 0.0, 90.0);
  contents.longitude = FloatWithin(NumberOnLine(lines, 1), 0.0, 180.0);
  contents.heightOffset = FiniteFloat(NumberOnLine(lines, 2));
  contents.elevationMask = FiniteFloat(NumberOnLine(lines, 3));
  contents.thresholdGDOP = NumberOnLine(lines, 4);
  return contents;
}

bool WriteSettingsFile(const QString& path, const SettingsToSave& values) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  const std::string text = NumberLineWithEnd(values.latitude) + NumberLineWithEnd(values.longitude) +
                           NumberLineWithEnd(0.0f) + NumberLineWithEnd(std::int32_t{values.elevationMaskIndex}) +
                           NumberLineWithEnd(std::int32_t{0});
  file.write(text.data(), static_cast<qint64>(text.size()));
  return file.commit();
}

}  // namespace umbrane
