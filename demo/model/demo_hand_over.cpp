/*
 * Copies the demo's plan footprints, roof table and heights into the main building table, cut to
 * what that table can hold, and separately sets the main plan view's zoom to match the demo's plan
 * map.
 */
#include "demo/model/demo_hand_over.h"

#include <algorithm>

namespace umbrane {

void PassDemoDataToMain(const DemoLineModel& model, BuildingTable& main) {
  if (model.pEachTopAreaNumber <= 0) return;
  // A negative count becomes 0 and a too large one the table's size; the clamped value is also the
  // count stored.
  const int points = std::clamp<int>(model.pTopAreaPointTotalNumber, 0, BuildingTable::kVertexSlots);
  main.gTopAreaPointTotalNumber = static_cast<std::int16_t>(points);
  for (int i = 0; i < points; ++i) {
    main.gGoogleBillTopAreaX.Set(i, model.pFlatTopAreaX[i]);
    main.gGoogleBillTopAreaY.Set(i, model.pFlatTopAreaY[i]);
  }
  // No lower bound is needed, since the return above has dealt with zero and negative counts.
  const int roofs = std::min<int>(model.pEachTopAreaNumber, BuildingTable::kBuildings);
  main.gEachTopAreaNumber = static_cast<std::int16_t>(roofs);
  for (int k = 0; k < roofs; ++k) {
    main.gEachTopAreaStartNum.Set(k, model.pEachTopAreaStartNum[k]);
    main.gEachTopAreaPointNum.Set(k, model.pEachTopAreaPointNum[k]);
    main.gFlatTopHeight.Set(k, model.pFlatTopHeight[k]);
  }
}

void SetDemoHandOverZoom(FlatZoomState& flat, const ZoomTable& mainTable, PlanViewState& mainView) {
  flat.gFlatScaleNum = kDemoHandOverFlatStep;
  const MainZoomAfterHandOver zoom = HandOverZoomStep(kDemoHandOverFlatStep, mainTable);
  mainView.gScaleFacterNum = static_cast<std::int16_t>(zoom.step);
  mainView.gDisplayScaleRate = zoom.scale;
}

}  // namespace umbrane
