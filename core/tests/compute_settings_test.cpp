/*
 * Checks how header inputs are loaded into the compute settings. Loading returns the mask index in
 * effect, which the caller can show in the list, and stores the same number as the mask value.
 */
#include "core/compute_settings.h"

#include <gtest/gtest.h>

namespace umbrane {
namespace {

TEST(ComputeSettings, MaskBelowThreeIsRaisedToThree) {
  struct Case {
    int selected;
    int expectedIndex;
  };
  const Case cases[] = {{-1, 3}, {0, 3}, {1, 3}, {2, 3}, {3, 3}, {10, 10}, {30, 30}};
  for (const Case& c : cases) {
    ComputeSettings settings;
    HeaderInputs header;
    header.elevationMaskIndex = c.selected;
    EXPECT_EQ(ApplyComputeConditions(settings, header), c.expectedIndex) << c.selected;
    EXPECT_EQ(settings.gElevationMask, static_cast<float>(c.expectedIndex)) << c.selected;
  }
}

TEST(ComputeSettings, ReloadsEverythingButTheStopRequest) {
  // The fields start with values that loading must replace, so one that was skipped would show.
  ComputeSettings settings;
  settings.gStartTimeIndex = 120;
  settings.gEndTimeIndex = 200;
  settings.gThresholdGDOP = 10.0;
  settings.gHeightOffset = 1.5f;
  settings.gStopCompute = 1;
  // The latitude is read up to its first non-numeric character, so "35.5N" gives 35.5.
  const HeaderInputs header{12, "2024/06/21", "35.5N", ""};

  ApplyComputeConditions(settings, header);

  EXPECT_EQ(settings.gElevationMask, 12.0f);
  EXPECT_EQ(settings.gThresholdGDOP, 0.0);
  EXPECT_EQ(settings.gComputeDate, "2024/06/21");
  EXPECT_EQ(settings.gStartTimeIndex, 0);
  EXPECT_EQ(settings.gEndTimeIndex, 288);
  EXPECT_EQ(settings.gCurrentLatitude, 35.5f);
  EXPECT_EQ(settings.gCurrentLonditude, 0.0f);
  EXPECT_EQ(settings.gHeightOffset, 0.0f);
  // Loading must not swallow a pending stop; the drivers clear it themselves.
  EXPECT_EQ(settings.gStopCompute, 1);
}

}  // namespace
}  // namespace umbrane
