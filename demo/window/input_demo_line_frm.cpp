// The demo window's life cycle: load, the start panel at the first activation, "次へ" and
// "ｷｬﾝｾﾙ", the two scene players' timers, the close with its one hand-over, and the view
// ribbons and clear buttons that stay live while the demo plays.
#include "demo/window/input_demo_line_frm.h"

#include "assets/builtin_pictures.h"
#include "core/program_flags.h"
#include "demo/model/demo_hand_over.h"
#include "demo/model/demo_state.h"
#include "demo/model/scene_scripts.h"
#include "demo/window/demo_main_host.h"
#include "demo/window/demo_views.h"
#include "lineeditor/line_window_layout.h"
#include "lineeditor/north_dial_math.h"
#include "obliqueedit/geometry/flat_zoom_table.h"
#include "platform/command_button.h"
#include "platform/container_units.h"
#include "platform/image_control.h"
#include "platform/label.h"
#include "platform/picture_box.h"
#include "platform/ss_panel.h"
#include "platform/ss_ribbon.h"
#include "platform/text_box.h"
#include "platform/units.h"

namespace umbrane {
namespace {

constexpr int kSceneTickMilliseconds = 990;
constexpr int kHandOverRetryMilliseconds = 1000;

}  // namespace

InputDemoLineFrm::InputDemoLineFrm(DemoMainHost& host) : Form(&host.DemoOwner()), host_(host) {
  builtin_pictures::InitBuiltinPictures();
  setObjectName(QStringLiteral("InputDemoLineFrm"));
  SetBackColor(kLineWindowBackColour);
  BuildControls();
  SetBorderStyle(FormBorder::kFixedSingle);
  Sample2Pic = QImage(QString::fromLatin1(builtin_pictures::kSamplePhoto2));
  SamplePic1 = QImage(QString::fromLatin1(builtin_pictures::kSamplePhoto1));
  ConnectHandlers();
  HandOverRetryTmr.Elapsed = [this] { HandOverRetryTmr_Timer(); };
  for (Timer* timer : {&ResidentTmr, &Resident2Tmr, &HandOverRetryTmr}) timer->SetInterval(0);
}

InputDemoLineFrm::~InputDemoLineFrm() = default;

// ---- load and first activation

void InputDemoLineFrm::Form_Load() {
  MovePixels(0, 0);
  RestoreDesign();

  Canvas& photo = PhotoPic->canvas();
  photo.SetDrawMode(DrawMode::kCopyPen);
  photo.SetDrawWidth(2);
  photo.Scale(-photo.PixelWidth() / 2.0, photo.PixelHeight() / 2.0, photo.PixelWidth(), -photo.PixelHeight());

  // No roofs until scene 2 fills the model; the pick slots beyond the data read (0, 0).
  model_ = DemoLineModel{};
  mFirstActivate = -1;

  Canvas& dial = AzimusPic->canvas();
  dial.Scale(-100, 100, 200, -200);
  dial.Cls();
  dial.PaintPicture(QImage(QString::fromLatin1(builtin_pictures::kNorthDial)), -100, 100, 200, -200);
  const MarkerPlace north = MarkerPlaceForBearing(0.0);
  MoveInContainerUnits(PointImg, north.left, north.top);

  for (QWidget* panel : std::initializer_list<QWidget*>{ArrowPnl, ElpsoidPnl, TopLinePen, WallLinePen, BillTopPen,
                                                        FocusPnl, BusyPnl, MousePointerPnl, TopMenuPnl}) {
    panel->hide();
  }
  player_.Reset();
  PressSlopeRibbon();
}

void InputDemoLineFrm::RestoreDesign() {
  // A window loaded again starts as designed: no photograph, the panels where they were
  // laid out, nothing counted, no timer running.
  for (Timer* timer : {&ResidentTmr, &Resident2Tmr, &HandOverRetryTmr}) timer->SetInterval(0);
  scriptReady_ = false;
  handedOver_ = false;
  SetCaption(QStringLiteral("InputLine"));
  for (TextBox* box : {VerHeightmTxt, IncliHeightmTxt, VerHeightTxt, IncliHeightTxt}) box->SetText({});
  AzimusTxt->SetText(QStringLiteral("0"));

  PhotoPic->canvas().SetPicture(QImage());
  PhotoPic->canvas().ScalePixels();
  const int width = TwipsToPixels(kDesignedPhotoWidthTwips);
  const int height = TwipsToPixels(kDesignedPhotoHeightTwips);
  PhotoPic->SetInnerSize(width, height);
  MoveInContainerUnits(PhotoPic, kDesignedPhotoLeftTwips / kTwipsPerPixel, kDesignedPhotoTopTwips / kTwipsPerPixel,
                       width, height);
  PhotoPic->canvas().Cls();
  for (const auto& [panel, place] : designedPlaces_) panel->setGeometry(place);
  for (SSPanel* panel : {MessagePnl, FocusPnl, ResidentTimePnl, OnDemoPnl}) panel->SetCaption({});
  for (QWidget* panel : std::initializer_list<QWidget*>{StartPnl, MessagePnl, ResidentTimePnl, OnDemoPnl}) {
    panel->show();
  }
  for (SSRibbon* ribbon : InputModeRbn) ribbon->SetValue(kRibbonUp);
}

void InputDemoLineFrm::Form_Activate() {
  if (mFirstActivate != -1) return;
  PressSlopeRibbon();
  mFirstActivate = 0;
  if (gDemoMode != -1) return;
  const auto* introduction = DemoIntroductionLines(gDemoNumber);
  if (introduction == nullptr) return;
  MessagePnl->hide();
  for (int k = 0; k < kDemoIntroductionLineCount; ++k) {
    const std::string_view line = (*introduction)[static_cast<std::size_t>(k)];
    MssagwPnl[k]->SetCaption(QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())));
  }
  scriptReady_ = player_.SetUpScript(gDemoNumber);
  StartPnl->show();
  StartPnl->raise();
}

void InputDemoLineFrm::PressSlopeRibbon() {
  // Pressed from code: the slope view's settings apply also when the ribbon is down already.
  if (SlopeOrFlatRbn[0]->Value() == kRibbonDown) {
    SlopeOrFlatRbn_Click(0, kRibbonDown);
  } else {
    SlopeOrFlatRbn[0]->SetValue(kRibbonDown);
  }
}

// ---- start panel

void InputDemoLineFrm::NextCmd_Click() {
  // Only the start panel's first "次へ" starts a player: the script must be there, and a
  // demo already playing is not started over.
  if (!scriptReady_ || ResidentTmr.Interval() > 0 || Resident2Tmr.Interval() > 0) return;
  Timer* timer = nullptr;
  QString caption;
  if (gDemoNumber == 1) {
    timer = &ResidentTmr;
    caption = QStringLiteral("デモ-1");
  } else if (gDemoNumber == 2) {
    timer = &Resident2Tmr;
    caption = QStringLiteral("デモ-2");
  } else {
    return;
  }
  scriptReady_ = false;
  MessagePnl->show();
  timer->SetInterval(kSceneTickMilliseconds);
  timer->SetEnabled(true);
  player_.Start();
  OnDemoPnl->SetCaption(caption);
  StartPnl->hide();
}

void InputDemoLineFrm::CancelCmd_Click() {
  gDemoMode = 0;
  Unload();
}

// ---- scene players

void InputDemoLineFrm::ResidentTmr_Timer() { player_.Tick(1); }
void InputDemoLineFrm::Resident2Tmr_Timer() { player_.Tick(2); }

// ---- close and hand-over

void InputDemoLineFrm::HandOverRetryTmr_Timer() {
  HandOverRetryTmr.SetInterval(0);
  CloseCmd_Click();
}

void InputDemoLineFrm::CloseCmd_Click() {
  if (player_.Finished() && !HandOverWhenIdle()) return;  // the window closes once it has handed over
  Unload();
}

void InputDemoLineFrm::Form_QueryUnload(bool& cancel, UnloadMode /*mode*/) {
  if (!player_.Finished()) {
    gDemoMode = 0;
    return;
  }
  // From the last scene on, every way of closing hands the buildings over, once; while a
  // computation runs the close waits for it.
  if (!HandOverWhenIdle()) cancel = true;
}

bool InputDemoLineFrm::HandOverWhenIdle() {
  if (handedOver_) return true;
  // The main window's buildings are never replaced under a running computation: the
  // hand-over waits, one retry at a time, a second apart.
  if (host_.AnyComputationBusy()) {
    if (HandOverRetryTmr.Interval() == 0) HandOverRetryTmr.SetInterval(kHandOverRetryMilliseconds);
    return false;
  }
  HandOverRetryTmr.SetInterval(0);
  handedOver_ = true;
  SiteModel& main = host_.HandOverTarget();
  PassDemoDataToMain(model_, main.buildings);
  SetDemoHandOverZoom(TheFlatZoom(), main.zoom, main.view);
  StopSceneTimer();
  host_.DemoBuildingsHandedOver();
  return true;
}

void InputDemoLineFrm::Form_Unload(bool& /*cancel*/) {
  // No tick may reach a window that is gone.
  for (Timer* timer : {&ResidentTmr, &Resident2Tmr, &HandOverRetryTmr}) timer->SetInterval(0);
}

// ---- ribbons and buttons

void InputDemoLineFrm::SlopeOrFlatRbn_Click(int index, int value) {
  if (value != kRibbonDown) return;
  const bool flatView = index == 1;
  if (flatView) {
    RemoveDemoPhoto(PhotoPic->canvas());
  } else {
    PhotoPic->canvas().SetDrawWidth(2);
  }
  // Neither view draws anything: the scenes draw their own views.
  InputModeRbn[1]->setEnabled(flatView);
  for (int mode : {2, 3, 5, 6}) InputModeRbn[mode]->setEnabled(!flatView);
}

void InputDemoLineFrm::InputModeRbn_Click(int /*index*/, int /*value*/) {}

void InputDemoLineFrm::ResetDataCmd_Click() { RemoveDemoPhoto(PhotoPic->canvas()); }

void InputDemoLineFrm::ClearPhotoCmd_Click() {}

void InputDemoLineFrm::ShowFlatLineMap(int /*index*/) { umbrane::ShowDemoFlatLineMap(PhotoPic->canvas(), model_); }

}  // namespace umbrane
