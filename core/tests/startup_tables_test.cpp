/*
 * Checks the lookup tables that are filled once by their Init functions: zoom scales with their
 * scale bars, the band legend and the building colours. Each test fills a fresh table and compares
 * entries with literal values. The legend test also goes through BandOfMeanValue, so the band
 * numbering and the legend order must change together.
 */
#include "core/startup_tables.h"

#include <gtest/gtest.h>

namespace umbrane {
namespace {

TEST(StartupTables, ZoomTableSteps) {
  ZoomTable zoom;
  InitDisplayScaleTable(zoom);
  struct Case {
    int step;
    float pixelsPerMetre;
    float barMetres;
    const char* caption;
  };
  // Most rows sit on either side of a change of bar length. Scale times length stays between 100
  // and 250 pixels in these rows: step 4 gives 0.12 * 2000 = 240, and step 5 drops to 1000 m for
  // 150.
  const Case cases[] = {
      {0, 0.06f, 2000.0f, "2Km"}, {4, 0.12f, 2000.0f, "2Km"},  {5, 0.15f, 1000.0f, "1Km"},
      {8, 0.25f, 1000.0f, "1Km"}, {9, 0.3f, 500.0f, "500m"},   {11, 0.4f, 500.0f, "500m"},
      {12, 0.5f, 200.0f, "200m"}, {17, 1.2f, 200.0f, "200m"},  {18, 1.5f, 100.0f, "100m"},
      {20, 2.0f, 100.0f, "100m"}, {21, 2.5f, 100.0f, "100m"},  {22, 3.0f, 50.0f, "50m"},
      {24, 4.0f, 50.0f, "50m"},   {25, 5.0f, 20.0f, "20m"},    {30, 12.0f, 20.0f, "20m"},
      {31, 15.0f, 10.0f, "10m"},  {34, 25.0f, 10.0f, "10m"},   {35, 30.0f, 5.0f, "5m"},
      {37, 40.0f, 5.0f, "5m"},    {38, 50.0f, 2.0f, "2m"},     {40, 70.0f, 2.0f, "2m"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(zoom.gDisplayScaleTable[c.step], c.pixelsPerMetre) << "step " << c.step;
    EXPECT_EQ(zoom.gPlanScaleBarLength[c.step], c.barMetres) << "step " << c.step;
    EXPECT_EQ(zoom.gPlanScaleBarLabel[c.step], c.caption) << "step " << c.step;
  }
  // Scales grow step by step: a missing or doubled entry would break the order.
  for (int step = 1; step <= 40; ++step) {
    EXPECT_LT(zoom.gDisplayScaleTable[step - 1], zoom.gDisplayScaleTable[step]) << "step " << step;
  }
  // Stored as the nearest float of the decimal value, not a float of a wider computation.
  EXPECT_EQ(zoom.gDisplayScaleTable[1], static_cast<float>(0.07));
}

TEST(StartupTables, BandLegend) {
  BandLegend bands;
  InitBandLegend(bands);
  const std::int32_t colors[] = {0xA0FFFF, 0xFFFF,   0xEEE8,   0x80DDCC, 0xE0C0B0, 0xFFA0A0,
                                 0xFF8080, 0xFF6060, 0xFF0000, 0xC00000, 0x800000};
  for (int band = 0; band <= 10; ++band) EXPECT_EQ(bands.gBandColor[band], colors[band]) << band;
  // The upper limit belongs to the band and the lower one does not, so exactly 90% falls in band
  // 1. Band 10 is left with 0% alone.
  EXPECT_EQ(bands.gBandLabel[0], "100%\u2267R \uFF1E90%");
  EXPECT_EQ(bands.gBandLabel[1], "90%\u2267R \uFF1E80%");
  EXPECT_EQ(bands.gBandLabel[9], "10%\u2267R \uFF1E0%");
  EXPECT_EQ(bands.gBandLabel[10], "0%");
  // Only bands 0 to 10 are filled; the next index reads as an empty label and colour 0.
  EXPECT_EQ(bands.gBandLabel[11], "");
  EXPECT_EQ(bands.gBandColor[11], 0);
  // A daily-mean value of 10 paints band 0, a value of 1 band 9.
  EXPECT_EQ(bands.gBandColor[BandOfMeanValue(10)], 0xA0FFFF);
  EXPECT_EQ(bands.gBandColor[BandOfMeanValue(1)], 0xC00000);
}

TEST(StartupTables, BuildingColors) {
  BuildingColorTable colors;
  // Entries 0, 11 and 20 are spot checks; a change to another entry would not be noticed here.
  InitBillColorTable(colors);
  EXPECT_EQ(colors.gBillColorTable[0], 0xFF00FF);
  EXPECT_EQ(colors.gBillColorTable[11], 0x00FFFF);
  EXPECT_EQ(colors.gBillColorTable[20], 0x0000C0);
}

}  // namespace
}  // namespace umbrane
