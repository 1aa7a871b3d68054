#include "lineeditor/altitude_box_rule.h"

#include <gtest/gtest.h>

namespace umbrane {
namespace {

struct AltitudeCase {
  const char* text;
  AltitudeUnit unit;
  std::int16_t focus;
  bool refused;
  const char* partner;  // nullptr: the partner does not follow
};

TEST(AltitudeBoxRule, RangeAndMirroringFollowTheFocusedKindOnly) {
  constexpr auto m = AltitudeUnit::kMetres;
  constexpr auto ft = AltitudeUnit::kFeet;
  const AltitudeCase cases[] = {
      {"589", m, 1, false, "1932"},   // the sample photograph's flat altitude
      {"440", ft, 2, false, "134"},
      {"1500", m, 1, false, "4921"},  // both ends of a range are accepted
      {"5000", ft, 2, false, "1524"},
      {"0", m, 1, false, "0"},
      {"", ft, 2, false, "0"},        // an emptied box reads 0
      {"abc", m, 1, false, "0"},
      {"12.5m", m, 1, false, "41"},
      {"1501", m, 1, true, nullptr},
      {"5001", ft, 2, true, nullptr},
      {"-1", m, 1, true, nullptr},
      {"-1", ft, 0, true, nullptr},   // refused whatever the focus
      {"589", m, 0, false, nullptr},  // set by code before any box had the focus
      {"589", m, 2, false, nullptr},  // the partner set by the rule does not mirror back
      {"1932", ft, 1, false, nullptr},
  };
  for (const AltitudeCase& c : cases) {
    const AltitudeBoxOutcome outcome = CheckAltitudeBox(c.text, c.unit, c.focus);
    EXPECT_EQ(outcome.refused, c.refused) << c.text;
    if (c.partner == nullptr) {
      EXPECT_FALSE(outcome.partnerText) << c.text;
    } else {
      EXPECT_EQ(outcome.partnerText.value_or("(none)"), c.partner) << c.text;
    }
  }
}

}  // namespace
}  // namespace umbrane
