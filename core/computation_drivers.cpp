#include "core/computation_drivers.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/clock_text.h"
#include "core/computation_busy.h"
#include "core/footprint_rasterizer.h"
#include "core/horizon_march.h"
#include "core/message_wait.h"
#include "core/program_flags.h"
#include "core/sun_table.h"

namespace umbrane {
namespace {

constexpr double kPauseBeforeAreaRun = 0.5;  // seconds
constexpr double kPausePerStep = 0.05;       // after each column (one-time) or cell (daily mean)
constexpr int kSecondsPerTimeStep = 300;
constexpr int kOneTimeTitleX = -150;
constexpr int kMeanTitleX = -200;
constexpr int kTitleY = 330;

// Holds a computation for its whole run: marks it busy and keeps the five computation
// commands disabled; they are enabled again however the run ends.
class ComputationRun {
 public:
  explicit ComputationRun(ComputationHost& host) : host_(host) { host_.SetComputeCommandsEnabled(false); }
  ~ComputationRun() { host_.SetComputeCommandsEnabled(true); }
  ComputationRun(const ComputationRun&) = delete;
  ComputationRun& operator=(const ComputationRun&) = delete;

 private:
  ComputationBusyScope busy_;
  ComputationHost& host_;
};

// Reloads the settings from the header and builds the sun table of the date. False, with a
// message and the previous sun table kept, when the date cannot be read.
bool LoadConditionsAndSunTable(SiteModel& model, ComputationHost& host, const ComputationInputs& inputs) {
  const int maskIndex = ApplyComputeConditions(model.settings, inputs.header);
  if (maskIndex != inputs.header.elevationMaskIndex) host.SelectMaskItem(maskIndex);
  if (!BuildSunTable(inputs.header.dateText, inputs.header.latitudeText, inputs.header.longitudeText, model.sun)) {
    host.ShowMessage(kUnreadableDateMessage);
    return false;
  }
  return true;
}

// Clears the height grid and rasterises the buildings on the geometry. False, with a
// message and an empty grid, when the buildings need more crossings than the cap allows.
bool RasterizeBuildings(SiteModel& model, ComputationHost& host, const MeshGeometry& geometry) {
  model.grids.gHeightGrid.FillBlock(0, kRasterLastColumn, 0, kRasterLastRow, 0.0f);
  const RasterFrame frame{geometry.mCenterIX, geometry.mCenterIY, geometry.mMeshSize};
  if (!BuildHeightGrid(model.buildings, frame, model.FirstCutGrid, model.grids.gHeightGrid)) {
    host.ShowMessage(kTooManyCrossingsMessage);
    return false;
  }
  return true;
}

// Puts the area run's geometry in place and marks the building cells of the prediction area.
void PrepareResultMesh(SiteModel& model, const MeshGeometry& geometry) {
  model.grids.gSunLightMesh.Fill(0.0f);
  model.mesh = geometry;
  CopyHeightSubGrid(model.grids, geometry.mAreaStartX, geometry.mAreaStartY, geometry.mAreaNX, geometry.mAreaNY);
}

// The site, date and mask a run computes with, as loaded at its start. The site picker and
// the date picker stay usable while the run yields and may change the settings before it
// ends; the legend must still print what was computed.
AreaResultStamp RunInputsStamp(const SiteModel& model) {
  AreaResultStamp stamp;
  stamp.gCurrentLatitude = model.settings.gCurrentLatitude;
  stamp.gCurrentLonditude = model.settings.gCurrentLonditude;
  stamp.gComputeDate = model.settings.gComputeDate;
  stamp.gElevationMask = model.settings.gElevationMask;
  return stamp;
}

void StampAreaResult(SiteModel& model, AreaResultStamp runInputs, int timeStep) {
  runInputs.timeStep = timeStep;
  runInputs.gStartTimeIndex = model.settings.gStartTimeIndex;
  runInputs.gEndTimeIndex = model.settings.gEndTimeIndex;
  model.results.stamp = std::move(runInputs);
}

std::string ClockTextOfStep(int step) { return FormatSecondsHHMM(static_cast<double>(step) * kSecondsPerTimeStep); }

MarchGrid MarchGridOf(const SiteModel& model, int gridNX, int gridNY, float cellSize) {
  return MarchGrid{model.grids.gHeightGrid, model.settings.gHeightOffset, gridNX, gridNY, cellSize};
}

bool StopRequested(const SiteModel& model) { return model.settings.gStopCompute == 1; }

// A stopped run leaves the cells it did not reach unpainted; they are set to 0 so that a
// later redraw shows the same, instead of painting the copied building heights as results.
void ClearUnreachedCells(SiteModel& model, int column, int firstRow, int lastColumn, int lastRow) {
  model.grids.gSunLightMesh.FillBlock(column, column, firstRow, lastRow, 0.0f);
  model.grids.gSunLightMesh.FillBlock(column + 1, lastColumn, 0, lastRow, 0.0f);
}

// The loops never run past the result mesh, whatever the caller passes.
int LastAreaColumn(int areaNX) { return std::min(areaNX, ResultMesh::kLastColumn); }
int LastAreaRow(int areaNY) { return std::min(areaNY, ResultMesh::kLastRow); }

// The opening every area run shares: clear the stop request (so a stop pressed during the
// first pause counts), reload the settings and the sun table, rasterise on the run's
// geometry, then redraw the plan alone. The stored result is not painted back first: the
// new run's cells and legend would be printed over the old ones, two legends written into
// each other. False when the run cannot go on; nothing shown has changed then. On success
// the stored result no longer counts as shown.
bool StartAreaRun(SiteModel& model, ComputationHost& host, const ComputationInputs& inputs, MeshPreset preset,
                  MeshGeometry& geometry, AreaResultStamp& runInputs) {
  model.settings.gStopCompute = 0;
  if (!LoadConditionsAndSunTable(model, host, inputs)) return false;
  runInputs = RunInputsStamp(model);
  ApplyMeshPreset(geometry, preset);
  geometry.mMeshSize = AreaCellSize(model.view.gDisplayScaleRate, geometry.mGridNX);
  if (!RasterizeBuildings(model, host, geometry)) return false;
  host.ShowInputBillTopArea(inputs.activeBuilding);
  model.results.mOneTimeShown = false;
  model.results.mMeanShown = false;
  return true;
}

struct CellResult {
  int value;
  std::uint32_t colour;
};

enum class PauseAfter { EachColumn, EachComputedCell };

// Walks the prediction area, columns west to east and rows south to north. A cell the copy
// step marked as a building is set to 0 and not painted; any other gets computeCell's value
// and colour. The run yields after each column or each computed cell and tests the stop
// request after each yield and at each column end. Returns true when stopped.
template <typename ComputeCell>
bool RunCellLoop(SiteModel& model, ComputationHost& host, int areaNX, int areaNY, PauseAfter pause,
                 ComputeCell computeCell) {
  ResultMesh& mesh = model.grids.gSunLightMesh;
  const int lastColumn = LastAreaColumn(areaNX);
  const int lastRow = LastAreaRow(areaNY);
  for (int i = 0; i <= lastColumn; ++i) {
    for (int j = 0; j <= lastRow; ++j) {
      if (mesh.Get(i, j) != 0.0f) {
        mesh.Set(i, j, 0.0f);
        continue;
      }
      const CellResult result = computeCell(i, j);
      mesh.Set(i, j, static_cast<float>(result.value));
      host.PaintCell(i, j, result.colour);
      if (pause == PauseAfter::EachComputedCell) {
        WaitSeconds(kPausePerStep);
        if (StopRequested(model)) {
          ClearUnreachedCells(model, i, j + 1, lastColumn, lastRow);
          return true;
        }
      }
    }
    if (pause == PauseAfter::EachColumn) WaitSeconds(kPausePerStep);
    if (StopRequested(model)) {
      ClearUnreachedCells(model, i + 1, 0, lastColumn, lastRow);
      return true;
    }
  }
  return false;
}

}  // namespace

float AreaCellSize(float displayScaleRate, int gridNX) {
  const float gridWidth = 864.0f / displayScaleRate;
  return gridWidth / static_cast<float>(gridNX);
}

float PointCellSize(float displayScaleRate) {
  const float gridWidth = 720.0f / displayScaleRate;
  return gridWidth / 324.0f;
}

MeshGeometry PointMeshGeometry(float displayScaleRate) {
  MeshGeometry geometry;
  ApplyMeshPreset(geometry, MeshPreset::Small);
  geometry.mMeshSize = PointCellSize(displayScaleRate);
  return geometry;
}

bool EstimatePointSunLight(SiteModel& model, ComputationHost& host) {
  if (IsComputationBusy()) return false;
  const ComputationRun run(host);
  const ComputationInputs inputs = host.ReadComputationInputs();
  if (!LoadConditionsAndSunTable(model, host, inputs)) return false;

  // The point run uses its own geometry and leaves the area result, its geometry and the
  // result flags alone, so a shown area result survives it.
  const MeshGeometry geometry = PointMeshGeometry(model.view.gDisplayScaleRate);
  if (!RasterizeBuildings(model, host, geometry)) return false;
  host.MarkComputedPoint(inputs.clickX, inputs.clickY);
  ComputePointHorizonProfile(MarchGridOf(model, geometry.mGridNX, geometry.mGridNY, geometry.mMeshSize),
                             geometry.mCenterIX, geometry.mCenterIY, inputs.clickX, inputs.clickY,
                             model.grids.gHorizonProfile);
  host.ShowPointSunLight();
  return true;
}

bool EstimateAreaOneTimeSunLight(SiteModel& model, ComputationHost& host) {
  if (IsComputationBusy()) return false;
  const ComputationRun run(host);
  const ComputationInputs inputs = host.ReadComputationInputs();
  MeshGeometry geometry;
  AreaResultStamp runInputs;
  if (!StartAreaRun(model, host, inputs, MeshPreset::Small, geometry, runInputs)) return false;

  model.settings.gStartTimeIndex = static_cast<std::int16_t>(inputs.timeStep);
  host.PrintPlanTitle(kOneTimeTitleX, kTitleY, ClockTextOfStep(model.settings.gStartTimeIndex) + "の日照エリア");
  WaitSeconds(kPauseBeforeAreaRun);

  PrepareResultMesh(model, geometry);
  host.DrawSunDirectionArrow(model.settings.gStartTimeIndex);
  ComputeOneTimeSunLightMesh(model, host, geometry.mGridNX, geometry.mGridNY, geometry.mMeshSize,
                             geometry.mAreaStartX, geometry.mAreaStartY, geometry.mAreaNX, geometry.mAreaNY,
                             model.settings.gStartTimeIndex);
  StampAreaResult(model, std::move(runInputs), model.settings.gStartTimeIndex);
  host.DrawScaleBarAndCompass(model.view.gScaleFacterNum);
  host.DrawOneTimeSunLightLegend();
  model.results.mOneTimeShown = true;
  model.results.mMeanShown = false;
  if (gDemoMode != 0) host.OnDemoOneTimeFinished();
  return true;
}

bool EstimateAreaMeanSunLight(SiteModel& model, ComputationHost& host) {
  if (IsComputationBusy()) return false;
  const ComputationRun run(host);
  const ComputationInputs inputs = host.ReadComputationInputs();
  MeshGeometry geometry;
  AreaResultStamp runInputs;
  if (!StartAreaRun(model, host, inputs, inputs.meshPreset, geometry, runInputs)) return false;

  host.RedrawWithResults();
  WaitSeconds(kPauseBeforeAreaRun);

  PrepareResultMesh(model, geometry);
  ComputeMeanSunLightMesh(model, host, geometry.mGridNX, geometry.mGridNY, geometry.mMeshSize, geometry.mAreaStartX,
                          geometry.mAreaStartY, geometry.mAreaNX, geometry.mAreaNY, model.settings.gStartTimeIndex);
  StampAreaResult(model, std::move(runInputs), model.settings.gStartTimeIndex);
  host.DrawScaleBarAndCompass(model.view.gScaleFacterNum);
  host.DrawMeanSunLightLegend();
  host.PrintPlanTitle(kMeanTitleX, kTitleY,
                      ClockTextOfStep(model.settings.gStartTimeIndex) + "～" +
                          ClockTextOfStep(model.settings.gEndTimeIndex) + "の間に日照予測エリアでの日照確率");
  model.results.mOneTimeShown = false;
  model.results.mMeanShown = true;
  return true;
}

bool ComputeOneTimeSunLightMesh(SiteModel& model, ComputationHost& host, int gridNX, int gridNY, float cellSize,
                                int areaStartX, int areaStartY, int areaNX, int areaNY, int timeStep) {
  const MarchGrid grid = MarchGridOf(model, gridNX, gridNY, cellSize);
  return RunCellLoop(model, host, areaNX, areaNY, PauseAfter::EachColumn, [&](int i, int j) {
    const int value = LoadSunLightData6(grid, model.sun, model.settings, timeStep, areaStartX + i, areaStartY + j);
    return CellResult{value, value == 2 ? kSunlitCellColour : kShadedCellColour};
  });
}

bool ComputeMeanSunLightMesh(SiteModel& model, ComputationHost& host, int gridNX, int gridNY, float cellSize,
                             int areaStartX, int areaStartY, int areaNX, int areaNY, int timeStep) {
  const MarchGrid grid = MarchGridOf(model, gridNX, gridNY, cellSize);
  return RunCellLoop(model, host, areaNX, areaNY, PauseAfter::EachComputedCell, [&](int i, int j) {
    int startT = timeStep;
    const int value = LoadSunLightData7(grid, model.sun, model.settings, startT, areaStartX + i, areaStartY + j);
    return CellResult{value, static_cast<std::uint32_t>(model.bands.gBandColor[BandOfMeanValue(value)])};
  });
}

}  // namespace umbrane
