#include "results/result_cells.h"

#include <gtest/gtest.h>

#include "core/computation_drivers.h"

namespace umbrane::results {
namespace {

TEST(OneTimeCellColour, OnlyShadeAndSunlitArePainted) {
  EXPECT_EQ(OneTimeCellColour(1.0f), kShadedCellColour);
  EXPECT_EQ(OneTimeCellColour(2.0f), kSunlitCellColour);
  for (float other : {0.0f, 3.0f, -1.0f, 30.0f, 1.5f}) {
    SCOPED_TRACE(other);
    EXPECT_FALSE(OneTimeCellColour(other).has_value());
  }
}

TEST(MeanCellBand, TenthsMapToBandsAndBuildingsStayUnpainted) {
  struct Case {
    float value;
    int band;
  };
  for (const Case& c : {Case{10, 0}, Case{9, 1}, Case{5, 5}, Case{1, 9}, Case{12, 0}}) {
    SCOPED_TRACE(c.value);
    ASSERT_TRUE(MeanCellBand(c.value).has_value());
    EXPECT_EQ(*MeanCellBand(c.value), c.band);
  }
  EXPECT_FALSE(MeanCellBand(0.0f).has_value());
  EXPECT_FALSE(MeanCellBand(-2.0f).has_value());
}

TEST(ResultCellBox, OneCellWideAroundItsCentreAtTheCurrentScale) {
  // Small preset at step 20: site cell (162, 135), area from (108, 90), 4/3 m cells.
  const CellPlacement small{108, 90, 162, 135, (864.0f / 2.0f) / 324.0f};
  const CellBox corner = ResultCellBox(0, 0, small, 2.0f);
  // The outermost cell centre sits on the prediction-area frame (-144, -120).
  EXPECT_NEAR((corner.x1 + corner.x2) / 2, -144.0, 1e-3);
  EXPECT_NEAR((corner.y1 + corner.y2) / 2, -120.0, 1e-3);
  EXPECT_NEAR(corner.x2 - corner.x1, 8.0 / 3.0, 1e-4);

  // At twice the pixels per metre the box is twice as wide and twice as far out.
  const CellBox zoomed = ResultCellBox(0, 0, small, 4.0f);
  EXPECT_NEAR(zoomed.x2 - zoomed.x1, 2 * (corner.x2 - corner.x1), 1e-4);
  EXPECT_NEAR((zoomed.x1 + zoomed.x2) / 2, -288.0, 1e-3);

  const CellBox far = ResultCellBox(108, 90, small, 2.0f);
  EXPECT_NEAR((far.x1 + far.x2) / 2, 144.0, 1e-3);
  EXPECT_NEAR((far.y1 + far.y2) / 2, 120.0, 1e-3);
}

}  // namespace
}  // namespace umbrane::results
