#pragma once
// The three vertex pairs of BuildingTable, named so that one edit or hit test can serve
// every view: the editor's image view works on the image pair, its plan view on the flat
// pair, the main window's plan view on the site pair. The slots, counts and per-building
// columns are shared by all three.

#include "core/bounded_array.h"
#include "core/site_model.h"

namespace umbrane {

enum class VertexPair {
  Image,  // gTopAreaX / gTopAreaY: oblique-image pixels from the image centre
  Flat,   // gFlatTopAreaX / gFlatTopAreaY: plan metres in the image's orientation
  Site,   // gGoogleBillTopAreaX / gGoogleBillTopAreaY: plan metres, x east, y north
};

using VertexColumn = BoundedArray<float, BuildingTable::kVertexSlots>;

// The table's member that holds the pair's x or y column.
constexpr VertexColumn BuildingTable::*XMemberOf(VertexPair pair) {
  switch (pair) {
    case VertexPair::Image: return &BuildingTable::gTopAreaX;
    case VertexPair::Flat: return &BuildingTable::gFlatTopAreaX;
    case VertexPair::Site: break;
  }
  return &BuildingTable::gGoogleBillTopAreaX;
}

constexpr VertexColumn BuildingTable::*YMemberOf(VertexPair pair) {
  switch (pair) {
    case VertexPair::Image: return &BuildingTable::gTopAreaY;
    case VertexPair::Flat: return &BuildingTable::gFlatTopAreaY;
    case VertexPair::Site: break;
  }
  return &BuildingTable::gGoogleBillTopAreaY;
}

inline VertexColumn& XsOf(BuildingTable& table, VertexPair pair) { return table.*XMemberOf(pair); }
inline VertexColumn& YsOf(BuildingTable& table, VertexPair pair) { return table.*YMemberOf(pair); }
inline const VertexColumn& XsOf(const BuildingTable& table, VertexPair pair) { return table.*XMemberOf(pair); }
inline const VertexColumn& YsOf(const BuildingTable& table, VertexPair pair) { return table.*YMemberOf(pair); }

}  // namespace umbrane
