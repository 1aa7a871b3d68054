/*
 * Keeps the arguments of each call in public fields, where a test can read them after running a
 * script. Visibility, places and panel captions hold only the latest value, while lines,
 * countdowns and named calls are appended in call order, so both the end state and the sequence
 * can be checked. Loading line data can also reach back into the test through a callback, which is
 * how the model gets filled in mid-script.
 */
#pragma once
// A demo view that only records: which panels show and where, the lines drawn, the
// countdowns shown and the calls made, so the scripts run and are checked without widgets.

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "demo/model/demo_view.h"

namespace umbrane {

class RecordingDemoView : public DemoView {
 public:
  struct Line {
    float x1, y1, x2, y2;
    std::int32_t colour;
  };
  struct Place {
    float x, y;
  };

  // Hiding a panel also makes an entry, so an empty map means that no visibility call was made at
  // all.
  void SetPanelVisible(DemoPanel panel, bool visible) override { shown[panel] = visible; }
  void PlacePanelAt(DemoPanel panel, float x, float y) override { places[panel] = {x, y}; }
  void PlaceTopMenuAtWindowCorner() override { calls.push_back("top menu placed"); }
  void SetMessagePanel(const std::string& caption, float left, float width) override {
    message = caption;
    messageLeft = left;
    messageWidth = width;
  }
  void SetFocusPanel(const std::string& caption, float left, float width) override {
    focus = caption;
    focusLeft = left;
    focusWidth = width;
  }
  void ShowCountdown(int ticksLeft) override { countdowns.push_back(ticksLeft); }
  void LoadDemoPicture(int demo) override { calls.push_back("picture " + std::to_string(demo)); }
  void LoadDemoLineData(int demo) override {
    calls.push_back("line data " + std::to_string(demo));
    // Calling an empty std::function throws, so tests without a callback need this check.
    if (onLoadLineData) onLoadLineData(demo);
  }
  void DrawDemoSlopeHeading() override { calls.push_back("heading"); }
  void DrawDemoSlopeLinesSoFar() override { calls.push_back("lines so far"); }
  void ClearDemoPhotoAndShowLines() override { calls.push_back("clear and show"); }
  void ShowDemoFlatLineMap() override { calls.push_back("flat map"); }
  void DrawPhotoLine(float x1, float y1, float x2, float y2, std::int32_t colour) override {
    lines.push_back({x1, y1, x2, y2, colour});
  }
  void StopSceneTimer() override { calls.push_back("timer stopped"); }
  void CloseDemoWindow() override { calls.push_back("close"); }

  bool Shown(DemoPanel panel) const {
    const auto found = shown.find(panel);
    // A panel that was never mentioned counts as hidden.
    return found != shown.end() && found->second;
  }
  int Count(const std::string& call) const {
    int n = 0;
    // Adds 1 for each exact match, so the argument must include the number, as in "picture 1".
    for (const std::string& c : calls) n += c == call;
    return n;
  }

  std::map<DemoPanel, bool> shown;
  std::map<DemoPanel, Place> places;
  std::vector<Line> lines;
  std::vector<int> countdowns;
  std::vector<std::string> calls;
  std::string message, focus;
  float messageLeft = 0, messageWidth = 0, focusLeft = 0, focusWidth = 0;
  std::function<void(int)> onLoadLineData;
};

}  // namespace umbrane
