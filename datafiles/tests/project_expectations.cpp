/*
 * Compares two projects field by field for the tests that write and read them, and supplies the
 * zoom table those tests parse with. The table is filled once, on first use, and handed out by
 * reference afterwards. Values are compared without a tolerance, so a number that changes at all
 * in a round trip fails the test.
 */
#include "project_expectations.h"

#include <gtest/gtest.h>

#include "core/startup_tables.h"

namespace umbrane::testing {
namespace {

ZoomTable FilledZoomTable() {
  ZoomTable zoom;
  InitDisplayScaleTable(zoom);
  return zoom;
}

}  // namespace

const ZoomTable& MainZoom() {
  static const ZoomTable zoom = FilledZoomTable();
  return zoom;
}

void ExpectSameProject(const ProjectData& a, const ProjectData& b) {
  EXPECT_EQ(a.gScaleFacterNum, b.gScaleFacterNum);
  EXPECT_EQ(a.gDisplayScaleRate, b.gDisplayScaleRate);
  EXPECT_EQ(a.gOffsetX, b.gOffsetX);
  EXPECT_EQ(a.gOffsetY, b.gOffsetY);
  EXPECT_EQ(a.gCurrentLatitude, b.gCurrentLatitude);
  EXPECT_EQ(a.gCurrentLonditude, b.gCurrentLonditude);
  EXPECT_EQ(a.gHeightOffset, b.gHeightOffset);
  EXPECT_EQ(a.gElevationMask, b.gElevationMask);
  EXPECT_EQ(a.gThresholdGDOP, b.gThresholdGDOP);
  // A mismatch in either count leaves this function at once, so the loops below index both tables
  // only by a count they share. The calling test still carries on.
  ASSERT_EQ(a.buildings.gEachTopAreaNumber, b.buildings.gEachTopAreaNumber);
  ASSERT_EQ(a.buildings.gTopAreaPointTotalNumber, b.buildings.gTopAreaPointTotalNumber);
  for (int k = 0; k < a.buildings.gEachTopAreaNumber; ++k) {
    EXPECT_EQ(a.buildings.gEachTopAreaStartNum[k], b.buildings.gEachTopAreaStartNum[k]) << k;
    EXPECT_EQ(a.buildings.gEachTopAreaPointNum[k], b.buildings.gEachTopAreaPointNum[k]) << k;
    EXPECT_EQ(a.buildings.gFlatTopHeight[k], b.buildings.gFlatTopHeight[k]) << k;
  }
  for (int i = 0; i < a.buildings.gTopAreaPointTotalNumber; ++i) {
    EXPECT_EQ(a.buildings.gGoogleBillTopAreaX[i], b.buildings.gGoogleBillTopAreaX[i]) << i;
    EXPECT_EQ(a.buildings.gGoogleBillTopAreaY[i], b.buildings.gGoogleBillTopAreaY[i]) << i;
  }
}

}  // namespace umbrane::testing
