/*
 * Checks the 41-step zoom table of the flat view and the functions that choose a step from it.
 * Flat steps 10 to 40 repeat steps 0 to 30 of the main view's table, and steps 0 to 9 are wider
 * views that the main table lacks. That offset of ten is what lets a flat step be handed over to
 * the main view without a change of scale. The other tests cover fitting a step to the stored
 * buildings and moving by single clicks, both of which stay within the table.
 */
#include "obliqueedit/geometry/flat_zoom_table.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "core/startup_tables.h"
#include "core/testing/building_table_builder.h"

namespace umbrane {
namespace {

using testing::AppendBuilding;

ZoomTable FlatTable() {
  ZoomTable table;
  InitFlatScaleTable(table);
  return table;
}

// Has the same type as the flat table but is filled by another function; only its steps 0 to 30
// are read here.
ZoomTable MainTable() {
  ZoomTable table;
  InitDisplayScaleTable(table);
  return table;
}

TEST(FlatZoomTable, StepsTenToFortyAreTheMainStepsZeroToThirtyBitForBit) {
  const ZoomTable flat = FlatTable();
  const ZoomTable main = MainTable();
  for (int step = 10; step <= 40; ++step) {
    // Compares bit patterns, so values that merely print alike do not pass. Flat step 10 and main
    // step 0 both hold 0.06, flat step 40 and main step 30 both hold 12.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(flat.gDisplayScaleTable[step]),
              std::bit_cast<std::uint32_t>(main.gDisplayScaleTable[step - 10]))
        << step;
    EXPECT_EQ(std::bit_cast<std::uint32_t>(flat.gPlanScaleBarLength[step]),
              std::bit_cast<std::uint32_t>(main.gPlanScaleBarLength[step - 10]))
        << step;
    EXPECT_EQ(flat.gPlanScaleBarLabel[step], main.gPlanScaleBarLabel[step - 10]) << step;
  }
}

// Every step as the table is written: scale factors as decimals (stored as their nearest
// floats), scale-bar lengths and captions.
TEST(FlatZoomTable, AllFortyOneStepsHoldTheirWrittenValues) {
  struct Written {
    float pixelsPerMetre;
    float barMetres;
    const char* caption;
  };
  static constexpr Written kSteps[] = {
      {0.01f, 20000, "20Km"}, {0.012f, 20000, "20Km"}, {0.015f, 10000, "10Km"}, {0.017f, 10000, "10Km"},
      {0.02f, 10000, "10Km"}, {0.025f, 10000, "10Km"}, {0.03f, 5000, "5Km"},    {0.035f, 5000, "5Km"},
      {0.04f, 5000, "5Km"},   {0.05f, 2000, "2Km"},    {0.06f, 2000, "2Km"},    {0.07f, 2000, "2Km"},
      {0.08f, 2000, "2Km"},   {0.1f, 2000, "2Km"},     {0.12f, 2000, "2Km"},    {0.15f, 1000, "1Km"},
      {0.17f, 1000, "1Km"},   {0.2f, 1000, "1Km"},     {0.25f, 1000, "1Km"},    {0.3f, 500, "500m"},
      {0.35f, 500, "500m"},   {0.4f, 500, "500m"},     {0.5f, 200, "200m"},     {0.6f, 200, "200m"},
      {0.7f, 200, "200m"},    {0.8f, 200, "200m"},     {1.0f, 200, "200m"},     {1.2f, 200, "200m"},
      {1.5f, 100, "100m"},    {1.7f, 100, "100m"},     {2.0f, 100, "100m"},     {2.5f, 100, "100m"},
      {3.0f, 50, "50m"},      {3.5f, 50, "50m"},       {4.0f, 50, "50m"},       {5.0f, 20, "20m"},
      {6.0f, 20, "20m"},      {7.0f, 20, "20m"},       {8.0f, 20, "20m"},       {10.0f, 20, "20m"},
      {12.0f, 20, "20m"},
  };
  // Stops the build when the rows and the table differ in number, which also keeps the loop below
  // within the array.
  static_assert(sizeof(kSteps) / sizeof(kSteps[0]) == ZoomTable::kSteps);
  const ZoomTable flat = FlatTable();
  for (int step = 0; step < ZoomTable::kSteps; ++step) {
    const Written& written = kSteps[step];
    EXPECT_EQ(std::bit_cast<std::uint32_t>(flat.gDisplayScaleTable[step]),
              std::bit_cast<std::uint32_t>(written.pixelsPerMetre))
        << "step " << step << ": " << flat.gDisplayScaleTable[step] << " for " << written.pixelsPerMetre;
    EXPECT_EQ(flat.gPlanScaleBarLength[step], written.barMetres) << "step " << step;
    EXPECT_EQ(flat.gPlanScaleBarLabel[step], written.caption) << "step " << step;
  }
}

struct StepCase {
  int step;
  float pixelsPerMetre;
  float barMetres;
  const char* caption;
  // The product of the bar's metres and the scale: at step 0, 20000 * 0.01 = 200.
  float barUnits;  // bar length in view units
};

TEST(FlatZoomTable, StepsHoldTheirScaleBarAndCaption) {
  const ZoomTable flat = FlatTable();
  const StepCase cases[] = {
      {0, 0.01f, 20000.0f, "20Km", 200.0f},  {1, 0.012f, 20000.0f, "20Km", 240.0f},
      {5, 0.025f, 10000.0f, "10Km", 250.0f}, {8, 0.04f, 5000.0f, "5Km", 200.0f},
      {9, 0.05f, 2000.0f, "2Km", 100.0f},    {10, 0.06f, 2000.0f, "2Km", 120.0f},
      {26, 1.0f, 200.0f, "200m", 200.0f},    {34, 4.0f, 50.0f, "50m", 200.0f},
      {40, 12.0f, 20.0f, "20m", 240.0f},
  };
  for (const StepCase& c : cases) {
    EXPECT_EQ(flat.gDisplayScaleTable[c.step], c.pixelsPerMetre) << c.step;
    EXPECT_EQ(flat.gPlanScaleBarLength[c.step], c.barMetres) << c.step;
    EXPECT_EQ(flat.gPlanScaleBarLabel[c.step], c.caption) << c.step;
    // Allows for rounding of the product, since factors such as 0.012 have no exact float.
    EXPECT_FLOAT_EQ(flat.gPlanScaleBarLength[c.step] * flat.gDisplayScaleTable[c.step], c.barUnits) << c.step;
  }
}

struct FitCase {
  const char* what;
  testing::Outline footprint;  // plan metres
  int step;
};

TEST(FlatZoomTable, FitTakesTheHighestStepWhoseThreeBarsExceedTheXExtent) {
  const ZoomTable flat = FlatTable();
  // At step 40 three bars make 3 * 20 = 60 m. A width of 50 m fits, but exactly 60 m does not, as
  // the bars must be longer than the extent; steps 39 to 35 have the same 20 m bar, so the result
  // is 34 with 150 m. For 70000 m even the 60000 m of step 0 are too short, and step 0 is the
  // fallback.
  const FitCase cases[] = {
      {"50 m wide", {{-20, 0}, {30, 0}, {30, 5}, {-20, 0}}, 40},
      {"exactly 60 m wide", {{0, 0}, {60, 0}, {60, 5}, {0, 0}}, 34},
      {"just under 60 m wide", {{0, 0}, {59.99f, 0}, {59.99f, 5}, {0, 0}}, 40},
      {"70000 m wide", {{-35000, 0}, {35000, 0}, {0, 5}, {-35000, 0}}, 0},
      {"tall and narrow: y is not looked at", {{0, -5000}, {10, -5000}, {10, 5000}, {0, -5000}}, 40},
      {"a single point", {{12, 34}}, 40},
  };
  for (const FitCase& c : cases) {
    // A new table for each case, because the fit covers whatever buildings are stored.
    BuildingTable buildings;
    AppendBuilding(buildings, c.footprint, 10.0f, VertexPair::Flat);
    EXPECT_EQ(AutoFitFlatScale(flat, buildings), c.step) << c.what;
  }
}

TEST(FlatZoomTable, FitLooksAtStoredSlotsOnlyAndGivesStepZeroWithoutAny) {
  const ZoomTable flat = FlatTable();
  BuildingTable buildings;
  EXPECT_EQ(AutoFitFlatScale(flat, buildings), 0);
  AppendBuilding(buildings, {{0, 0}, {50, 0}, {50, 5}, {0, 0}}, 10.0f, VertexPair::Flat);
  // The outline fills slots 0 to 3. If slot 4 counted, the extent would be 90000 m and the step 0
  // instead of 40.
  buildings.gFlatTopAreaX.Set(4, 90000.0f);  // beyond the point total: left over, not counted
  EXPECT_EQ(AutoFitFlatScale(flat, buildings), 40);
}

TEST(FlatZoomTable, ZoomClicksStayWithinTheTable) {
  // Step, direction (1 is in, 0 is out) and the step expected. A click at either end leaves the
  // step where it is.
  const int cases[][3] = {{40, 1, 40}, {39, 1, 40}, {0, 0, 0}, {1, 0, 0}, {20, 1, 21}, {20, 0, 19}};
  for (const auto& c : cases) {
    EXPECT_EQ(StepFlatZoom(c[0], c[1] == 1), c[2]) << c[0] << (c[1] ? " in" : " out");
  }
}

TEST(FlatZoomTable, HandOverKeepsTheScaleAndGivesTheWidestMainStepBelowTen) {
  const ZoomTable flat = FlatTable();
  const ZoomTable main = MainTable();
  // Flat step and the main step expected: 14 becomes 4, while 9 and 0 both become 0.
  const int cases[][2] = {{14, 4}, {40, 30}, {10, 0}, {31, 21}, {9, 0}, {0, 0}};
  for (const auto& c : cases) {
    const MainZoomAfterHandOver zoom = HandOverZoomStep(c[0], main);
    EXPECT_EQ(zoom.step, c[1]) << c[0];
    EXPECT_EQ(zoom.scale, main.gDisplayScaleTable[c[1]]) << c[0];
    // Below step 10 the scale does change: flat step 9 has 0.05, but the main view starts at 0.06.
    if (c[0] >= 10) {
      EXPECT_EQ(zoom.scale, flat.gDisplayScaleTable[c[0]]) << c[0];
    }
  }
}

}  // namespace
}  // namespace umbrane
