/*
 * Checks which degrees count as a site's latitude (0 to 90) or longitude (0 to 180), both ends
 * included, first for numbers and then for header texts.
 */
#include "core/site_range.h"

#include <gtest/gtest.h>

#include <limits>

namespace umbrane {
namespace {

TEST(SiteRange, LatitudeAndLongitudeBounds) {
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  struct Case {
    double degrees;
    bool latitude;
    bool longitude;
  };
  // Negative zero passes because it compares equal to zero, while the tiny -1e-300 is refused, so
  // the lower bound has no tolerance. NaN must fail both checks.
  const Case cases[] = {
      {0.0, true, true},        {-0.0, true, true},       {35.5, true, true},
      {90.0, true, true},       {90.000001, false, true}, {180.0, false, true},
      {180.00001, false, false}, {-1e-300, false, false}, {-500.0, false, false},
      {1e30, false, false},     {kInfinity, false, false}, {-kInfinity, false, false},
      {std::numeric_limits<double>::quiet_NaN(), false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsSiteLatitude(c.degrees), c.latitude) << c.degrees;
    EXPECT_EQ(IsSiteLongitude(c.degrees), c.longitude) << c.degrees;
  }
}

TEST(SiteRange, AHeaderTextGivesItsLeadingNumberOrZeroOutsideTheRange) {
  struct Case {
    const char* text;
    float latitude;
    float longitude;
  };
  // The same text may suit one axis only: 139.5 is a longitude but gives 0 as a latitude. Zero
  // therefore stands for both a real 0 and a refused text.
  const Case cases[] = {
      {"35.5N", 35.5f, 35.5f}, {"abc", 0.0f, 0.0f},     {"", 0.0f, 0.0f},
      {"139.5", 0.0f, 139.5f}, {"-91", 0.0f, 0.0f},     {"1e308", 0.0f, 0.0f},
      {"90", 90.0f, 90.0f},    {"180", 0.0f, 180.0f},   {"-0", 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SiteLatitudeOf(c.text), c.latitude) << c.text;
    EXPECT_EQ(SiteLongitudeOf(c.text), c.longitude) << c.text;
  }
}

}  // namespace
}  // namespace umbrane
