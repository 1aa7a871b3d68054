#pragma once
// The self-playing demonstration of the building-line editor: it traces the sample
// photograph's roofs and walls by script, shows the plan, and hands the buildings to the main
// window, which then plays its own demo sequence.
//
// The window has the editor's layout but no mouse editing. A start panel introduces the demo;
// "次へ" starts the scene player (DemoScenePlayer), which drives this window through the
// DemoView calls. From the last scene on, every way of closing hands the buildings over once;
// before it, closing ends the demonstration and hands nothing over.

#include <QImage>
#include <QRect>
#include <cstdint>
#include <utility>
#include <vector>

#include "demo/model/demo_line_model.h"
#include "demo/model/demo_view.h"
#include "demo/model/scene_player.h"
#include "lineeditor/line_window_layout.h"
#include "platform/control_array.h"
#include "platform/form.h"
#include "platform/timer.h"

class QMenuBar;

namespace umbrane {

class CommandButton;
class DemoMainHost;
class ImageControl;
class Label;
class Menu;
class SSPanel;

class InputDemoLineFrm : public Form, public LineWindowControls, private DemoView {
  Q_OBJECT

 public:
  explicit InputDemoLineFrm(DemoMainHost& host);
  ~InputDemoLineFrm() override;

  // ---- beside the editor's layout
  QMenuBar* MenuBar = nullptr;
  Menu* FileMenu = nullptr;  // "ファイル(&F)", disabled

  // ---- guidance panels
  SSPanel* StartPnl = nullptr;
  ControlArray<Label> MssagwPnl;  // the introduction's seven lines
  CommandButton* NextCmd = nullptr;
  CommandButton* CancelCmd = nullptr;
  SSPanel* MessagePnl = nullptr;
  SSPanel* FocusPnl = nullptr;
  SSPanel* ResidentTimePnl = nullptr;
  SSPanel* OnDemoPnl = nullptr;
  ImageControl* TopMenuPnl = nullptr;
  ImageControl* ArrowPnl = nullptr;
  ImageControl* ElpsoidPnl = nullptr;
  ImageControl* TopLinePen = nullptr;
  ImageControl* WallLinePen = nullptr;
  ImageControl* BillTopPen = nullptr;
  ImageControl* BusyPnl = nullptr;
  ImageControl* MousePointerPnl = nullptr;

  // ---- the two photographs, held hidden
  QImage Sample2Pic;  // 788 x 678, demo 1
  QImage SamplePic1;  // 780 x 678, demo 2

  // ---- scene players: demo 1 and demo 2, 990 ms once started
  Timer ResidentTmr;
  Timer Resident2Tmr;
  // A hand-over due while a computation runs tries again on this single shot, one at a time.
  Timer HandOverRetryTmr;

  // ---- the demo's state, readable by tests and the screenshot tool
  const DemoLineModel& Model() const { return model_; }
  const DemoScenePlayer& Player() const { return player_; }
  std::int16_t mFirstActivate = 0;
  // Whether a hand-over waits for a running computation to end.
  bool HandOverWaiting() const { return HandOverRetryTmr.Interval() > 0; }

  // ---- handlers
  void NextCmd_Click();
  void CancelCmd_Click();
  void CloseCmd_Click();
  void ResidentTmr_Timer();
  void Resident2Tmr_Timer();
  void HandOverRetryTmr_Timer();
  void SlopeOrFlatRbn_Click(int index, int value);
  void InputModeRbn_Click(int index, int value);
  void ResetDataCmd_Click();
  void ClearPhotoCmd_Click();
  // The plan map; the index selects nothing (the demo's map highlights no roof).
  void ShowFlatLineMap(int index);

 protected:
  void Form_Load() override;
  void Form_Activate() override;
  void Form_QueryUnload(bool& cancel, UnloadMode mode) override;
  void Form_Unload(bool& cancel) override;

 private:
  // DemoView
  void SetPanelVisible(DemoPanel panel, bool visible) override;
  void PlacePanelAt(DemoPanel panel, float x, float y) override;
  void PlaceTopMenuAtWindowCorner() override;
  void SetMessagePanel(const std::string& caption, float left, float width) override;
  void SetFocusPanel(const std::string& caption, float left, float width) override;
  void ShowCountdown(int ticksLeft) override;
  void LoadDemoPicture(int demo) override;
  void LoadDemoLineData(int demo) override;
  void DrawDemoSlopeHeading() override;
  void DrawDemoSlopeLinesSoFar() override;
  void ClearDemoPhotoAndShowLines() override;
  void ShowDemoFlatLineMap() override;
  void DrawPhotoLine(float x1, float y1, float x2, float y2, std::int32_t colour) override;
  void StopSceneTimer() override;
  void CloseDemoWindow() override;

  void BuildControls();
  void BuildPanels();
  void ConnectHandlers();
  void RestoreDesign();
  QWidget* PanelWidget(DemoPanel panel) const;
  void PressSlopeRibbon();
  void PlaceInPhotoAlongX(QWidget* panel, float left, float width);
  void LoadDemoPhoto(const QImage& picture);
  // Hands over now, or (a computation runs) arms the retry and says false.
  bool HandOverWhenIdle();

  DemoMainHost& host_;
  DemoLineModel model_;
  DemoScenePlayer player_{*this, model_};
  bool scriptReady_ = false;  // the first activation filled a script: "次へ" may start it
  bool handedOver_ = false;
  // The panels' laid-out places, where each load puts them back.
  std::vector<std::pair<QWidget*, QRect>> designedPlaces_;
};

}  // namespace umbrane
