#pragma once
// The tilt of the oblique view, read from a calibration table of altitude ratios.
//
// The editor never derives the tilt from the two altitudes by a formula: the ratio of the
// oblique view's altitude to the flat view's altitude is looked up in a measured table and
// interpolated linearly. The table is filled once when the program starts.

#include <optional>

#include "core/bounded_array.h"

namespace umbrane {

struct TiltCalibrationTable {
  static constexpr int kEntries = 33;  // entries 0..32

  // Oblique-view altitude over flat-view altitude, strictly decreasing from 1.
  BoundedArray<float, kEntries> gHeightRatioTable;
  // Tilt of the view axis from the vertical, degrees, strictly increasing from 0.
  BoundedArray<float, kEntries> gTiltAngleTable;
};

// The program's one table, filled by the main window's loading.
TiltCalibrationTable& TheTiltCalibrationTable();

// Writes the 33 measured pairs.
void InitHeightRatioAngleTable(TiltCalibrationTable& table);

// What the lookup answers for a ratio the table does not cover.
constexpr double kRatioOutsideTable = -1.0;

// The tilt in degrees for an altitude ratio: interpolated between the entry before and the
// first entry whose ratio lies strictly below it. kRatioOutsideTable unless 0 < ratio < 1
// and the ratio lies above the last entry (the float 0.119 lies just above 0.119, so a
// ratio of 0.119 is outside as well).
double ConvertHeightRatioToAngle(const TiltCalibrationTable& table, double ratio);

// The tilt in degrees of a view axis of slant length a whose camera stands at altitude b,
// arccos(b / a), written as arctan of the root of (a/b)^2 - 1. No value when that root or
// quotient is undefined (b = 0, a < b) or not finite.
std::optional<double> ComputeAngleFromLengthRatio(double a, double b);

}  // namespace umbrane
