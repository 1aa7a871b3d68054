/*
 * Runs the point sunlight window: the constructor builds the controls, loading sets the scales of
 * both plots, and the first activation draws them. After that a slider change moves the time
 * cursor on the chart and the sun picture on the sky plot. The cursor is an XOR line that
 * disappears only when drawn again at the same place, so its position and visibility are
 * remembered between changes. In a demonstration two independent timers run, one sweeping the
 * slider and one counting down to the closing of the window.
 */
#include "results/skyplot/sky_plot_frm.h"

#include <QImage>

#include "assets/builtin_pictures.h"
#include "core/clock_text.h"
#include "core/site_model.h"
#include "platform/command_button.h"
#include "platform/container_units.h"
#include "platform/image_control.h"
#include "platform/label.h"
#include "platform/picture_box.h"
#include "platform/scroll_bar.h"
#include "platform/ss_panel.h"
#include "platform/timer.h"
#include "platform/units.h"

namespace umbrane {
namespace {

// The sweep from step 48 to 240 takes 192 ticks, about 19.2 seconds, so it ends before the
// countdown closes the window; a longer interval here needs a longer countdown.
constexpr int kShiftIntervalMs = 100;
constexpr int kCountdownIntervalMs = 1000;
constexpr std::int16_t kDemoSeconds = 20;

// QImage reports no error for a resource it cannot load; it just yields a null image.
QImage BuiltinPicture(const char* resource) {
  builtin_pictures::InitBuiltinPictures();
  return QImage(QString::fromLatin1(resource));
}


// Places a control inside a picture box at its design place in twips: like every child of a
// box, it is measured from the box's inner corner, inside the border.
void PlaceInsideBoxTwips(QWidget* control, const PictureBox* box, double left, double top, double width,
                         double height) {
  MoveInTwips(control, left, top, width, height);
  // Shifts the position set by the line above, so the two steps cannot be swapped.
  control->move(control->pos() + box->CanvasOrigin());
}

// A legend label takes its text's own size at its design place inside the box.
void PlaceLegendLabel(Label* label, const PictureBox* box, double left, double top) {
  label->SetTransparent(true);
  label->adjustSize();
  label->move(QPoint(TwipsToPixels(left), TwipsToPixels(top)) + box->CanvasOrigin());
}

ImageControl* MakeSunImage(QWidget* parent, const QImage& picture) {
  auto* image = new ImageControl(parent);
  image->SetPicture(picture);
  image->SetStretch(true);
  return image;
}

}  // namespace

// Create the window with new: Qt deletes it once a close is accepted. The model is held by
// reference, must outlive the window, and is read again at each redraw and slider change.
SkyPlotFrm::SkyPlotFrm(const SiteModel& model, DemoLink demo, QWidget* parent)
    : Form(parent), model_(model), demo_(std::move(demo)) {
  setAttribute(Qt::WA_DeleteOnClose);  // each opening starts afresh
  SetCaption(QStringLiteral("ポイント日照予測"));
  SetClientSizeTwips(14550, 5445);
  SetBorderStyle(FormBorder::kFixedDialog);
  CreateControls();
}

// The raw control pointers need no delete, since Qt destroys children together with their parent.
SkyPlotFrm::~SkyPlotFrm() = default;

void SkyPlotFrm::CreateControls() {
  const QImage sun = BuiltinPicture(builtin_pictures::kSun);
  const QImage behind = BuiltinPicture(builtin_pictures::kSunBehindObstacle);

  SkyPlotPic = new PictureBox(this, BoxBorder::kFixedSingle3D);
  MoveInTwips(SkyPlotPic, 60, 0, 5655, 5295);
  SkyPlotPic->canvas().SetBackColor(kWhite);
  SkyPlotPic->canvas().Cls();

  Image1 = MakeSunImage(SkyPlotPic, sun);
  PlaceInsideBoxTwips(Image1, SkyPlotPic, 60, 4500, 255, 270);
  Label2 = new Label(SkyPlotPic, QStringLiteral("日照状態太陽"));
  PlaceLegendLabel(Label2, SkyPlotPic, 420, 4560);
  Image2 = MakeSunImage(SkyPlotPic, behind);
  PlaceInsideBoxTwips(Image2, SkyPlotPic, 60, 4860, 255, 270);
  Label3 = new Label(SkyPlotPic, QStringLiteral("障害物の後ろの太陽"));
  PlaceLegendLabel(Label3, SkyPlotPic, 420, 4920);
  SunImg = MakeSunImage(SkyPlotPic, sun);
  // Only the size counts here; TimeScl_Change sets the real position before the picture is shown.
  MoveInTwips(SunImg, 0, 0, 255, 270);
  SunImg->hide();
  BackSunImg = MakeSunImage(SkyPlotPic, behind);
  MoveInTwips(BackSunImg, 0, 0, 255, 270);
  BackSunImg->hide();

  SroundingSkyPic = new PictureBox(this, BoxBorder::kFixedSingle3D);
  MoveInTwips(SroundingSkyPic, 5700, 0, 8835, 3855);
  SroundingSkyPic->canvas().SetBackColor(kWhite);
  SroundingSkyPic->canvas().Cls();

  CurrentTimtHdLbl = new Label(this, QStringLiteral("現在の時刻"));
  CurrentTimtHdLbl->SetFontSpec(FontSpec{.sizePoints = 11.25, .bold = false});
  MoveInTwips(CurrentTimtHdLbl, 5760, 4020, 1155, 315);
  CurrentTimtLbl = new Label(this);
  CurrentTimtLbl->SetFontSpec(FontSpec{.sizePoints = 11.25, .bold = true});
  CurrentTimtLbl->SetForeColor(0xFF0000);
  MoveInTwips(CurrentTimtLbl, 7020, 4020, 1035, 315);

  TimeScl = new HScrollBar(this);
  MoveInTwips(TimeScl, 8220, 4020, 5955, 255);
  // The range has to match kFirstChartStep and kLastChartStep, which the chart and the
  // demonstration sweep run over.
  TimeScl->SetMin(48);
  TimeScl->SetMax(240);
  TimeScl->SetValue(48);
  // Attached after the range and start value are set, so those calls cannot run the handler before
  // Form_Load has given the plots their scales.
  TimeScl->Change = [this] { TimeScl_Change(); };

  Label1 = new Label(this, QStringLiteral("時刻シフト"));
  Label1->move(TwipsToPixels(10260), TwipsToPixels(4380));
  Label1->adjustSize();

  OnDemoPnl = new SSPanel(this, QStringLiteral("デモ中"));
  OnDemoPnl->SetPicture(BuiltinPicture(builtin_pictures::kDemoMarkerFrame));
  OnDemoPnl->SetFontSpec(FontSpec{.sizePoints = 12.0, .bold = true});
  MoveInTwips(OnDemoPnl, 5940, 4740, 1995, 555);
  OnDemoPnl->hide();
  ResidentTimePnl = new SSPanel(this);
  ResidentTimePnl->SetFontSpec(FontSpec{.sizePoints = 14.25, .bold = true});
  MoveInTwips(ResidentTimePnl, 8700, 4740, 615, 615);
  ResidentTimePnl->hide();

  CloseCmd = new CommandButton(this, QStringLiteral("閉じる"));
  MoveInTwips(CloseCmd, 12480, 4740, 1335, 375);
  CloseCmd->Click = [this] { CloseCmd_Click(); };

  ShiftTmr = new Timer(this);
  ShiftTmr->Elapsed = [this] { ShiftTmr_Timer(); };
  DemoTmr = new Timer(this);
  DemoTmr->Elapsed = [this] { DemoTmr_Timer(); };
}

// Bundles views into the model's arrays without copying them, so the result is for immediate use
// and must not be kept across a new computation. Elevation comes before azimuth; both are float
// spans, so a swap would still compile.
skyplot::SkyPlotInputs SkyPlotFrm::Inputs() const {
  const SunTable& sun = model_.sun;
  const auto& profile = model_.grids.gHorizonProfile;
  return {{{sun.gSunElevation.data(), static_cast<std::size_t>(sun.gSunElevation.size())},
           {sun.gSunAzimuth.data(), static_cast<std::size_t>(sun.gSunAzimuth.size())}},
          {profile.data(), static_cast<std::size_t>(profile.size())},
          model_.settings.gElevationMask};
}

// A window opened without a demo link has empty callbacks, and calling an empty std::function
// throws, hence the test before the call.
bool SkyPlotFrm::DemoRunning() const { return demo_.IsDemoRunning && demo_.IsDemoRunning(); }

// The scales must be in place before the first activation draws anything; -1 marks that drawing as
// still to be done.
void SkyPlotFrm::Form_Load() {
  MovePixels(0, 0);
  skyplot::SetChartScale(SroundingSkyPic->canvas());
  skyplot::SetSkyPlotScale(SkyPlotPic->canvas());
  mFirstActivate = -1;
}

// The order matters. Bars and sun track go down first so that the grid lines stay visible over
// them, and the obstacle label relies on the font that DrawBaseCircle leaves behind.
void SkyPlotFrm::ShowPointSunLight() {
  SroundingSkyPic->canvas().Cls();
  SkyPlotPic->canvas().Cls();
  ShowSkySunHeight();
  ShowSunSkyObit();
  DrawBaseLine();
  DrawBaseCircle();
  DispSurroundOBS();
  DispSurroundEleveMask();
}

void SkyPlotFrm::DrawBaseCircle() { skyplot::PaintPolarGrid(SkyPlotPic->canvas()); }

// Expects a chart just cleared. The clearing has already wiped the cursor line, so were
// mCursorShown left at -1, the next slider change would XOR a stray line at the old place instead
// of removing one.
void SkyPlotFrm::DrawBaseLine() {
  skyplot::PaintChartFrame(SroundingSkyPic->canvas());
  // A redraw leaves no cursor and no sun; the slider keeps its value.
  mCursorX = 0.0F;
  mCursorShown = 0;
  SunImg->hide();
  BackSunImg->hide();
}

void SkyPlotFrm::ShowSkySunHeight() { skyplot::PaintElevationBars(SroundingSkyPic->canvas(), Inputs()); }

void SkyPlotFrm::ShowSunSkyObit() { skyplot::PaintSunTrack(SkyPlotPic->canvas(), Inputs()); }

void SkyPlotFrm::DispSurroundOBS() { skyplot::PaintObstacleHorizon(SkyPlotPic->canvas(), Inputs().horizonProfile); }

void SkyPlotFrm::DispSurroundEleveMask() {
  skyplot::PaintMaskCircle(SkyPlotPic->canvas(), model_.settings.gElevationMask);
}

// Activation comes again whenever the window regains focus; without this guard each return would
// wipe the cursor and restart the countdown and sweep.
void SkyPlotFrm::Form_Activate() {
  if (mFirstActivate != -1) return;
  ShowPointSunLight();
  mFirstActivate = 0;
  if (!DemoRunning()) return;
  OnDemoPnl->show();
  ResidentTimePnl->show();
  mDemoCountdown = kDemoSeconds;
  mShiftStep = skyplot::kFirstChartStep;
  DemoTmr->SetInterval(kCountdownIntervalMs);
  // Shows the full 20 at once, because the first countdown tick arrives only a second later.
  ResidentTimePnl->SetCaption(QString::number(mDemoCountdown));
  ShiftTmr->SetInterval(kShiftIntervalMs);
}

void SkyPlotFrm::TimeScl_Change() {
  const int step = TimeScl->Value();
  // Each step is 300 seconds: step 150 gives 45000 seconds, which is 12:30.
  CurrentTimtLbl->SetCaption(QString::fromStdString(FormatSecondsHHMM(300.0 * step)));

  Canvas& chart = SroundingSkyPic->canvas();
  // Drawing at the remembered x takes the old line away. The same float is stored and reused, so
  // both strokes hit the same pixels.
  if (mCursorShown == -1) skyplot::ToggleTimeCursor(chart, mCursorX);
  const float x = static_cast<float>(skyplot::ChartX(step));
  skyplot::ToggleTimeCursor(chart, x);
  mCursorX = x;
  mCursorShown = -1;

  const skyplot::SunIconPlacement placement =
      skyplot::PlaceSunIcon(Inputs().sun, Inputs().horizonProfile, model_.settings.gElevationMask, step);
  ImageControl* shown = nullptr;
  ImageControl* hidden = nullptr;
  switch (placement.icon) {
    case skyplot::SunIcon::kHidden:
      // Time text and cursor have been updated by now, so they keep following the slider while the
      // sun is hidden.
      SunImg->hide();
      BackSunImg->hide();
      return;
    case skyplot::SunIcon::kSunlit:
      shown = SunImg;
      hidden = BackSunImg;
      break;
    case skyplot::SunIcon::kBehindObstacle:
      shown = BackSunImg;
      hidden = SunImg;
      break;
  }
  // Hiding the other picture first and moving this one before it is shown avoids two suns, or one
  // at a stale place.
  hidden->hide();
  MoveInContainerUnits(shown, placement.topLeft.x, placement.topLeft.y);
  shown->show();
}

// Moves only the slider; time text, cursor and sun picture follow through TimeScl_Change. The
// timer stops itself on reaching the last chart step.
void SkyPlotFrm::ShiftTmr_Timer() {
  ++mShiftStep;
  TimeScl->SetValue(mShiftStep);
  if (mShiftStep >= skyplot::kLastChartStep) ShiftTmr->SetInterval(0);
}

// Zero is still displayed for a full second: the ticks show 19 down to 0, and the 21st one closes
// the window.
void SkyPlotFrm::DemoTmr_Timer() {
  --mDemoCountdown;
  if (mDemoCountdown >= 0) {
    ResidentTimePnl->SetCaption(QString::number(mDemoCountdown));
    return;
  }
  DemoTmr->SetInterval(0);
  close();
}

void SkyPlotFrm::CloseCmd_Click() { close(); }

// The demonstration state is asked afresh here, so one that ended while the window was open is not
// resumed. The cancel flag stays untouched, so closing is not refused.
void SkyPlotFrm::Form_QueryUnload(bool& /*cancel*/, UnloadMode /*mode*/) {
  // Closing by any way during the demonstration hands control back to the demo sequence.
  if (DemoRunning() && demo_.RestartMainDemoTimer) demo_.RestartMainDemoTimer();
}

// Also covers a close by hand in mid-sweep: Qt defers the deletion of a closed window, so its
// timers would otherwise still be running.
void SkyPlotFrm::Form_Unload(bool& /*cancel*/) {
  // No tick may reach a window that is going away.
  ShiftTmr->SetInterval(0);
  DemoTmr->SetInterval(0);
}

}  // namespace umbrane
