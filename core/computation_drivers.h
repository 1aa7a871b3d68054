#pragma once
// The three sunlight computations and the cell loops of the two area computations. They
// reach the window only through ComputationHost; the area computations yield through
// WaitSeconds between columns or cells and honour the stop request gStopCompute.

#include <cstdint>

#include "core/computation_host.h"
#include "core/site_model.h"

namespace umbrane {

// Messages of a computation that cannot start.
inline constexpr const char* kUnreadableDateMessage = "計算年月日が正しくありません。";
inline constexpr const char* kTooManyCrossingsMessage = "建物データが多すぎるため計算できません。";

// Painted colours (0x00BBGGRR) of the one-time result.
inline constexpr std::uint32_t kSunlitCellColour = 0x00FFFF;
inline constexpr std::uint32_t kShadedCellColour = 0xC00000;

// Cell size in metres, in 32-bit floats: the quotient by the scale first, then by the
// number of grid columns. The area grids span 864 plan-view pixels across; the point
// computation's grid 720.
float AreaCellSize(float displayScaleRate, int gridNX);
float PointCellSize(float displayScaleRate);

// Geometry of the point computation: the small preset with the point cell size. The point
// computation keeps it to itself, so that a shown area result keeps its own geometry.
MeshGeometry PointMeshGeometry(float displayScaleRate);

// Each driver returns whether it ran: false when it refused before computing (another
// computation busy, an unreadable date or too many buildings, the latter two with their
// message), so a scripted demonstration can end instead of waiting for a result that never
// comes. A run stopped by the user has run.
//
// Horizon profile around the last plan click, shown in the point sunlight window.
bool EstimatePointSunLight(SiteModel& model, ComputationHost& host);
// Sunlit or shaded per prediction-area cell at the time slider's step (small mesh). When a
// demonstration is running as the run ends (gDemoMode, read then and not at the start: it
// can be cleared while the run yields), the host is told so the demonstration moves on.
bool EstimateAreaOneTimeSunLight(SiteModel& model, ComputationHost& host);
// Daily sunlit fraction per prediction-area cell on the selected mesh.
bool EstimateAreaMeanSunLight(SiteModel& model, ComputationHost& host);

// The cell loops, columns west to east and rows south to north within a column. A cell the
// copy step marked as a building is set to 0 and not painted. When a stop is requested, every
// cell the loop has not reached is set to 0. Return true when the loop was stopped.
bool ComputeOneTimeSunLightMesh(SiteModel& model, ComputationHost& host, int gridNX, int gridNY, float cellSize,
                                int areaStartX, int areaStartY, int areaNX, int areaNY, int timeStep);
bool ComputeMeanSunLightMesh(SiteModel& model, ComputationHost& host, int gridNX, int gridNY, float cellSize,
                             int areaStartX, int areaStartY, int areaNX, int areaNY, int timeStep);

}  // namespace umbrane
