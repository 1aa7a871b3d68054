/*
 * Runs a table of texts through the height parser and names the failing text in the report.
 */
#include "buildings/building_height.h"

#include <gtest/gtest.h>

namespace umbrane {
namespace {

TEST(HeightFromText, LeadingNumberOrZeroAndNothingBeyondTheFloatRange) {
  // 1e39 still fits a double but exceeds the float maximum of about 3.4e38, so it yields nullopt.
  const std::pair<const char*, std::optional<float>> cases[] = {
      {"31", 31.0f},     {"12.5m", 12.5f},  {" 26.4 ", 26.4f}, {"", 0.0f},   {"abc", 0.0f},
      {"inf", 0.0f},     {"-3", -3.0f},     {"0", 0.0f},       {".5", 0.5f},
      {"1e39", std::nullopt}, {"-1e39", std::nullopt}, {"1e999", std::nullopt},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(HeightFromText(text), expected) << text;
}

}  // namespace
}  // namespace umbrane
