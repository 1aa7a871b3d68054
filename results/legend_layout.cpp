/*
 * Builds each legend as a flat list of texts and colour boxes, working down the column with
 * falling y, and then shrinks texts that would cross the view's right edge. The two layouts share
 * the site rows and differ in where the block starts and in the colour key below it. Fitting is a
 * separate last pass over a finished list: it changes point sizes only, so the places given here
 * are final.
 */
#include "results/legend_layout.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace umbrane::results {

namespace {

constexpr double kLegendX = 365;
constexpr double kDateX = 400;
constexpr double kSampleLeft = 370;
constexpr double kSampleRight = 400;
constexpr double kSampleCaptionX = 410;
constexpr double kHeaderPointSize = 11;
constexpr double kKeyPointSize = 10;

LegendItem Text(double x, double y, double pointSize, std::string text) {
  LegendItem item;
  item.kind = LegendItem::Kind::Text;
  item.x = x;
  item.y = y;
  item.pointSize = pointSize;
  item.text = std::move(text);
  return item;
}

// A sample box whose top edge is at y and bottom edge at y - 18, with its caption beside it.
void AddSample(std::vector<LegendItem>& items, double top, std::uint32_t colour, std::string caption) {
  LegendItem sample;
  sample.kind = LegendItem::Kind::Sample;
  sample.box = {static_cast<float>(kSampleLeft), static_cast<float>(top),
                static_cast<float>(kSampleRight), static_cast<float>(top - 18)};
  sample.colour = colour;
  items.push_back(sample);
  items.push_back(Text(kSampleCaptionX, top, kKeyPointSize, std::move(caption)));
}

// The site, date and mask rows common to both legends; topY is the latitude row.
void AddSiteRows(std::vector<LegendItem>& items, const LegendHeader& header, double topY,
                 std::string timeRow) {
  // Offsets run down from topY, so the last row sits 120 below it: a topY of 280 puts the mask at
  // 160, just above the one-time key's first line at 140, and 320 puts it at 200, above the mean
  // key's at 180. A row added here has to keep clear of those fixed places.
  items.push_back(Text(kLegendX, topY, kHeaderPointSize, "緯度：" + header.latitude + "°"));
  items.push_back(Text(kLegendX, topY - 20, kHeaderPointSize, "経度：" + header.longitude + "°"));
  items.push_back(Text(kLegendX, topY - 40, kHeaderPointSize, "年月日："));
  items.push_back(Text(kDateX, topY - 60, kHeaderPointSize, header.date));
  items.push_back(Text(kLegendX, topY - 80, kHeaderPointSize, std::move(timeRow)));
  // The row below the time stays empty.
  items.push_back(Text(kLegendX, topY - 120, kHeaderPointSize, "仰角ﾏｽｸ：" + header.mask + "度"));
}

}  // namespace

std::vector<LegendItem> OneTimeLegendLayout(const LegendHeader& header) {
  std::vector<LegendItem> items;
  AddSiteRows(items, header, 280, "時間：" + header.startTime);
  items.push_back(Text(kLegendX, 140, kKeyPointSize, "日照エリアを"));
  items.push_back(Text(kLegendX, 120, kKeyPointSize, "下の色で区別"));
  AddSample(items, 100, kOneTimeSunlitSample, "日照エリア");
  AddSample(items, 75, kOneTimeShadeSample, "日陰エリア");
  return items;
}

std::vector<LegendItem> MeanLegendLayout(const LegendHeader& header, const BandKey& bands) {
  std::vector<LegendItem> items;
  AddSiteRows(items, header, 320, "時間：" + header.startTime + "～" + header.endTime);
  items.push_back(Text(kLegendX, 180, kKeyPointSize, "日照できる確率を"));
  items.push_back(Text(kLegendX, 160, kKeyPointSize, "下の色で表示"));
  for (int band = 0; band < kBandCount; ++band) {
    // The step of 20 leaves a gap of 2 between boxes 18 high: band 0 fills 140 down to 122 and
    // band 1 starts at 120.
    AddSample(items, 140 - 20 * band, bands.colours[band], bands.labels[band]);
  }
  return items;
}

void FitLegendInside(std::vector<LegendItem>& items, double rightEdge, const LegendTextWidth& widthOf) {
  constexpr double kPointsPerPixel = 0.75;
  // The rows of each design size, gathered before any size changes.
  std::vector<std::pair<double, std::vector<LegendItem*>>> sizes;
  // The groups hold pointers into items, so the list must not grow or be reordered until the sizes
  // are written back. Comparing doubles exactly works because equal sizes come from the same
  // constant.
  for (LegendItem& item : items) {
    if (item.kind != LegendItem::Kind::Text) continue;
    auto size = std::find_if(sizes.begin(), sizes.end(), [&](const auto& s) { return s.first == item.pointSize; });
    if (size == sizes.end()) size = sizes.insert(sizes.end(), {item.pointSize, {}});
    size->second.push_back(&item);
  }
  for (auto& [designSize, rows] : sizes) {
    // rows is captured by name because a C++17 lambda cannot capture a structured binding through
    // the default capture.
    const auto fitsAt = [&, &rows = rows](double pointSize) {
      return std::all_of(rows.begin(), rows.end(), [&](const LegendItem* row) {
        return row->x + widthOf(row->text, pointSize) <= rightEdge - kLegendRightMargin;
      });
    };
    if (fitsAt(designSize)) continue;
    // Rounds to the nearest whole pixel, which may lie above the design size: 11 points is 14.67
    // pixels, so the search starts at 15 (11.25 points) and goes on to 14 (10.5 points). It stops
    // at the smallest size whether or not the rows fit there.
    int pixels = static_cast<int>(std::lrint(designSize / kPointsPerPixel));
    while (pixels > kLegendSmallestPixels && !fitsAt(pixels * kPointsPerPixel)) --pixels;
    for (LegendItem* row : rows) row->pointSize = pixels * kPointsPerPixel;
  }
}

}  // namespace umbrane::results
