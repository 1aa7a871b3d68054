#pragma once
// The building edits of a view that shows one vertex pair of a building table: appending a
// rectangle or a clicked roof outline, the hit tests that pick a building, a vertex or an
// edge, and vertex insertion and deletion. They change only the given vertex pair, the
// per-building arrays and the two counts of BuildingTable, and keep its rules: contiguous
// buildings from slot 0, the closing copy of every outline, no building left with 3 or
// fewer stored points. The main window's plan view passes the site pair; the editor passes
// its image pair or its plan pair.
//
// Positions are the pair's units (plan metres, or image pixels) where the name says metres
// and view pixels (those units times the view's scale, y up) elsewhere; every threshold is
// in view pixels at the current scale. The operations neither change the selection nor
// count edits: the mouse handlers do.

#include <cstdint>
#include <optional>

#include "core/bounded_array.h"
#include "core/site_model.h"
#include "core/vertex_pair.h"

namespace umbrane {

// Most points a user may click for one outline before closing it; the closing copy takes
// the slot after them.
constexpr int kMaxDrawnOutlinePoints = 100;

// The roof outline being clicked point by point, in plan metres.
struct RoofOutlineDraft {
  BoundedArray<float, kMaxDrawnOutlinePoints + 1> mLineX;
  BoundedArray<float, kMaxDrawnOutlinePoints + 1> mLineY;
  std::int16_t mLineCount = 0;
};

// Heights the main window gives new buildings until the user sets their own.
constexpr float kNewRectangleHeight = 30.0f;
constexpr float kNewOutlineHeight = 10.0f;

// Done: the table changed. Unchanged: nothing to do (no valid selection or slot).
// TableFull: the change would not fit and was refused whole.
enum class TableChange { Done, Unchanged, TableFull };

// What a window shows when an edit is refused with TableFull.
inline constexpr char kBuildingTableFullMessage[] = "最大建物数に達しました。";

// Whether the outline in slots first..last stores its first vertex again as its last.
// Tables read from files may hold open outlines; the edits renew the copy only where it is.
bool IsClosedByCopy(const BuildingTable& table, VertexPair pair, int first, int last);

// True when the selection names a counted building whose slots lie inside the arrays.
// A selection left over from a table that has since been replaced counts as none.
bool IsActiveBuilding(const BuildingTable& table, int selection);

// Appends the closed rectangle with corners A (press) and B (release), in metres, as
// A, (Bx, Ay), B, (Ax, By), A with height 30 m. The winding follows the drag direction.
// A table without room for one more building of 5 slots is left as it was.
TableChange AddRectangleBuilding(BuildingTable& table, VertexPair pair, float startX, float startY,
                                 float endX, float endY);

// Appends the draft's mLineCount points (the closing copy already in place) as a closed
// building. The main window gives it a height (kNewOutlineHeight); the editor, whose roof
// heights come from its wall lines, passes none and the height entry is left as it was.
// The draft is not changed.
TableChange CommitBuildingPolyline(BuildingTable& table, VertexPair pair, const RoofOutlineDraft& draft,
                                   std::optional<float> height);

// Whether a new outline point (metres) closes the draft: at least three points drawn and
// the point strictly less than 5 pixels from the first. Returns 1 or 0.
std::int16_t IsNearBuildingPolylineStart(const RoofOutlineDraft& draft, float x, float y,
                                         float scale);

// The first building, in index order, that holds the point (metres): exactly two of its
// edges straddle the vertical through the point (half-open in x) and the point lies
// between their heights there, both ends included. -1 when none does.
std::int16_t FindBuildingAt(const BuildingTable& table, VertexPair pair, float x, float y, float scale);

// Whether the pixel point lies between the heights at px of the edges ending in slots
// e1 and e2 (both ends included): 1 inside, -1 outside.
std::int16_t IsBetweenBuildingEdges(const BuildingTable& table, VertexPair pair, int e1, int e2, float px,
                                    float py, float scale);

// The lowest slot of the selected building within 6 pixels of the point: 1 and the slot
// in vertex, or -1 (vertex -1; without a selection vertex is not touched).
std::int16_t FindActiveBuildingVertex(const BuildingTable& table, VertexPair pair, int selection, float px,
                                      float py, float scale, std::int16_t& vertex);

// Deletes one vertex of the selected building. 1: the building stays; 0: it had 3 or
// fewer stored points left and was removed, later buildings moving down one index;
// -1: no selection (or a slot outside the building), nothing changed.
std::int16_t DeleteBuildingVertex(BuildingTable& table, VertexPair pair, int selection, int vertex);

// Removes building k with every slot it holds: the slots of later buildings move down over
// them, and those buildings move down one index with their start slots, point counts,
// closed flags and heights. Unchanged when k is not a counted building with valid slots.
TableChange RemoveBuilding(BuildingTable& table, VertexPair pair, int building);

// Moves the slots after the vertex down by one; when the vertex is the building's first,
// the closing copy takes the new first vertex so that the outline stays closed.
void RemovePlanPointFromArrays(BuildingTable& table, VertexPair pair, int selection, int vertex);

// The first edge of the selected building within 5 pixels of the point, measured
// vertically (horizontally for a vertical edge), and between the edge's ends: the slot of
// the edge's second end, with the point on the edge in nx, ny (pixels). -1 when none.
std::int16_t FindBuildingEdgeForNewPoint(const BuildingTable& table, VertexPair pair, int selection, float px,
                                         float py, float scale, float& nx, float& ny);

// Inserts the pixel point nx, ny as a new vertex at slot edgeSlot of the selected
// building, shifting its later slots and every later building up by one.
// TableFull when no slot is free; Unchanged without a valid selection or edge slot.
TableChange InsertBuildingVertex(BuildingTable& table, VertexPair pair, int selection, int edgeSlot, float nx,
                                 float ny, float scale);

}  // namespace umbrane
