/*
 * Fixes the rounding and clamping rules of the conversions from double to whole numbers.
 */
#include "core/numeric_rules.h"

#include <gtest/gtest.h>

#include <limits>

namespace umbrane {
namespace {

struct RoundCase {
  double value;
  std::int32_t expected;
};

// A tie goes to the even neighbour, so 2.5 falls to 2 while 3.5 rises to 4.
TEST(NumericRules, RoundsHalvesToEven) {
  const RoundCase cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {0.49999, 0}, {1.5000001, 2}};
  for (const auto& c : cases) {
    EXPECT_EQ(RoundHalfEvenToInt(c.value), c.expected) << "value " << c.value;
  }
}

// Values out of range stop at the nearest limit and NaN becomes 0. Flooring -0.2 gives -1, where a
// plain cast would give 0.
TEST(NumericRules, ConversionsSaturateInsteadOfOverflowing) {
  EXPECT_EQ(RoundHalfEvenToInt(1e30), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(RoundHalfEvenToInt(-1e30), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(RoundHalfEvenToInt(std::numeric_limits<double>::quiet_NaN()), 0);
  EXPECT_EQ(FloorToInt(-0.2), -1);
  EXPECT_EQ(FloorToInt(std::numeric_limits<double>::infinity()), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(RoundHalfEvenToInt16(40000.0), 32767);
  EXPECT_EQ(RoundHalfEvenToInt16(-40000.0), -32768);
}

}  // namespace
}  // namespace umbrane
