#pragma once
// Running the computation drivers without a window: for the scenario runner, the benchmark
// and tests. The host answers with fixed control values, draws nothing and keeps the
// messages a run shows.

#include <string>
#include <utility>
#include <vector>

#include "core/computation_host.h"
#include "core/site_model.h"

namespace umbrane {

class HeadlessComputationHost : public ComputationHost {
 public:
  explicit HeadlessComputationHost(ComputationInputs inputs) : inputs_(std::move(inputs)) {}

  const std::vector<std::string>& messages() const { return messages_; }

  ComputationInputs ReadComputationInputs() override { return inputs_; }
  void SelectMaskItem(int index) override { inputs_.header.elevationMaskIndex = index; }
  void SetComputeCommandsEnabled(bool) override {}
  void ShowInputBillTopArea(int) override {}
  void RedrawWithResults() override {}
  void PrintPlanTitle(int, int, const std::string&) override {}
  void MarkComputedPoint(float, float) override {}
  void DrawSunDirectionArrow(int) override {}
  void PaintCell(int, int, std::uint32_t) override {}
  void DrawScaleBarAndCompass(int) override {}
  void DrawOneTimeSunLightLegend() override {}
  void DrawMeanSunLightLegend() override {}
  void ShowPointSunLight() override {}
  void OnDemoOneTimeFinished() override {}
  void ShowMessage(const std::string& text) override { messages_.push_back(text); }

 private:
  ComputationInputs inputs_;
  std::vector<std::string> messages_;
};

// Fills the start-up tables and sets the plan view to the zoom step (0..40), as the main
// window does when it loads and zooms.
void PrepareModelAtZoomStep(SiteModel& model, int zoomStep);

}  // namespace umbrane
