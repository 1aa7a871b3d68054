#pragma once
// The two result legends as a list of texts and colour samples at fixed plan-view places
// (pixels, y up, top-left corners of the texts). The texts come in already formatted, so
// the layout is checked without fonts or a canvas; legend_drawing.cpp paints the list.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "results/result_cells.h"

namespace umbrane::results {

struct LegendItem {
  enum class Kind { Text, Sample };
  Kind kind = Kind::Text;
  // Text: top-left corner, point size (always regular weight, black).
  double x = 0;
  double y = 0;
  double pointSize = 0;
  std::string text;
  // Sample: a filled box in one colour (0x00BBGGRR).
  CellBox box;
  std::uint32_t colour = 0;
};

// What a legend prints, already in text form: numbers in the general form, times as HH:MM,
// the date text as the run used it.
struct LegendHeader {
  std::string latitude;
  std::string longitude;
  std::string date;
  std::string mask;
  std::string startTime;
  std::string endTime;  // daily mean only
};

struct BandKey {
  std::array<std::uint32_t, kBandCount> colours{};
  std::array<std::string, kBandCount> labels{};
};

inline constexpr std::uint32_t kLegendTextColour = 0x000000;
inline constexpr std::uint32_t kOneTimeSunlitSample = 0x00FFFF;
inline constexpr std::uint32_t kOneTimeShadeSample = 0xEE0000;

std::vector<LegendItem> OneTimeLegendLayout(const LegendHeader& header);
std::vector<LegendItem> MeanLegendLayout(const LegendHeader& header, const BandKey& bands);

}  // namespace umbrane::results
