#pragma once
// The shared data types of the program: the building table every window edits, the wall
// lines of the building-line editor, the grids the sunlight computation fills, where those
// grids lie on the plan, the settings and sun table of the last computation, and the lookup
// tables filled at start-up.
//
// The main window keeps one SiteModel (TheSiteModel()) with what it and the computation
// use; the editor keeps its own building and wall tables. Procedures of the core take the
// tables they read and write as parameters, so a test builds its own.
// Field names are the program's own (typos included) so that every window speaks of the
// same field by the same name. Every array is bounded: see bounded_array.h.

#include <cstdint>
#include <string>

#include "core/area_result.h"
#include "core/bounded_array.h"
#include "core/edge_crossing.h"

namespace umbrane {

// ---------------------------------------------------------------------------------------
// Buildings: flat-roof outlines, each a run of contiguous vertex slots.
//
// Rules every writer keeps: building k owns slots gEachTopAreaStartNum(k) ..
// gEachTopAreaStartNum(k) + gEachTopAreaPointNum(k) - 1; buildings lie one after the other
// from slot 0 and gTopAreaPointTotalNumber is the sum of their point counts; a closed
// outline stores its first vertex again as its last (a rectangle has 5 stored points); a
// building left with 3 or fewer stored points is removed; readers go by the counts only.
struct BuildingTable {
  static constexpr int kVertexSlots = 2001;  // slots 0..2000
  static constexpr int kBuildings = 501;     // buildings 0..500

  // Vertex on the oblique image: pixels from the image centre, x right, y up.
  BoundedArray<float, kVertexSlots> gTopAreaX;
  BoundedArray<float, kVertexSlots> gTopAreaY;
  // The same vertex in plan metres, axes as on the image (before turning to north).
  BoundedArray<float, kVertexSlots> gFlatTopAreaX;
  BoundedArray<float, kVertexSlots> gFlatTopAreaY;
  // Vertex in plan metres of the site frame: site at the origin, x east, y north. The main
  // window draws and edits this pair and the computation rasterises it.
  BoundedArray<float, kVertexSlots> gGoogleBillTopAreaX;
  BoundedArray<float, kVertexSlots> gGoogleBillTopAreaY;
  std::int16_t gTopAreaPointTotalNumber = 0;

  BoundedArray<std::int16_t, kBuildings> gEachTopAreaStartNum;
  BoundedArray<std::int16_t, kBuildings> gEachTopAreaPointNum;  // closing copy included
  BoundedArray<std::int16_t, kBuildings> gEachClosedTopAreaSTS;  // 1 = outline closed
  BoundedArray<float, kBuildings> gFlatTopHeight;                // roof height, metres
  std::int16_t gEachTopAreaNumber = 0;
};

// True when building k is counted and its slot range lies wholly inside the vertex arrays.
// Data read from files may break the table's rules; readers skip a building that fails this.
bool BuildingSlotsAreValid(const BuildingTable& table, int building);

// ---------------------------------------------------------------------------------------
// Wall lines traced on the oblique image, from a roof vertex down to the wall's foot.
struct WallTable {
  static constexpr int kWallLines = 801;  // lines 0..800

  BoundedArray<float, kWallLines> gFirstWallEdgeX;   // top end (a roof vertex), pixels
  BoundedArray<float, kWallLines> gFirstWallEdgeY;
  BoundedArray<float, kWallLines> gSecondWallEdgeX;  // foot (ground) end, pixels
  BoundedArray<float, kWallLines> gSecondWallEdgeY;
  BoundedArray<std::int16_t, kWallLines> gWallEdgefotEachTopArea;  // owning building
  std::int16_t gWallEdgeNumber = 0;
};

// ---------------------------------------------------------------------------------------
// The grids of the sunlight computation.
struct ComputationGrids {
  // Building height per plan cell, columns 0..330 by rows 0..270. Computations use at most
  // columns 0..324; columns 325..330 exist and stay 0.
  BoundedGrid<float, 331, 271> gHeightGrid;
  // Result per prediction-area cell, area columns 0..120 by rows 0..100: after the copy step
  // the cell height; after a one-time run 0 building, 1 shade, 2 sunlit; after a daily mean
  // 0 building, 1..10 tenths of sunlit time.
  BoundedGrid<float, 121, 101> gSunLightMesh;
  // Obstacle elevation in degrees per whole-degree direction counted counter-clockwise from
  // east; directions 0..359 are written, 360..400 stay 0.
  BoundedArray<float, 401> gHorizonProfile;
};

// ---------------------------------------------------------------------------------------
// Where the grids lie on the plan. Grid cell (ix, iy) is centred at plan metres
// ((ix - mCenterIX) * mMeshSize, (iy - mCenterIY) * mMeshSize); area cell (i, j) is grid cell
// (mAreaStartX + i, mAreaStartY + j).
struct MeshGeometry {
  std::int16_t mGridNX = 0;    // last column of gHeightGrid in use
  std::int16_t mGridNY = 0;    // last row of gHeightGrid in use
  std::int16_t mCenterIX = 0;  // grid cell of the site
  std::int16_t mCenterIY = 0;
  int mAreaStartX = 0;            // grid cell of the prediction area's first cell
  std::int16_t mAreaStartY = 0;
  std::int16_t mAreaNX = 0;    // last area column offset
  std::int16_t mAreaNY = 0;    // last area row offset
  float mMeshSize = 0.0f;      // cell size, metres
};

// The three mesh sizes of the header's option buttons "小", "中" and "大".
enum class MeshPreset { Small, Middle, Large };

// Sets the grid, site cell and prediction area of the preset; leaves mMeshSize alone.
void ApplyMeshPreset(MeshGeometry& mesh, MeshPreset preset);

// ---------------------------------------------------------------------------------------
// Settings every computation reads; reloaded from the main window's header at each start.
struct ComputeSettings {
  float gCurrentLatitude = 0.0f;   // degrees north
  float gCurrentLonditude = 0.0f;  // degrees east
  std::string gComputeDate;        // date text "yyyy/MM/dd"
  float gElevationMask = 10.0f;    // degrees, 3..30; the sun counts only strictly above it
  float gHeightOffset = 0.0f;      // metres subtracted from every cell height
  double gThresholdGDOP = 10.0;    // kept in files; nothing computes with it
  std::int16_t gStartTimeIndex = 96;
  std::int16_t gEndTimeIndex = 288;
  std::int16_t gStopCompute = 0;   // 1 = stop requested
};

// ---------------------------------------------------------------------------------------
// Sun position per 5-minute step of the computation date; steps 0..288 are filled.
struct SunTable {
  static constexpr int kSteps = 301;  // capacity 0..300
  static constexpr int kLastStep = 288;

  BoundedArray<float, kSteps> gSunElevation;  // degrees above the horizon
  BoundedArray<float, kSteps> gSunAzimuth;    // degrees from east toward south, [0, 360)
};

// ---------------------------------------------------------------------------------------
// The main plan view's zoom steps 0..40.
struct ZoomTable {
  static constexpr int kSteps = 41;

  BoundedArray<float, kSteps> gDisplayScaleTable;        // pixels per metre
  BoundedArray<float, kSteps> gPlanScaleBarLength;       // metres
  BoundedArray<std::string, kSteps> gPlanScaleBarLabel;  // caption of the scale bar
};

// Colours and captions of the daily sunlight-probability bands; elements 0..10 are used.
struct BandLegend {
  static constexpr int kBands = 21;
  static constexpr int kLastUsedBand = 10;

  BoundedArray<std::int32_t, kBands> gBandColor;  // 0x00BBGGRR
  BoundedArray<std::string, kBands> gBandLabel;
};

// Band of a daily-mean cell value v (tenths of sunlit time): max(0, 10 - v).
int BandOfMeanValue(int value);

// One colour per building number for the editor's cell drawing.
struct BuildingColorTable {
  static constexpr int kColors = 21;

  BoundedArray<std::int32_t, kColors> gBillColorTable;  // 0x00BBGGRR
};

// ---------------------------------------------------------------------------------------
// The main window's plan-view state: what the computation reads and what a project keeps.
struct PlanViewState {
  std::int16_t gScaleFacterNum = 20;  // zoom step 0..40
  float gDisplayScaleRate = 2.0f;     // pixels per metre, the zoom table's entry at the step
  // Plan offset in metres, kept in project files; the view reset sets it to 0.
  double gOffsetX = 0.0;
  float gOffsetY = 0.0f;
};

// ---------------------------------------------------------------------------------------
// What the main window and its computations use, once. Large grids live on the heap, so a
// SiteModel may be a local.
struct SiteModel {
  BuildingTable buildings;
  ComputationGrids grids;
  MeshGeometry mesh;
  ComputeSettings settings;
  SunTable sun;
  ZoomTable zoom;
  BandLegend bands;
  BuildingColorTable buildingColors;
  PlanViewState view;
  AreaResultState results;    // which area result is shown, and its stamp
  CrossingTable FirstCutGrid;  // crossings of the last rasterisation
};

// The program's one instance.
SiteModel& TheSiteModel();

// Empties the building and wall tables the way the building-line editor does when it
// starts over: the low slots of the image and flat vertex pairs, walls and buildings are
// zeroed and every count is set to 0. Higher slots keep stale values that no reader reaches,
// and the site-frame vertex pair is left as it was.
void ResetBuildingAndWallTables(BuildingTable& buildings, WallTable& walls);

}  // namespace umbrane
