/*
 * Copies the roofs that pass one shared test from the editor's table into the main one, closing
 * the gaps left by those that fail it. The count and the copy both use that test, so when the
 * count is zero the copy returns false and leaves the main table untouched. Roofs keep their
 * order, but get new numbers and start slots.
 */
#include "lineeditor/hand_over_copy.h"

namespace umbrane {
namespace {

constexpr int kLeastStoredPoints = 4;

bool GoesOver(const BuildingTable& editor, int roof) {
  return BuildingSlotsAreValid(editor, roof) && editor.gEachTopAreaPointNum[roof] >= kLeastStoredPoints;
}

}  // namespace

int CountRoofsToHandOver(const BuildingTable& editor) {
  int count = 0;
  for (int roof = 0; roof < editor.gEachTopAreaNumber; ++roof) {
    if (GoesOver(editor, roof)) ++count;
  }
  return count;
}

bool CopyRoofsForHandOver(const BuildingTable& editor, BuildingTable& main) {
  if (CountRoofsToHandOver(editor) == 0) return false;
  int nextSlot = 0;
  int nextRoof = 0;
  for (int roof = 0; roof < editor.gEachTopAreaNumber; ++roof) {
    if (!GoesOver(editor, roof)) continue;
    const int start = editor.gEachTopAreaStartNum[roof];
    const int count = editor.gEachTopAreaPointNum[roof];
    // Roofs whose ranges overlap could need more slots than the table holds: the main
    // window then gets the roofs that fit.
    if (nextSlot + count > BuildingTable::kVertexSlots || nextRoof >= BuildingTable::kBuildings) break;
    // With valid roofs of 5, 3 and 4 points, the second is skipped and the third becomes roof 1 in
    // slots 5 to 8.
    for (int i = 0; i < count; ++i) {
      const int from = start + i;
      const int to = nextSlot + i;
      main.gTopAreaX.Set(to, editor.gTopAreaX[from]);
      main.gTopAreaY.Set(to, editor.gTopAreaY[from]);
      main.gFlatTopAreaX.Set(to, editor.gFlatTopAreaX[from]);
      main.gFlatTopAreaY.Set(to, editor.gFlatTopAreaY[from]);
      main.gGoogleBillTopAreaX.Set(to, editor.gGoogleBillTopAreaX[from]);
      main.gGoogleBillTopAreaY.Set(to, editor.gGoogleBillTopAreaY[from]);
    }
    main.gEachTopAreaStartNum.Set(nextRoof, static_cast<std::int16_t>(nextSlot));
    main.gEachTopAreaPointNum.Set(nextRoof, static_cast<std::int16_t>(count));
    main.gEachClosedTopAreaSTS.Set(nextRoof, editor.gEachClosedTopAreaSTS[roof]);
    main.gFlatTopHeight.Set(nextRoof, editor.gFlatTopHeight[roof]);
    nextSlot += count;
    ++nextRoof;
  }
  // Both totals come from what was copied, so they also hold after the early break; entries past
  // them keep their old contents.
  main.gEachTopAreaNumber = static_cast<std::int16_t>(nextRoof);
  main.gTopAreaPointTotalNumber = static_cast<std::int16_t>(nextSlot);
  return true;
}

}  // namespace umbrane
