// What the scene player asks of the demo window: panels shown, hidden and moved, the
// photograph and the data set loaded, and the views drawn on the photograph.
#include "assets/builtin_pictures.h"
#include "demo/model/canned_line_data.h"
#include "demo/window/demo_views.h"
#include "demo/window/input_demo_line_frm.h"
#include "lineeditor/north_dial_math.h"
#include "obliqueedit/geometry/oblique_view_geometry.h"
#include "platform/container_units.h"
#include "platform/image_control.h"
#include "platform/picture_box.h"
#include "platform/ss_panel.h"
#include "platform/text_box.h"
#include "platform/units.h"

namespace umbrane {
namespace {

// Carries out the scene player's requests on the window's widgets, the photograph's canvas and the
// shared oblique view state. Panels are addressed by DemoPanel values, which PanelWidget turns
// into widgets. LoadDemoPhoto sets the canvas scale that later panel places and lines are measured
// in, and LoadDemoLineData then fills model_, from which the line views are drawn. The view
// geometry written by both loaders lives outside the window and stays after it closes.
QString Text(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

// Gives null for a value outside the enumeration, which is why the callers test the result. The
// start, countdown and demo marker panels have no DemoPanel value here.
QWidget* InputDemoLineFrm::PanelWidget(DemoPanel panel) const {
  switch (panel) {
    case DemoPanel::kMessage:
      return MessagePnl;
    case DemoPanel::kFocus:
      return FocusPnl;
    case DemoPanel::kTopMenu:
      return TopMenuPnl;
    case DemoPanel::kArrow:
      return ArrowPnl;
    case DemoPanel::kEllipse:
      return ElpsoidPnl;
    case DemoPanel::kTopLinePen:
      return TopLinePen;
    case DemoPanel::kWallLinePen:
      return WallLinePen;
    case DemoPanel::kBillTopPen:
      return BillTopPen;
    case DemoPanel::kBusy:
      return BusyPnl;
  }
  return nullptr;
}

void InputDemoLineFrm::SetPanelVisible(DemoPanel panel, bool visible) {
  if (QWidget* widget = PanelWidget(panel)) widget->setVisible(visible);
}

// Moves the top-left corner and keeps the size. Units are those of the widget's parent: on a 788 x
// 678 photograph with its origin in the centre, (110, 4) is pixel (504, 335).
void InputDemoLineFrm::PlacePanelAt(DemoPanel panel, float x, float y) {
  if (QWidget* widget = PanelWidget(panel)) MoveInContainerUnits(widget, x, y);
}

// The corner is that of the client area, the picture's parent, below the menu bar.
void InputDemoLineFrm::PlaceTopMenuAtWindowCorner() { TopMenuPnl->move(0, 0); }

void InputDemoLineFrm::PlaceInPhotoAlongX(QWidget* panel, float left, float width) {
  // Left and Width follow the photograph's units; Top and Height keep their laid-out pixels.
  const UserScale& scale = PhotoPic->canvas().Scaling();
  const QRect now = panel->geometry();
  // The left edge needs the scale's origin, the width only its factor. With x starting at -394 and
  // one pixel per unit, left -250 becomes pixel 144 and width 470 stays 470.
  panel->setGeometry(scale.ToDeviceX(left), now.y(), RoundToDevicePixel(width * scale.PixelsPerUnitX()),
                     now.height());
}

void InputDemoLineFrm::SetMessagePanel(const std::string& caption, float left, float width) {
  MessagePnl->SetCaption(Text(caption));
  PlaceInPhotoAlongX(MessagePnl, left, width);
}

void InputDemoLineFrm::SetFocusPanel(const std::string& caption, float left, float width) {
  FocusPnl->SetCaption(Text(caption));
  PlaceInPhotoAlongX(FocusPnl, left, width);
}

void InputDemoLineFrm::ShowCountdown(int ticksLeft) { ResidentTimePnl->SetCaption(QString::number(ticksLeft)); }

// A null picture leaves the photograph, its scale and its place as they were, but the altitudes
// and the north angle are still set.
void InputDemoLineFrm::LoadDemoPhoto(const QImage& picture) {
  const int width = picture.width();
  const int height = picture.height();
  if (!picture.isNull()) {
    PhotoPic->SetInnerSize(width, height);
    PhotoPic->canvas().SetPicture(picture);
  }
  // Both demos show the same altitudes here; the data set puts its own at the next scene.
  VerHeightmTxt->SetText(QStringLiteral("598"));
  IncliHeightmTxt->SetText(QStringLiteral("127"));
  // Feet are literals of their own, not computed from the metres above, so the two pairs have to
  // be changed together.
  VerHeightTxt->SetText(QStringLiteral("1962"));
  IncliHeightTxt->SetText(QStringLiteral("416"));
  if (!picture.isNull()) {
    // Puts the origin in the picture's centre with y upwards: 788 x 678 gives left -394, top 339,
    // width 788 and height -678.
    PhotoPic->canvas().Scale(-width / 2.0, height / 2.0, width, -height);
    const Canvas& frame = BasePic->canvas();
    // Centres the photograph; one larger than the frame gets a negative left or top and is cut
    // equally on both sides. Pixel counts are passed as BasePic's units, so this relies on that
    // scale being in pixels.
    MoveInContainerUnits(PhotoPic, (frame.PixelWidth() - width) / 2.0, (frame.PixelHeight() - height) / 2.0, width,
                         height);
  }
  TheObliqueViewState().geometry.gNorthAngle = 0.0f;
}

// The numbers in the picture names do not match the demo numbers. Any other demo number loads
// nothing.
void InputDemoLineFrm::LoadDemoPicture(int demo) {
  if (demo == 1) LoadDemoPhoto(Sample2Pic);
  if (demo == 2) LoadDemoPhoto(SamplePic1);
}

void InputDemoLineFrm::LoadDemoLineData(int demo) {
  const std::optional<DemoDataSetView> view = AssignDemoLineData(demo, model_);
  // An unknown demo leaves the widgets and the view geometry untouched.
  if (!view) return;
  ObliqueViewGeometry& geometry = TheObliqueViewState().geometry;
  geometry.gNorthAngle = 0.0f;
  // The dial's marker, the azimuth text and gNorthAngle all express the same bearing and have to
  // agree.
  const MarkerPlace north = MarkerPlaceForBearing(0.0);
  MoveInContainerUnits(PointImg, north.left, north.top);
  AzimusTxt->SetText(QStringLiteral("0"));
  // The box shows what of the photograph falls within it; the picture's centre stays the
  // origin, anchored at the box's corner as before.
  const PhotoBoxPlacement& box = view->photoBox;
  // The scale is not set again, so coordinates traced on the full picture remain valid: in a box
  // 785 pixels wide, x = 0 stays at pixel 394 instead of moving to 392.5.
  PhotoPic->SetInnerSize(box.width, box.height);
  MoveInContainerUnits(PhotoPic, box.left, box.top, box.width, box.height);
  // Copied field by field, so that the other members of the shared geometry keep their values.
  geometry.gSourceHeight = view->geometry.gSourceHeight;
  geometry.gFlatHeight = view->geometry.gFlatHeight;
  geometry.gSlideHeight = view->geometry.gSlideHeight;
  geometry.gSlideAngle = view->geometry.gSlideAngle;
  VerHeightmTxt->SetText(Text(view->sourceMetres));
  IncliHeightmTxt->SetText(Text(view->slideMetres));
  VerHeightTxt->SetText(Text(view->sourceFeet));
  IncliHeightTxt->SetText(Text(view->slideFeet));
}

// The qualifier is needed: inside the class the bare name finds this member, which takes no
// arguments.
void InputDemoLineFrm::DrawDemoSlopeHeading() { umbrane::DrawDemoSlopeHeading(PhotoPic->canvas()); }

// Draws only the walls whose roof is already counted in the model: with two roofs counted, a wall
// of the third stays out.
void InputDemoLineFrm::DrawDemoSlopeLinesSoFar() { umbrane::DrawDemoSlopeLinesSoFar(PhotoPic->canvas(), model_); }

// Takes the picture off the canvas as well, so later views are drawn on the bare surface until a
// photograph is loaded again.
void InputDemoLineFrm::ClearDemoPhotoAndShowLines() {
  umbrane::ClearDemoPhotoAndShowLines(PhotoPic->canvas(), model_);
}

// The map ignores the roof index, so -1 gives the same drawing as any other value.
void InputDemoLineFrm::ShowDemoFlatLineMap() { ShowFlatLineMap(-1); }

void InputDemoLineFrm::DrawPhotoLine(float x1, float y1, float x2, float y2, std::int32_t colour) {
  PhotoPic->canvas().Line(x1, y1, x2, y2, static_cast<OleColor>(colour));
}

// Stops both players, so the caller need not know which demo runs. The hand-over's retry timer is
// left alone, since a waiting hand-over still depends on it.
void InputDemoLineFrm::StopSceneTimer() {
  ResidentTmr.SetInterval(0);
  ResidentTmr.SetEnabled(false);
  Resident2Tmr.SetInterval(0);
  Resident2Tmr.SetEnabled(false);
}

// Takes the same path as the close button, so the window may still be open afterwards, when a
// hand-over has to wait for a computation.
void InputDemoLineFrm::CloseDemoWindow() { CloseCmd_Click(); }

}  // namespace umbrane
