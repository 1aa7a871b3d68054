/*
 * Fills the fixed lookup tables for zoom steps, sunlight bands and building colours from
 * constants. The functions share nothing, so they may run in any order, but the positions matter:
 * other code finds an entry by its zoom step or band number, so inserting or reordering one
 * changes what existing numbers mean.
 */
#include "core/startup_tables.h"

#include <iterator>

namespace umbrane {
void InitDisplayScaleTable(ZoomTable& zoom) {
  // Each scale is written as a float literal, so it is the nearest 32-bit float of the
  // decimal value.
  static constexpr float kPixelsPerMetre[ZoomTable::kSteps] = {
      0.06f, 0.07f, 0.08f, 0.1f, 0.12f,              // 0..4
      0.15f, 0.17f, 0.2f,  0.25f,                    // 5..8
      0.3f,  0.35f, 0.4f,                            // 9..11
      0.5f,  0.6f,  0.7f,  0.8f, 1.0f,  1.2f,        // 12..17
      1.5f,  1.7f,  2.0f,  2.5f,                     // 18..21
      3.0f,  3.5f,  4.0f,                            // 22..24
      5.0f,  6.0f,  7.0f,  8.0f, 10.0f, 12.0f,       // 25..30
      15.0f, 17.0f, 20.0f, 25.0f,                    // 31..34
      30.0f, 35.0f, 40.0f,                           // 35..37
      50.0f, 60.0f, 70.0f,                           // 38..40
  };
  // Steps that share one scale bar.
  struct ScaleBarGroup {
    // Last zoom step of the group, inclusive; the group begins just after the previous one's last
    // step.
    int lastStep;
    float lengthMetres;
    const char* caption;
  };
  // Each length is drawn 100 to 250 pixels long at its group's scales: 2000 m at 0.06 is 120
  // pixels, and 1000 m at 0.25 is 250. Recheck this when changing a scale or a group.
  static constexpr ScaleBarGroup kBars[] = {
      {4, 2000.0f, "2Km"}, {8, 1000.0f, "1Km"}, {11, 500.0f, "500m"}, {17, 200.0f, "200m"},
      {21, 100.0f, "100m"}, {24, 50.0f, "50m"}, {30, 20.0f, "20m"},   {34, 10.0f, "10m"},
      {37, 5.0f, "5m"},     {40, 2.0f, "2m"},
  };
  // The step runs on across groups and is not reset, so the groups must stay in ascending order
  // and the last must end at step 40, or later steps stay unfilled.
  int step = 0;
  for (const ScaleBarGroup& bar : kBars) {
    for (; step <= bar.lastStep; ++step) {
      zoom.gDisplayScaleTable.Set(step, kPixelsPerMetre[step]);
      zoom.gPlanScaleBarLength.Set(step, bar.lengthMetres);
      zoom.gPlanScaleBarLabel.Set(step, bar.caption);
    }
  }
}

void InitBandLegend(BandLegend& bands) {
  struct Band {
    std::int32_t color;
    const char* label;
  };
  // The order matches BandOfMeanValue: a mean of 10 tenths maps to entry 0, the brightest band,
  // and a mean of 0 to entry 10, labelled "0%". Blue is the high byte, so 0xFFFF is yellow and
  // 0xFF0000 is blue.
  static constexpr Band kBands[] = {
      {0xA0FFFF, "100%≧R ＞90%"}, {0xFFFF, "90%≧R ＞80%"},   {0xEEE8, "80%≧R ＞70%"},
      {0x80DDCC, "70%≧R ＞60%"},  {0xE0C0B0, "60%≧R ＞50%"}, {0xFFA0A0, "50%≧R ＞40%"},
      {0xFF8080, "40%≧R ＞30%"},  {0xFF6060, "30%≧R ＞20%"}, {0xFF0000, "20%≧R ＞10%"},
      {0xC00000, "10%≧R ＞0%"},   {0x800000, "0%"},
  };
  for (int band = 0; band < static_cast<int>(std::size(kBands)); ++band) {
    bands.gBandColor.Set(band, kBands[band].color);
    bands.gBandLabel.Set(band, kBands[band].label);
  }
}

void InitBillColorTable(BuildingColorTable& colors) {
  // These 21 entries fill the table exactly, so a longer list needs a larger
  // BuildingColorTable::kColors.
  static constexpr std::int32_t kColors[] = {
      0xFF00FF, 0xFF0000, 0xC0C000, 0x00FF00, 0x00C0C0, 0x0080FF, 0x0000FF,
      0x800080, 0xFF8080, 0xFFFF80, 0x80FF80, 0x00FFFF, 0x80C0FF, 0x8080FF,
      0x800080, 0x800000, 0x808000, 0x008000, 0x008080, 0x004080, 0x0000C0,
  };
  for (int i = 0; i < static_cast<int>(std::size(kColors)); ++i) colors.gBillColorTable.Set(i, kColors[i]);
}

}  // namespace umbrane
