/*
 * Holds the measured pairs of altitude ratio and tilt and turns a ratio into a tilt by linear
 * interpolation; a separate function gets an angle from two lengths by trigonometry.
 * InitHeightRatioAngleTable must fill a table before ConvertHeightRatioToAngle reads it, since the
 * search relies on falling ratios that start at 1.
 */
#include "obliqueedit/geometry/tilt_calibration.h"

#include <cmath>

#include "obliqueedit/geometry/angle_units.h"
#include "obliqueedit/geometry/float_store.h"

namespace umbrane {

TiltCalibrationTable& TheTiltCalibrationTable() {
  static TiltCalibrationTable* const table = new TiltCalibrationTable();  // lives until exit
  return *table;
}

void InitHeightRatioAngleTable(TiltCalibrationTable& table) {
  // Float literals: each entry is the nearest 32-bit float of the measured decimal.
  struct Entry {
    float ratio;
    float tilt;
  };
  static constexpr Entry kEntries[TiltCalibrationTable::kEntries] = {
      {1.0f, 0.0f},           {0.93705f, 3.836f},     {0.86907f, 7.742f},     {0.7987f, 11.073f},
      {0.74494f, 13.368f},    {0.69322f, 15.087f},    {0.61194f, 17.587f},    {0.5632f, 19.274f},
      {0.539357f, 20.0065f},  {0.514448f, 20.7884f},  {0.48876f, 21.5293f},   {0.463072f, 22.2701f},
      {0.443612f, 22.8669f},  {0.425319f, 23.5048f},  {0.4091f, 24.161f},     {0.391062f, 24.9567f},
      {0.375688f, 25.6564f},  {0.358952f, 26.5001f},  {0.34008f, 27.426f},    {0.3205f, 28.42f},
      {0.303101f, 29.2828f},  {0.285244f, 30.1676f},  {0.268119f, 31.0731f},  {0.24851f, 32.102f},
      {0.2307f, 33.049f},     {0.213817f, 33.9587f},  {0.19844f, 34.844f},    {0.182291f, 35.7901f},
      {0.165314f, 36.8396f},  {0.153638f, 37.601f},   {0.141425f, 38.4447f},  {0.129943f, 39.2267f},
      {0.119f, 40.091f},
  };
  for (int i = 0; i < TiltCalibrationTable::kEntries; ++i) {
    table.gHeightRatioTable.Set(i, kEntries[i].ratio);
    table.gTiltAngleTable.Set(i, kEntries[i].tilt);
  }
}

double ConvertHeightRatioToAngle(const TiltCalibrationTable& table, double ratio) {
  // Written as a negated range so that a NaN, which fails both comparisons, is turned away too.
  if (!(ratio > 0.0 && ratio < 1.0)) return kRatioOutsideTable;
  for (int i = 0; i < TiltCalibrationTable::kEntries; ++i) {
    // The comparison is strict, so a ratio equal to an entry passes on to the next one and gets
    // that entry's own tilt with a fraction of 0.
    if (!(table.gHeightRatioTable[i] < ratio)) continue;
    // Entry 0 holds ratio 1, which no ratio below 1 passes, so i - 1 is an entry.
    const double ratioBefore = table.gHeightRatioTable[i - 1];
    const double tiltBefore = table.gTiltAngleTable[i - 1];
    const double ratioSpan = static_cast<double>(table.gHeightRatioTable[i]) - ratioBefore;
    const double tiltSpan = static_cast<double>(table.gTiltAngleTable[i]) - tiltBefore;
    // Ratio 0.5 falls between entries 9 and 10: (0.5 - 0.514448) / (0.48876 - 0.514448) = 0.5624,
    // and 20.7884 + 0.5624 * 0.7409 = 21.2051.
    const double tilt = tiltBefore + (ratio - ratioBefore) / ratioSpan * tiltSpan;
    return std::isfinite(tilt) ? tilt : kRatioOutsideTable;
  }
  // Reached when the ratio is positive but not above the last entry; nothing is extrapolated.
  return kRatioOutsideTable;
}

std::optional<double> ComputeAngleFromLengthRatio(double a, double b) {
  const double quotient = a / b;
  // The squared tangent of the angle: for a = 2 and b = 1 it is 3, and atan(sqrt(3)) is 60
  // degrees.
  const double underRoot = quotient * quotient - 1.0;
  // b = 0 makes the quotient infinite or NaN, and a shorter than b makes the value negative; both
  // are stopped before the root.
  if (!std::isfinite(underRoot) || underRoot < 0.0) return std::nullopt;
  return FiniteOrNothing(std::atan(std::sqrt(underRoot)) * kRadiansToDegrees);
}

}  // namespace umbrane
