#include "obliqueedit/geometry/tilt_calibration.h"

#include <gtest/gtest.h>

#include <cmath>

namespace umbrane {
namespace {

struct TiltCase {
  double ratio;
  double tilt;  // degrees, kRatioOutsideTable outside
  double tolerance;
};

TEST(TiltCalibration, RatiosGiveTheInterpolatedTilt) {
  TiltCalibrationTable table;
  InitHeightRatioAngleTable(table);
  const TiltCase cases[] = {
      {0.9, 5.9648, 1e-4},
      {0.5, 21.2051, 1e-4},      // between entries 9 and 10
      {0.2, 34.7542, 1e-4},
      {0.125, 39.6171, 1e-4},    // between entries 31 and 32
      {0.93705, 3.836, 1e-4},    // on an entry
      {0.999999, 0.0, 1e-4},     // just below ratio 1
      {0.1190001, 40.091, 1e-4}, // just above the float 0.119
      // Outside the table: at or below the last ratio (the float 0.119 lies above 0.119),
      // at or above 1, and not above 0.
      {0.119, kRatioOutsideTable, 0.0},
      {0.1, kRatioOutsideTable, 0.0},
      {1.0, kRatioOutsideTable, 0.0},
      {1.5, kRatioOutsideTable, 0.0},
      {0.0, kRatioOutsideTable, 0.0},
      {-0.5, kRatioOutsideTable, 0.0},
      {std::nan(""), kRatioOutsideTable, 0.0},
  };
  for (const TiltCase& c : cases) {
    const double tilt = ConvertHeightRatioToAngle(table, c.ratio);
    EXPECT_NEAR(tilt, c.tilt, c.tolerance) << "ratio " << c.ratio << ": tilt " << tilt << " expected " << c.tilt
                                           << " within " << c.tolerance;
  }
}

TEST(TiltCalibration, TableHoldsStrictlyOrderedFloats) {
  TiltCalibrationTable table;
  InitHeightRatioAngleTable(table);
  EXPECT_EQ(table.gHeightRatioTable[0], 1.0f);
  EXPECT_EQ(table.gTiltAngleTable[0], 0.0f);
  EXPECT_EQ(table.gHeightRatioTable[32], 0.119f);
  EXPECT_EQ(table.gTiltAngleTable[32], 40.091f);
  EXPECT_GT(static_cast<double>(table.gHeightRatioTable[32]), 0.119);
  for (int i = 1; i < TiltCalibrationTable::kEntries; ++i) {
    EXPECT_LT(table.gHeightRatioTable[i], table.gHeightRatioTable[i - 1]) << i;
    EXPECT_GT(table.gTiltAngleTable[i], table.gTiltAngleTable[i - 1]) << i;
  }
}

struct LengthRatioCase {
  double a;
  double b;
  bool defined;
  double angle;
};

TEST(TiltCalibration, AngleFromLengthRatioIsTheArcCosineOrNothing) {
  const LengthRatioCase cases[] = {
      {536.312927, 500.0, true, 21.2051},
      {1000.0488, 500.0, true, 60.0016},
      {2.0, 1.0, true, 60.0},
      {1.0, 1.0, true, 0.0},
      {1.0, 2.0, false, 0.0},   // a camera above its slant distance: no root
      {1.0, 0.0, false, 0.0},   // division by zero
      {0.0, 0.0, false, 0.0},
      {0.0, 500.0, false, 0.0},
  };
  for (const LengthRatioCase& c : cases) {
    const std::optional<double> angle = ComputeAngleFromLengthRatio(c.a, c.b);
    ASSERT_EQ(angle.has_value(), c.defined) << c.a << " / " << c.b;
    if (c.defined) {
      EXPECT_NEAR(*angle, c.angle, 1e-4) << c.a << " / " << c.b;
    }
  }
}

}  // namespace
}  // namespace umbrane
