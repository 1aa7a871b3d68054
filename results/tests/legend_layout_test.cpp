/*
 * Checks where the two legends put their text rows and colour samples, and how the text shrinks to
 * fit a narrow view. A layout function returns one list mixing both kinds of item; the helpers
 * pick out the texts in list order, so order is tested as well as place. Fitting then works in
 * place on such a list, with the text measure passed in, which lets a simple made-up face replace
 * real fonts.
 */
#include "results/legend_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace umbrane::results {
namespace {

struct ExpectedText {
  double x, y, size;
  std::string text;
};

std::vector<ExpectedText> TextsOf(const std::vector<LegendItem>& items) {
  std::vector<ExpectedText> texts;
  for (const LegendItem& item : items) {
    if (item.kind == LegendItem::Kind::Text) texts.push_back({item.x, item.y, item.pointSize, item.text});
  }
  return texts;
}

void ExpectTexts(const std::vector<LegendItem>& items, const std::vector<ExpectedText>& expected) {
  const std::vector<ExpectedText> actual = TextsOf(items);
  // Stops before the loop can index past a shorter list. It leaves this helper only; the calling
  // test carries on.
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t k = 0; k < expected.size(); ++k) {
    SCOPED_TRACE(expected[k].text);
    EXPECT_EQ(actual[k].text, expected[k].text);
    EXPECT_EQ(actual[k].x, expected[k].x);
    EXPECT_EQ(actual[k].y, expected[k].y);
    EXPECT_EQ(actual[k].size, expected[k].size);
  }
}

LegendHeader Header() {
  // The last two strings are the start and end times. They differ, so a swap would show, and the
  // one-time legend prints just the first.
  return {"35.7", "139.5", "2024/06/21", "10", "10:00", "04:35"};
}

TEST(OneTimeLegend, RowsAndSamples) {
  const std::vector<LegendItem> items = OneTimeLegendLayout(Header());
  ExpectTexts(items, {{365, 280, 11, "緯度：35.7°"},
                      {365, 260, 11, "経度：139.5°"},
                      {365, 240, 11, "年月日："},
                      {400, 220, 11, "2024/06/21"},
                      {365, 200, 11, "時間：10:00"},
                      {365, 160, 11, "仰角ﾏｽｸ：10度"},
                      {365, 140, 10, "日照エリアを"},
                      {365, 120, 10, "下の色で区別"},
                      {410, 100, 10, "日照エリア"},
                      {410, 75, 10, "日陰エリア"}});
  std::vector<LegendItem> samples;
  for (const LegendItem& item : items) {
    if (item.kind == LegendItem::Kind::Sample) samples.push_back(item);
  }
  // The indexed checks below need both samples to exist.
  ASSERT_EQ(samples.size(), 2u);
  EXPECT_EQ(samples[0].colour, 0x00FFFFu);
  EXPECT_EQ(samples[0].box.x1, 370);
  // A sample's top is level with its caption's y and its box is 18 units high: 100 down to 82.
  EXPECT_EQ(samples[0].box.y1, 100);
  EXPECT_EQ(samples[0].box.x2, 400);
  EXPECT_EQ(samples[0].box.y2, 82);
  EXPECT_EQ(samples[1].colour, 0xEE0000u);
  EXPECT_EQ(samples[1].box.y1, 75);
  EXPECT_EQ(samples[1].box.y2, 57);
}

TEST(MeanLegend, HeaderRowsAndElevenBands) {
  BandKey bands;
  for (int b = 0; b < kBandCount; ++b) {
    // Each band gets its own colour and label, so bands listed out of order would fail.
    bands.colours[b] = 0x100 + b;
    bands.labels[b] = "band" + std::to_string(b);
  }
  const std::vector<LegendItem> items = MeanLegendLayout(Header(), bands);
  std::vector<ExpectedText> expected = {{365, 320, 11, "緯度：35.7°"},
                                        {365, 300, 11, "経度：139.5°"},
                                        {365, 280, 11, "年月日："},
                                        {400, 260, 11, "2024/06/21"},
                                        {365, 240, 11, "時間：10:00～04:35"},
                                        {365, 200, 11, "仰角ﾏｽｸ：10度"},
                                        {365, 180, 10, "日照できる確率を"},
                                        {365, 160, 10, "下の色で表示"}};
  // Captions go down 20 units a band: band 3 is at 140 - 60 = 80.
  for (int b = 0; b < kBandCount; ++b) expected.push_back({410, 140.0 - 20 * b, 10, bands.labels[b]});
  ExpectTexts(items, expected);

  // Counts samples only, which ties the n-th sample in the list to band n.
  int band = 0;
  for (const LegendItem& item : items) {
    if (item.kind != LegendItem::Kind::Sample) continue;
    SCOPED_TRACE(band);
    EXPECT_EQ(item.colour, bands.colours[band]);
    EXPECT_EQ(item.box.y1, 140 - 20 * band);
    EXPECT_EQ(item.box.y2, 122 - 20 * band);
    ++band;
  }
  EXPECT_EQ(band, kBandCount);  // the last band (-60) is listed though no cell takes it
}

// A face where every character is 10 units wide at 10 points, in proportion to the size.
double TenPerCharacterAtTenPoints(const std::string& text, double pointSize) {
  std::size_t characters = 0;
  // Counts UTF-8 characters, not bytes: continuation bytes have the top bits 10 and are skipped,
  // so a three-byte kanji counts once.
  for (unsigned char byte : text) characters += (byte & 0xC0) != 0x80 ? 1 : 0;
  return static_cast<double>(characters) * pointSize;
}

TEST(FitLegendInside, ShrinksTheRowsOfASizeTogetherUntilAllEndInsideTheView) {
  BandKey bands;
  for (int b = 0; b < kBandCount; ++b) bands.labels[b] = "100%≧R ＞90%";  // 11 characters
  // With the edge at 492, the time row ends at 365 + 14 * 9 = 491. The captions would end at 410 +
  // 11 * 7.5 = 492.5 at 10 px, just outside, but at 484.25 at 6.75 points. With the edge at 600
  // the longest rows end at 519 and 520, so nothing shrinks. At 300 the rows already start beyond
  // the edge, so the lower limit decides.
  const struct {
    const char* what;
    double rightEdge;
    double headerSize;  // the 11-point rows
    double keySize;     // the 10-point rows
  } cases[] = {
      // The time row (14 characters from 365) fits inside 491 at 12 px (9 points); the band
      // captions (11 characters from 410) need the smallest size, 9 px.
      {"overflowing", 492, 9, 6.75},
      {"fitting", 600, 11, 10},
      // No smaller than 9 px, even where that still overflows.
      {"far too narrow", 300, 6.75, 6.75},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Kept unchanged for comparison, since fitting alters the list it is given.
    const std::vector<LegendItem> placed = MeanLegendLayout(Header(), bands);
    std::vector<LegendItem> fitted = placed;
    FitLegendInside(fitted, c.rightEdge, TenPerCharacterAtTenPoints);
    ASSERT_EQ(fitted.size(), placed.size());
    for (std::size_t k = 0; k < placed.size(); ++k) {
      // Places, rows, colours and order stay; only the text sizes change, per design size.
      EXPECT_EQ(fitted[k].text, placed[k].text);
      EXPECT_EQ(fitted[k].x, placed[k].x);
      EXPECT_EQ(fitted[k].y, placed[k].y);
      EXPECT_EQ(fitted[k].colour, placed[k].colour);
      EXPECT_EQ(fitted[k].box.x1, placed[k].box.x1);
      EXPECT_EQ(fitted[k].box.x2, placed[k].box.x2);
      if (placed[k].kind != LegendItem::Kind::Text) continue;
      // The expected size follows the row's design size, not its own length: short 10-point rows
      // shrink along with the long captions.
      EXPECT_EQ(fitted[k].pointSize, placed[k].pointSize == 11 ? c.headerSize : c.keySize) << placed[k].text;
    }
  }
}

}  // namespace
}  // namespace umbrane::results
