// The built-in sample line data carry the heights and plan points the editor's conversion
// gave them: converting their lines again, at the photo view width they were converted
// with, gives them back.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "datafiles/line_data_file.h"
#include "obliqueedit/geometry/plan_conversion.h"
#include "samples/sample_line_data.h"

namespace umbrane {
namespace {

constexpr double kStoredPrecision = 0.05;  // the sets hold their values to 0.1 m

TEST(SampleLineDataConversion, EverySetGivesBackItsHeightsAndPlanPoints) {
  int heights = 0;
  int planPoints = 0;
  for (int set = 1; set <= kSampleLineDataSetCount; ++set) {
    SCOPED_TRACE(set);
    const SampleLineDataSet* sample = FindSampleLineDataSet(set);
    const std::optional<LineDataRead> read = ReadSampleLineData(set);
    ASSERT_TRUE(sample != nullptr && read.has_value());
    LineDataHeader header;
    auto buildings = std::make_unique<BuildingTable>();
    auto walls = std::make_unique<WallTable>();
    ApplyLineDataHeader(*read, header);
    ApplyLineDataTables(*read, *buildings, *walls);
    std::vector<float> stored;
    for (int k = 0; k < buildings->gEachTopAreaNumber; ++k) stored.push_back(buildings->gFlatTopHeight[k]);

    ObliqueViewState state;
    state.geometry = {header.gSourceHeight, header.gSlideHeight, header.gFlatHeight, header.gSlideAngle,
                      header.gNorthAngle};
    ComputeFlatTopHeightAndArea(*buildings, *walls, state, sample->conversionWidth);

    for (int k = 0; k < buildings->gEachTopAreaNumber; ++k, ++heights) {
      EXPECT_NEAR(buildings->gFlatTopHeight[k], stored[k], kStoredPrecision) << "roof " << k;
    }
    ASSERT_EQ(sample->planPoints.size(), static_cast<std::size_t>(buildings->gTopAreaPointTotalNumber));
    for (int j = 0; j < buildings->gTopAreaPointTotalNumber; ++j, ++planPoints) {
      EXPECT_NEAR(buildings->gFlatTopAreaX[j], sample->planPoints[j].x, kStoredPrecision) << "slot " << j;
      EXPECT_NEAR(buildings->gFlatTopAreaY[j], sample->planPoints[j].y, kStoredPrecision) << "slot " << j;
    }
  }
  EXPECT_EQ(heights, 13);
  EXPECT_EQ(planPoints, 136);
}

}  // namespace
}  // namespace umbrane
