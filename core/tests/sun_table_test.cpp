/*
 * Checks the table of sun azimuth and elevation that is built for one date and place, with steps 0
 * to 288 covering the day. Some tests compare single steps with reference angles, others compare
 * whole tables built from header texts and from plain numbers. The rest plant marker values
 * beforehand to show which slots a build leaves untouched, both on success and on an unreadable
 * date.
 */
#include "core/sun_table.h"

#include <gtest/gtest.h>

#include <cmath>

namespace umbrane {
namespace {

struct SunCase {
  const char* latitude;
  const char* longitude;
  const char* date;
  int step;
  double azimuth;
  double elevation;
};

TEST(SunTable, StepsMatchTheReferenceValues) {
  // Azimuth 90 is south and grows westward, as the noon step 144 at longitude 135 shows. Steps 96
  // and 192 lie evenly around it: equal elevations, and azimuths that add up to 180.
  const SunCase cases[] = {
      {"35", "135", "2007/12/22", 0, 270.0000, -78.4000},
      {"35", "135", "2007/12/22", 96, 36.5189, 8.5166},
      {"35", "135", "2007/12/22", 144, 90.0000, 31.6000},
      {"35", "135", "2007/12/22", 192, 143.4811, 8.5166},
      {"35.5", "139.5", "2024/06/21", 48, 326.2857, -5.2241},
      {"35.5", "139.5", "2024/06/21", 144, 109.0953, 77.2845},
      {"35.5", "139.5", "2024/06/21", 240, 219.5758, -11.1038},
  };
  for (const SunCase& c : cases) {
    SunTable table;
    ASSERT_TRUE(BuildSunTable(c.date, c.latitude, c.longitude, table));
    const double azimuth = table.gSunAzimuth[c.step];
    const double elevation = table.gSunElevation[c.step];
    // The references have four decimals, so the tolerance is half a unit of the last one.
    EXPECT_NEAR(azimuth, c.azimuth, 0.5e-4) << c.date << " " << c.latitude << "/" << c.longitude << " step "
                                            << c.step << ": azimuth " << azimuth << " expected " << c.azimuth;
    EXPECT_NEAR(elevation, c.elevation, 0.5e-4) << c.date << " " << c.latitude << "/" << c.longitude << " step "
                                                << c.step << ": elevation " << elevation << " expected "
                                                << c.elevation;
  }
}

TEST(SunTable, FillsTheDayAndLeavesTheSpareStepsAlone) {
  SunTable table;
  // The table has steps up to 300, but a build writes only up to 288. A negative azimuth can never
  // be a result, so the marker is unmistakable.
  table.gSunAzimuth.Set(289, -1.0f);
  table.gSunElevation.Set(300, -2.0f);
  ASSERT_TRUE(BuildSunTable("2024/06/21", "35.5", "139.5", table));
  for (int step = 0; step <= 288; ++step) {
    EXPECT_GE(table.gSunAzimuth[step], 0.0f) << step;
    EXPECT_LT(table.gSunAzimuth[step], 360.0f) << step;
  }
  EXPECT_EQ(table.gSunAzimuth[289], -1.0f);
  EXPECT_EQ(table.gSunElevation[300], -2.0f);
}

TEST(SunTable, HeaderTextsAreReadByTheirLeadingNumber) {
  SunTable fromTexts;
  SunTable fromNumbers;
  ASSERT_TRUE(BuildSunTable("2024/06/21", "35.5N", " 139.5E", fromTexts));
  // The day number must be the one the date text converts to, since the tables are compared for
  // exact equality.
  BuildSunTableForDay(6026, 35.5, 139.5, fromNumbers);
  EXPECT_EQ(fromTexts.gSunAzimuth, fromNumbers.gSunAzimuth);
  EXPECT_EQ(fromTexts.gSunElevation, fromNumbers.gSunElevation);

  SunTable emptyTexts;
  SunTable zeros;
  ASSERT_TRUE(BuildSunTable("2024/06/21", "", "abc", emptyTexts));
  BuildSunTableForDay(6026, 0.0, 0.0, zeros);
  EXPECT_EQ(emptyTexts.gSunAzimuth, zeros.gSunAzimuth);
}

TEST(SunTable, UnreadableDateWritesNothing) {
  SunTable table;
  table.gSunAzimuth.Set(144, 12.5f);
  // February 30 does not exist even in a leap year, so a well-formed text is still refused.
  EXPECT_FALSE(BuildSunTable("2024/02/30", "35", "135", table));
  EXPECT_FALSE(BuildSunTable("", "35", "135", table));
  EXPECT_EQ(table.gSunAzimuth[144], 12.5f);
  EXPECT_EQ(table.gSunElevation[0], 0.0f);
}

}  // namespace
}  // namespace umbrane
