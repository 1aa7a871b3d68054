/*
 * Checks how a result stamp becomes the strings printed in the legends, for a single time and for
 * a daily mean with its start and end.
 */
#include "results/legend_header.h"

#include <gtest/gtest.h>

namespace umbrane::results {
namespace {

AreaResultStamp Stamp() {
  AreaResultStamp stamp;
  stamp.gCurrentLatitude = 35.7f;
  stamp.gCurrentLonditude = 139.5f;
  stamp.gComputeDate = "2024/06/21";
  stamp.gElevationMask = 10.0f;
  // Steps count five minutes from midnight: 97 is 485 minutes, or 08:05. The one-time legend
  // prints this field, while the mean prints the two indices below, 55 being 04:35.
  stamp.timeStep = 97;
  stamp.gStartTimeIndex = 55;
  stamp.gEndTimeIndex = 240;
  return stamp;
}

TEST(LegendHeader, OneTimePrintsTheRunsOwnInputs) {
  const LegendHeader header = OneTimeLegendHeader(Stamp());
  EXPECT_EQ(header.latitude, "35.7");
  EXPECT_EQ(header.longitude, "139.5");
  EXPECT_EQ(header.date, "2024/06/21");
  EXPECT_EQ(header.mask, "10");
  EXPECT_EQ(header.startTime, "08:05");
}

TEST(LegendHeader, DailyMeanPrintsItsCountedWindow) {
  const LegendHeader header = MeanLegendHeader(Stamp());
  EXPECT_EQ(header.startTime, "04:35");
  EXPECT_EQ(header.endTime, "20:00");

  AreaResultStamp nothingCounted = Stamp();
  nothingCounted.gStartTimeIndex = 0;
  // The end of the day prints as 24:00 and does not wrap to 00:00.
  nothingCounted.gEndTimeIndex = 288;
  EXPECT_EQ(MeanLegendHeader(nothingCounted).startTime, "00:00");
  EXPECT_EQ(MeanLegendHeader(nothingCounted).endTime, "24:00");
}

TEST(LegendHeader, FractionalSiteKeepsItsLeadingZero) {
  AreaResultStamp stamp = Stamp();
  stamp.gCurrentLatitude = 0.5f;
  EXPECT_EQ(OneTimeLegendHeader(stamp).latitude, "0.5");
}

}  // namespace
}  // namespace umbrane::results
