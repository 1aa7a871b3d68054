#pragma once
// The main window: header (site, date, time of day, mesh, the two computations), side panel
// (reset, stop, clear, pan, pointer readout, elevation mask, demo buttons, picture save and
// print, the plan tools), the plan view and the menus. It starts the three computations of
// the core and is the ComputationHost they draw through.
//
// Members and handlers keep the window's given names (MainWorkingFrm::LatDataTxt_Change is
// the Change of LatDataTxt). Plan editing, project files, the height dialog, picture save
// and print fill in the handlers declared here in their own files.

#include <QPointer>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>

#include "core/computation_host.h"
#include "demo/model/demo_state.h"
#include "demo/window/demo_main_host.h"
#include "lineeditor/line_editor_host.h"
#include "mainwindow/plan_edit_session.h"
#include "results/plan_buildings.h"
#include "platform/form.h"
#include "platform/timer.h"

class QMenuBar;
class QWidget;

namespace umbrane {

class Label;
class TextBox;
class DropDownList;
class HScrollBar;
class OptionButton;
class SSCommand;
class SSFrame;
class SSPanel;
class SSRibbon;
class PictureBox;
class Canvas;
class CalencerOCXHost;
class Menu;
class MenuEntry;
struct SiteModel;
class SkyPlotFrm;
class LonLatJapanFrm;
class Manual3Frm;
class InputLineFrm;
class InputDemoLineFrm;
class DemoSequencer;
class MainWindowDemoStage;

class MainWorkingFrm : public Form, public ComputationHost, public LineEditorHost, public DemoMainHost {
 public:
  explicit MainWorkingFrm(SiteModel& model);
  ~MainWorkingFrm() override;

  // ---- public members other windows use
  std::int16_t pActiveBuildingNum = -1;
  // The demo sequence's stage and its tick within the stage (main_window_demo.cpp).
  DemoSequenceState mDemoSequence;
  std::int16_t& pDemoIndex = mDemoSequence.pDemoIndex;
  std::int16_t& mDemoTickCount = mDemoSequence.mDemoTickCount;
  void ShowInputBillTopArea(int index1) override;

  // ---- window-level state
  std::int16_t mLoading = 0;
  float mClickX = 0;
  float mClickY = 0;
  std::int16_t mEditMode = -1;
  std::int16_t mPlanEditCount = 0;  // saturates at 32767: the close question is never skipped
  std::int16_t mSampleLoaded = 0;
  QString mProtectedFileName = "AreaBillData1.dat";
  QString mProjectFileName = "Project1.dat";
  SelectionMarks mMarks;

  // ---- the plan tools' work in progress between mouse events (plan_edit_tools.cpp)
  PlanEditSession& PlanEdit() { return *planEdit_; }

  // Adds one plan edit without ever wrapping past the int16 range.
  void CountPlanEdit();
  // The buildings were replaced: the selection and a shown result belonged to the old ones.
  void ForgetSelectionAndShownResult();

  // ---- controls: header
  PictureBox* HeaderPic = nullptr;
  SSFrame* LonLatDataFlm = nullptr;
  Label* LatHdLbl = nullptr;
  TextBox* LatDataTxt = nullptr;
  Label* LonHdLbl = nullptr;
  TextBox* LonDataTxt = nullptr;
  SSRibbon* DispLonLatRbn = nullptr;
  std::array<SSFrame*, 3> AlmanacFlm{};  // (1) side panel, (2) header
  SSCommand* SetDataCmd = nullptr;
  Label* DateLbl = nullptr;
  SSFrame* ComputeOneTimeFlm = nullptr;
  HScrollBar* TimeScl = nullptr;
  Label* CurrentTimtLbl = nullptr;
  Label* Label1 = nullptr;
  SSCommand* ComputeAreaOneTimeSunLightCmd = nullptr;
  SSFrame* ComputeMeanTimeFlm = nullptr;
  Label* Label4 = nullptr;
  OptionButton* SmallMeshOpt = nullptr;
  OptionButton* MiddleMeshOpt = nullptr;
  OptionButton* LargeMeshOpt = nullptr;
  SSCommand* ComputeAreaMeanSunLightCmd = nullptr;

  // ---- controls: side panel
  PictureBox* CarStatusPic = nullptr;
  SSFrame* SSFrame1 = nullptr;
  SSCommand* InitializeDataCmd = nullptr;
  SSCommand* StopComputeCmd = nullptr;
  SSCommand* InitialDisPlayCmd = nullptr;
  SSFrame* SSFrame7 = nullptr;
  std::array<SSCommand*, 4> MoveImgCmd{};
  SSFrame* DispXYFlm = nullptr;
  Label* Label2 = nullptr;
  Label* Label3 = nullptr;
  Label* DispValue_X = nullptr;
  Label* DispValue_Y = nullptr;
  SSCommand* ElevationMaskCmd = nullptr;
  DropDownList* ElevationCmb = nullptr;
  SSCommand* Command1 = nullptr;  // never shown; its click builds the sun table
  SSFrame* ThreeDExsampleFlm = nullptr;
  SSCommand* ThreeDExsampleCmd = nullptr;
  SSCommand* ThreeDExsample2Cmd = nullptr;
  SSCommand* SaveDisplayPicCmd = nullptr;
  SSCommand* PrintDisplayCmd = nullptr;
  SSFrame* ClickOnPicBoxFlm = nullptr;
  std::array<SSRibbon*, 7> ClickPicRbn{};

  // ---- the plan view, its demo panels and the date picker's container
  PictureBox* PhotoPic = nullptr;
  std::array<SSPanel*, 3> PopupMenuPnl{};
  SSPanel* MessagePnl = nullptr;
  SSPanel* OnDemoPnl = nullptr;
  QWidget* CalencerOCX1 = nullptr;  // the date picker is hosted inside this container
  QString CalencerValue() const;    // the picker's date text (today's without the picker)

  // ---- non-visual
  Timer DemoTmr;
  Timer DemoHandleTmr;

  // ---- menus
  QMenuBar* MenuBar = nullptr;
  Menu* FileHandleMenu = nullptr;
  MenuEntry* TheNewProjectMenu = nullptr;
  MenuEntry* OpenProjectMenu = nullptr;
  MenuEntry* SaveProjectMenu = nullptr;
  MenuEntry* ReadSampleDataMemu = nullptr;
  MenuEntry* AroundBuildingInputMenu = nullptr;
  MenuEntry* HelpMenu = nullptr;
  Menu* EditingDataMenu = nullptr;  // never shown in the bar: a popup of the plan view
  MenuEntry* SetBuildingHeightMenu = nullptr;
  MenuEntry* DeleteBuildingMenu = nullptr;
  MenuEntry* EstimatePointSunLightMenu = nullptr;
  MenuEntry* EstimateAreaOneTimeSunLightMenu = nullptr;
  MenuEntry* EstimateAreaMeanSunLightMenu = nullptr;
  MenuEntry* ChangeLevelMenu = nullptr;
  Menu* LineDrawMenu = nullptr;  // hidden submenu of EditingDataMenu, also a popup
  MenuEntry* StopLineDrawMenu = nullptr;
  MenuEntry* SelectTopAreaMenu = nullptr;
  MenuEntry* ZoomUpDownMenu = nullptr;
  MenuEntry* RectangleBillMenu = nullptr;
  MenuEntry* DrawTopLineMenu = nullptr;
  MenuEntry* MovePointMenu = nullptr;
  MenuEntry* AddTopPointMenu = nullptr;
  MenuEntry* RemoveTopPointMenu = nullptr;

  // ---- life cycle
  void Form_Load() override;
  void Form_Activate() override;
  void Form_QueryUnload(bool& cancel, UnloadMode mode) override;
  void InitializeWorkingData();
  void InitializeDataCmd_Click();
  // Takes the site, date and mask from the header into the computation settings.
  void LoadComputeConditions();
  void TheNewProjectMenu_Click();

  // ---- header and side-panel commands
  void InitialDisPlayCmd_Click();
  void SetDataCmd_Click();
  void CalencerOCX1_Click();
  void HeaderPic_Click();
  void CarStatusPic_Click();
  void LatDataTxt_Change();
  void LonDataTxt_Change();
  void DispLonLatRbn_Click(int value);
  void ElevationCmb_Click();
  void TimeScl_Change();
  void ComputeAreaOneTimeSunLightCmd_Click();
  void ComputeAreaMeanSunLightCmd_Click();
  void EstimatePointSunLightMenu_Click();
  void EstimateAreaOneTimeSunLightMenu_Click();
  void EstimateAreaMeanSunLightMenu_Click();
  void StopComputeCmd_Click();
  void AroundBuildingInputMenu_Click();
  void HelpMenu_Click();
  void Command1_Click();

  // ---- plan view
  void MoveImgCmd_Click(int index);
  void RedrawWithResults() override;
  // Zoom step +1 (in) or -1 (out), clamped to 0..40, about the site; redraws with the
  // selection highlighted and the result on show.
  void ZoomPlanView(int stepChange);
  void DrawPlanBuildings(int h);
  void MarkSelectionCorners(float maxX, float minX, float maxY, float minY);
  void EraseSelectionCorners();
  void DrawObstacleAreaFrame();
  void DrawPredictionAreaFrame();
  void DrawScaleBarAndCompass(int step) override;
  void DrawSunDirectionArrow(int t) override;
  void RedrawOneTimeSunLightMesh();
  void RedrawMeanSunLightMesh();
  void DrawOneTimeSunLightLegend() override;
  void DrawMeanSunLightLegend() override;
  Canvas& Plan();

  // ---- handlers filled in by plan editing, project files, the height dialog, picture save,
  // print and the demos (their own files); declared here so the controls can reach them.
  void ClickPicRbn_Click(int index, int value);
  void PhotoPic_MouseDown(int button, int shift, float x, float y);
  void PhotoPic_MouseMove(int button, int shift, float x, float y);
  void PhotoPic_MouseUp(int button, int shift, float x, float y);
  void PhotoPic_Click();
  void PhotoPic_DblClick();
  void OpenProjectMenu_Click();
  void SaveProjectMenu_Click();
  void ReadSampleDataMemu_Click();
  void SetBuildingHeightMenu_Click();
  void SaveDisplayPicCmd_Click();
  void PrintDisplayCmd_Click();
  void ThreeDExsampleCmd_Click();
  void ThreeDExsample2Cmd_Click();
  // The pointer over the demo buttons: the push pointer while the window's is the default.
  void ShowDemo1PushCursor();
  void ShowDemo2PushCursor();
  void RestoreDemo1Pointer();
  void RestoreDemo2Pointer();
  void StopLineDrawMenu_Click();
  void LineDrawMenuEntry_Click(int tool);  // "選択" .. "ポイント削除" are tools 0..6
  void DemoTmr_Timer();
  void DemoHandleTmr_Timer();

  // ---- settings file
  void ReadSettingFile();
  void SaveSettingFile();

  // Which stored result the redraws paint back (the core keeps the flags with the result).
  bool OneTimeShown() const;
  bool MeanShown() const;
  // The result on show and its legend, over a plan that was just redrawn.
  void RedrawShownResult();
  void RedrawOneTimeResultAndLegend();
  void RedrawMeanResultAndLegend();

  // ---- ComputationHost
  ComputationInputs ReadComputationInputs() override;
  HeaderInputs ReadHeaderInputs();
  void SelectMaskItem(int index) override;
  void SetComputeCommandsEnabled(bool enabled) override;
  void PrintPlanTitle(int x, int y, const std::string& text) override;
  void MarkComputedPoint(float x, float y) override;
  void PaintCell(int areaColumn, int areaRow, std::uint32_t colour) override;
  void ShowPointSunLight() override;
  void OnDemoOneTimeFinished() override;
  void ShowMessage(const std::string& text) override;

  // ---- LineEditorHost
  Form& EditorOwner() override { return *this; }
  SiteModel& HandOverTarget() override { return model_; }
  void BuildingsHandedOver() override;
  // The building-line editor, once it was opened (it keeps its state between openings).
  InputLineFrm* LineEditor() const;

  // ---- DemoMainHost (HandOverTarget above serves both windows)
  Form& DemoOwner() override { return *this; }
  bool AnyComputationBusy() const override;
  void DemoBuildingsHandedOver() override;
  // The demo window, once a demo button opened it.
  InputDemoLineFrm* DemoWindow() const;

 private:
  QWidget* ClientArea() { return clientArea_; }
  QImage PanButtonPicture(int index) const;
  void BuildControls();
  void BuildHeader();
  void BuildSidePanel();
  void BuildPlanView();
  void BuildMenus();
  void ConnectHandlers();
  void CheckSiteBox(TextBox* box, bool (*inRange)(double));
  void SetAreaCommandsAvailable(bool available);
  void SelectMaskIndex(int index);
  // Ends the program from a close request: the settings are written, no other window's
  // close handler runs.
  void EndProgram();
  // Creates the date picker in CalencerOCX1; without it the window keeps today's date.
  void HostDatePicker();
  // The demo sequence the demo buttons and timers forward to, made on first use.
  DemoSequencer& Sequencer();
  bool LineEditorLoaded() const;
  bool DemoWindowLoaded() const;
  friend class MainWindowDemoStage;

  SiteModel& model_;
  std::unique_ptr<PlanEditSession> planEdit_;
  std::unique_ptr<CalencerOCXHost> calencerOCX_;
  // The windows this one opens; each is discarded when it closes.
  QPointer<SkyPlotFrm> mSkyPlotFrm;
  QPointer<LonLatJapanFrm> mLonLatJapanFrm;
  QPointer<Manual3Frm> mManual3Frm;
  QPointer<InputLineFrm> mInputLineFrm;
  QPointer<InputDemoLineFrm> mInputDemoLineFrm;
  std::unique_ptr<MainWindowDemoStage> demoStage_;
  std::unique_ptr<DemoSequencer> demoSequencer_;
  QWidget* clientArea_ = nullptr;
};

}  // namespace umbrane
