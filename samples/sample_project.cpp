/*
 * Builds a ready-made project by copying two constant tables into the building table of a fresh
 * ProjectData. One table describes the buildings, the other holds their corners end to end in one
 * shared run of slots. A building finds its corners only through its first slot and point count,
 * so the two tables must be edited together.
 */
#include "samples/sample_project.h"

#include <cstdint>

namespace umbrane {
namespace {

struct SampleBuilding {
  std::int16_t firstSlot;
  // Counts the closing copy too: 7 stored points make a six-cornered outline.
  std::int16_t storedPoints;
  float height;
};

// Each first slot is the previous one plus its point count: 12 + 6 = 18. The last, 30 + 7 = 37,
// equals the number of rows in kVertices.
constexpr SampleBuilding kBuildings[] = {
    {0, 7, 26.4f}, {7, 5, 27.3f}, {12, 6, 23.3f}, {18, 7, 27.2f}, {25, 5, 26.9f}, {30, 7, 27.0f},
};

// Plan metres, x east and y north; every outline ends on its closing copy.
constexpr float kVertices[][2] = {
    {15.6f, -18.9f},  {14.6f, -29.7f},  {34.3f, -31.4f},  {34.7f, -26.8f},  {37.4f, -26.6f},
    {38.0f, -21.0f},  {15.6f, -18.9f},  {16.5f, -7.1f},   {15.8f, -18.1f},  {36.5f, -20.1f},
    {37.7f, -8.5f},   {16.5f, -7.1f},   {12.7f, 28.2f},   {18.2f, 20.7f},   {35.3f, 19.9f},
    {39.9f, 55.0f},   {15.6f, 57.3f},   {12.7f, 28.2f},   {-31.6f, 43.3f},  {-31.8f, 39.6f},
    {-27.1f, 39.3f},  {-28.4f, 23.4f},  {-22.1f, 23.1f},  {-21.2f, 43.3f},  {-31.6f, 43.3f},
    {-38.9f, 38.0f},  {-39.6f, 24.0f},  {-29.6f, 23.4f},  {-28.8f, 37.3f},  {-38.9f, 38.0f},
    {-45.1f, -22.2f}, {-26.7f, -23.5f}, {-25.7f, -11.3f}, {-15.6f, -12.1f}, {-17.5f, -36.9f},
    {-46.2f, -34.8f}, {-45.1f, -22.2f},
};

}  // namespace

ProjectData SampleProjectData() {
  ProjectData sample;
  sample.gScaleFacterNum = 24;
  sample.gDisplayScaleRate = 4.0f;
  sample.gOffsetX = 0.0;
  sample.gOffsetY = 0.0f;
  sample.gCurrentLatitude = 35.5f;
  sample.gCurrentLonditude = 139.5f;
  sample.gHeightOffset = 0.0f;
  sample.gElevationMask = 10.0f;
  sample.gThresholdGDOP = 0.0;

  BuildingTable& table = sample.buildings;
  int k = 0;
  for (const SampleBuilding& b : kBuildings) {
    table.gEachTopAreaStartNum.Set(k, b.firstSlot);
    table.gEachTopAreaPointNum.Set(k, b.storedPoints);
    table.gFlatTopHeight.Set(k, b.height);
    ++k;
  }
  int slot = 0;
  for (const auto& v : kVertices) {
    table.gGoogleBillTopAreaX.Set(slot, v[0]);
    table.gGoogleBillTopAreaY.Set(slot, v[1]);
    ++slot;
  }
  // Both counters have run past their last entry, so they now hold the totals, 6 and 37.
  table.gEachTopAreaNumber = static_cast<std::int16_t>(k);
  table.gTopAreaPointTotalNumber = static_cast<std::int16_t>(slot);
  return sample;
}

}  // namespace umbrane
