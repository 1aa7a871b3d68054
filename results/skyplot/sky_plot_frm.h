#pragma once
// The point sunlight window "ポイント日照予測": the sky plot of the day's sun track against
// the obstacle horizon and the elevation mask, and the elevation chart with its time
// slider. It only draws what the point computation left in the site model. During the
// scripted demonstration it plays itself (slider sweep, countdown) and then closes, which
// hands control back to the main window's demo timer.

#include <cstdint>
#include <functional>

#include "platform/form.h"
#include "results/skyplot/sky_plot_layers.h"

namespace umbrane {

struct SiteModel;
class PictureBox;
class ImageControl;
class Label;
class HScrollBar;
class SSPanel;
class CommandButton;
class Timer;

class SkyPlotFrm : public Form {
  Q_OBJECT

 public:
  // What the window needs of the demonstration, set by the main window that opens it.
  struct DemoLink {
    std::function<bool()> IsDemoRunning;         // gDemoMode is -1
    std::function<void()> RestartMainDemoTimer;  // MainWorkingFrm.DemoTmr at 1000 ms
  };

  explicit SkyPlotFrm(const SiteModel& model, DemoLink demo = {}, QWidget* parent = nullptr);
  ~SkyPlotFrm() override;

  // Clears both plots and draws every layer again (the slider keeps its value).
  void ShowPointSunLight();
  void DrawBaseCircle();
  void DrawBaseLine();
  void ShowSkySunHeight();
  void ShowSunSkyObit();
  void DispSurroundOBS();
  void DispSurroundEleveMask();

  // Events.
  void CloseCmd_Click();
  void TimeScl_Change();
  void ShiftTmr_Timer();
  void DemoTmr_Timer();

  // Controls.
  PictureBox* SkyPlotPic = nullptr;
  ImageControl* Image1 = nullptr;
  Label* Label2 = nullptr;
  ImageControl* Image2 = nullptr;
  Label* Label3 = nullptr;
  ImageControl* SunImg = nullptr;
  ImageControl* BackSunImg = nullptr;
  PictureBox* SroundingSkyPic = nullptr;
  Label* CurrentTimtHdLbl = nullptr;
  Label* CurrentTimtLbl = nullptr;
  HScrollBar* TimeScl = nullptr;
  Label* Label1 = nullptr;
  SSPanel* OnDemoPnl = nullptr;
  SSPanel* ResidentTimePnl = nullptr;
  CommandButton* CloseCmd = nullptr;
  Timer* ShiftTmr = nullptr;
  Timer* DemoTmr = nullptr;

 protected:
  void Form_Load() override;
  void Form_Activate() override;
  void Form_QueryUnload(bool& cancel, UnloadMode mode) override;
  void Form_Unload(bool& cancel) override;

 private:
  void CreateControls();
  skyplot::SkyPlotInputs Inputs() const;
  bool DemoRunning() const;

  const SiteModel& model_;
  DemoLink demo_;

  std::int16_t mFirstActivate = -1;
  float mCursorX = 0.0F;
  std::int16_t mCursorShown = 0;
  std::int16_t mDemoCountdown = 0;
  std::int16_t mShiftStep = 0;
};

}  // namespace umbrane
