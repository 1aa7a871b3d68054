#pragma once
// The two result legends as a list of texts and colour samples at fixed plan-view places
// (pixels, y up, top-left corners of the texts). The texts come in already formatted, so
// the layout is checked without fonts or a canvas; legend_drawing.cpp paints the list.

#include <array>
#include <cstdint>
#include <functional>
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

// How wide a text is drawn at a point size, in the plan view's units.
using LegendTextWidth = std::function<double(const std::string& text, double pointSize)>;

// Room kept between a legend's widest row and the view's right edge, in pixels.
inline constexpr double kLegendRightMargin = 1;
// The smallest text a legend row is shrunk to, in pixels.
inline constexpr int kLegendSmallestPixels = 9;

// The places above were chosen for a narrower face than the Japanese one this machine
// has: the band captions and the time row would run past the view's right edge and be
// cut. The column cannot move left (the obstacle frame's edge stands right before it), so
// for each text size the legend uses, the rows of that size shrink together by whole
// pixels until every one of them ends inside the view. Places, samples, colours, rows
// and order stay; a size whose rows fit keeps its design size. widthOf measures at point
// sizes; a pixel is 3/4 point.
void FitLegendInside(std::vector<LegendItem>& items, double rightEdge, const LegendTextWidth& widthOf);

}  // namespace umbrane::results
