#pragma once
// What the demo window's hand-over writes into the main window's tables, for tests and
// tools that start the main window's demo sequence without playing the demo window: a
// sample line-data set's plan outlines, unrotated, with their roof table and heights, and
// the zoom step 24 (4 pixels per metre).

#include <optional>

#include "core/site_model.h"
#include "datafiles/line_data_file.h"
#include "samples/sample_line_data.h"

namespace umbrane::testing {

// False when the set does not exist or does not read.
inline bool WriteSampleBuildingsAsHandedOver(SiteModel& model, int set) {
  const SampleLineDataSet* data = FindSampleLineDataSet(set);
  const std::optional<LineDataRead> read = ReadSampleLineData(set);
  if (data == nullptr || !read.has_value()) return false;
  BuildingTable& table = model.buildings;
  for (std::size_t slot = 0; slot < data->planPoints.size(); ++slot) {
    table.gGoogleBillTopAreaX.Set(static_cast<long long>(slot), data->planPoints[slot].x);
    table.gGoogleBillTopAreaY.Set(static_cast<long long>(slot), data->planPoints[slot].y);
  }
  table.gTopAreaPointTotalNumber = static_cast<std::int16_t>(data->planPoints.size());
  for (std::size_t k = 0; k < read->roofs.size(); ++k) {
    if (!read->roofs[k].has_value()) return false;
    const LineDataRead::Roof& roof = *read->roofs[k];
    const auto index = static_cast<long long>(k);
    table.gEachTopAreaStartNum.Set(index, roof.start.value_or(0));
    table.gEachTopAreaPointNum.Set(index, roof.points.value_or(0));
    table.gFlatTopHeight.Set(index, roof.height.value_or(0.0f));
  }
  table.gEachTopAreaNumber = static_cast<std::int16_t>(read->roofs.size());
  model.view.gScaleFacterNum = 24;
  model.view.gDisplayScaleRate = model.zoom.gDisplayScaleTable.Get(24);
  return true;
}

}  // namespace umbrane::testing
