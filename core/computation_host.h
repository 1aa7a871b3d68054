#pragma once
// What the computation drivers need of the main window. The drivers live in the core and
// never touch a control; the main window implements this interface (tests use a recording
// fake). Every call happens on the GUI thread, in the order the driver makes it. Drawing
// calls draw on the plan view over what is already there, in its pixel units.

#include <cstdint>
#include <string>

#include "core/compute_settings.h"
#include "core/site_model.h"

namespace umbrane {

// The main window's controls as a computation reads them when it starts.
struct ComputationInputs {
  HeaderInputs header;          // mask list, date label, latitude and longitude boxes
  int timeStep = 96;            // the time slider's value, 48..240
  MeshPreset meshPreset = MeshPreset::Large;  // the first selected mesh option
  float clickX = 0.0f;          // the last plan-view click, plan metres
  float clickY = 0.0f;
  int activeBuilding = -1;      // the selected building, -1 for none
};

class ComputationHost {
 public:
  virtual ~ComputationHost() = default;

  // The controls' current values.
  virtual ComputationInputs ReadComputationInputs() = 0;
  // Selects an item of the elevation-mask list (when a mask below 3 was raised to 3).
  virtual void SelectMaskItem(int index) = 0;
  // Enables or disables the three computation menu entries and the two computation buttons.
  virtual void SetComputeCommandsEnabled(bool enabled) = 0;

  // Redraws the plan with the given building highlighted (-1 none).
  virtual void ShowInputBillTopArea(int highlightedBuilding) = 0;
  // Redraws the plan with no building highlighted and no result.
  virtual void RedrawWithResults() = 0;

  // Prints a title in 14 point bold black, its top-left corner at plan-view pixel (x, y).
  virtual void PrintPlanTitle(int x, int y, const std::string& text) = 0;
  // Marks the computed point (plan metres) with a cross, without redrawing the plan first.
  virtual void MarkComputedPoint(float x, float y) = 0;
  // Draws the arrow of the sun's direction at the time step.
  virtual void DrawSunDirectionArrow(int timeStep) = 0;
  // Paints area cell (column, row) of the current MeshGeometry as a filled box in the colour
  // (0x00BBGGRR), at the plan scale of the moment.
  virtual void PaintCell(int areaColumn, int areaRow, std::uint32_t colour) = 0;
  // Draws the scale bar of the zoom step and the compass.
  virtual void DrawScaleBarAndCompass(int zoomStep) = 0;
  // Draws the legend of the result just computed (from the result stamp).
  virtual void DrawOneTimeSunLightLegend() = 0;
  virtual void DrawMeanSunLightLegend() = 0;

  // Shows the point sunlight window: refreshed and shown when already visible, else shown.
  virtual void ShowPointSunLight() = 0;
  // A one-time computation ended during a demonstration: schedule the demonstration's
  // next stage and leave demonstration mode.
  virtual void OnDemoOneTimeFinished() = 0;
  // Shows a message box with an OK button.
  virtual void ShowMessage(const std::string& text) = 0;
};

}  // namespace umbrane
