/*
 * Carries a parsed project's buildings into a live table: one pass over the buildings, one over
 * their shared vertex slots, then the two counts that say how much of each is in use.
 */
#include "datafiles/project_data.h"

namespace umbrane {

void CopyProjectBuildings(const BuildingTable& from, BuildingTable& to) {
  for (int k = 0; k < from.gEachTopAreaNumber; ++k) {
    to.gEachTopAreaStartNum.Set(k, from.gEachTopAreaStartNum[k]);
    to.gEachTopAreaPointNum.Set(k, from.gEachTopAreaPointNum[k]);
    to.gFlatTopHeight.Set(k, from.gFlatTopHeight[k]);
  }
  for (int i = 0; i < from.gTopAreaPointTotalNumber; ++i) {
    to.gGoogleBillTopAreaX.Set(i, from.gGoogleBillTopAreaX[i]);
    to.gGoogleBillTopAreaY.Set(i, from.gGoogleBillTopAreaY[i]);
  }
  to.gEachTopAreaNumber = from.gEachTopAreaNumber;
  to.gTopAreaPointTotalNumber = from.gTopAreaPointTotalNumber;
}

}  // namespace umbrane
