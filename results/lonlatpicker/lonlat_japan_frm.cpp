/*
 * Lets the user choose a position on a map of Japan and stores it as the site position on OK. The
 * constructor builds the controls, Form_Load creates the picker model from the site settings, and
 * the first Form_Activate sets zoom 1 and shows the crosshair; the map handlers need picker_, so
 * Form_Load must have run before them. Mouse, slider and clear events go to the model, and Apply
 * turns the PickerUpdate it returns into a redraw or new texts. After a drag or zoom, PlaceMapBox
 * runs before Apply, so the crosshair is drawn on a box already in place. OK reads the text boxes,
 * not the model.
 */
#include "results/lonlatpicker/lonlat_japan_frm.h"

#include "core/number_text.h"
#include "core/site_model.h"
#include "platform/command_button.h"
#include "platform/container_units.h"
#include "platform/dialogs.h"
#include "platform/label.h"
#include "platform/mouse_events.h"
#include "platform/picture_box.h"
#include "platform/scroll_bar.h"
#include "platform/text_box.h"
#include "platform/units.h"
#include "results/lonlatpicker/japan_map_picture.h"

namespace umbrane {
namespace {

constexpr OleColor kCrosshairRed = Rgb(200, 0, 0);
constexpr OleColor kWindowGrey = 0xE0E0E0;
// The frame's outer size, which is also the map box's size at zoom 1.
constexpr double kFrameWidthTwips = 11115.0;
// At 15 twips per pixel the frame is 741 x 609 pixels, so at zoom 1 a degree takes 28.5 pixels
// across and about 27.7 down.
constexpr double kFrameHeightTwips = 9135.0;

Label* MakeHeading(QWidget* parent, const QString& caption, double points, bool bold) {
  auto* label = new Label(parent, caption);
  label->SetFontSpec(FontSpec{.sizePoints = points, .bold = bold});
  label->SetTransparent(true);
  return label;
}

QString Formatted(float value, const char* pattern) {
  return QString::fromStdString(FormatWithPattern(value, pattern));
}

}  // namespace

LonLatJapanFrm::LonLatJapanFrm(ComputeSettings& settings, HeaderBoxes header, QWidget* parent)
    : Form(parent), settings_(settings), header_(std::move(header)) {
  setAttribute(Qt::WA_DeleteOnClose);  // every opening starts afresh
  SetCaption(QStringLiteral("日本の緯度経度"));
  SetBackColor(kWindowGrey);
  SetClientSizeTwips(12855, 9840);
  SetBorderStyle(FormBorder::kFixedDialog);
  CreateControls();
}

LonLatJapanFrm::~LonLatJapanFrm() = default;

void LonLatJapanFrm::CreateControls() {
  LatHdLbl = MakeHeading(this, QStringLiteral("緯度"), 12.0, true);
  MoveInTwips(LatHdLbl, 600, 120, 615, 375);
  LatTxt = new TextBox(this);
  LatTxt->SetFontSpec(FontSpec{.sizePoints = 14.25, .bold = true});
  MoveInTwips(LatTxt, 1260, 60, 975, 375);
  LonHdLbl = MakeHeading(this, QStringLiteral("経度"), 12.0, true);
  MoveInTwips(LonHdLbl, 2640, 120, 615, 375);
  LonTxt = new TextBox(this);
  LonTxt->SetFontSpec(FontSpec{.sizePoints = 14.25, .bold = true});
  MoveInTwips(LonTxt, 3240, 60, 975, 375);
  Label1 = MakeHeading(this, QStringLiteral("拡大縮小"), 12.0, false);
  MoveInTwips(Label1, 7200, 180, 975, 255);

  MapScaleScl = new HScrollBar(this);
  MoveInTwips(MapScaleScl, 8400, 180, 2535, 315);
  MapScaleScl->SetMin(0);
  MapScaleScl->SetMax(20);
  MapScaleScl->SetValue(0);
  // Wired after the range and start value are set, so those calls cannot reach the handler while
  // picker_ is still empty.
  MapScaleScl->Change = [this] { MapScaleScl_Change(); };

  // A frame without a border: the map box at zoom 1 has the frame's outer size, and a
  // border would hide a strip of the map and lose its right and bottom edge under it.
  LonLatBackPic = new PictureBox(this, BoxBorder::kNone);
  MoveInTwips(LonLatBackPic, 180, 600, kFrameWidthTwips, kFrameHeightTwips);
  LonLatBackPic->SetInnerSize(LonLatBackPic->width(), LonLatBackPic->height());
  // As a child of the frame the map box is positioned relative to it, and Qt clips what sticks
  // out, so a zoomed map shows only the part inside the frame.
  JapanLonLatPic = new PictureBox(LonLatBackPic, BoxBorder::kNone);
  JapanLonLatPic->MouseDown = [this](int button, int shift, float x, float y) {
    JapanLonLatPic_MouseDown(button, shift, x, y);
  };
  JapanLonLatPic->MouseUp = [this](int button, int shift, float x, float y) {
    JapanLonLatPic_MouseUp(button, shift, x, y);
  };
  JapanLonLatPic->DblClick = [this] { JapanLonLatPic_DblClick(); };

  ClearLineCmd = new CommandButton(this, QStringLiteral("消去(&D)"));
  MoveInTwips(ClearLineCmd, 11460, 5220, 1275, 435);
  ClearLineCmd->Click = [this] { ClearLineCmd_Click(); };
  OKCmd = new CommandButton(this, QStringLiteral("OK(&Y)"));
  MoveInTwips(OKCmd, 11460, 5820, 1275, 435);
  OKCmd->Click = [this] { OKCmd_Click(); };
  CancelCmd = new CommandButton(this, QStringLiteral("ｷｬﾝｾﾙ(&N)"));
  MoveInTwips(CancelCmd, 11460, 6420, 1275, 435);
  CancelCmd->Click = [this] { CancelCmd_Click(); };
}

void LonLatJapanFrm::Form_Load() {
  MovePixels(0, 0);
  picker_.emplace(GeoPoint{settings_.gCurrentLonditude, settings_.gCurrentLatitude});
  firstActivate_ = true;
  PlaceMapBox();
}

void LonLatJapanFrm::Form_Activate() {
  // A window can be activated many times. Without the flag a later activation would reset the
  // model to zoom 1 and overwrite typed numbers.
  if (!firstActivate_) return;
  firstActivate_ = false;
  // No PlaceMapBox is needed here: Form_Load already placed the box with the fallback size, which
  // equals the box at zoom 1.
  Apply(picker_->FirstActivate(kFrameWidthTwips, kFrameHeightTwips));
}

void LonLatJapanFrm::PlaceMapBox() {
  // Before the first activation sets the zoom, the box fills the frame.
  const lonlat::MapBox& box = picker_->box();
  const double width = box.width > 0.0 ? box.width : kFrameWidthTwips;
  const double height = box.height > 0.0 ? box.height : kFrameHeightTwips;
  const int pixelWidth = TwipsToPixels(width);
  const int pixelHeight = TwipsToPixels(height);
  MoveInContainerUnits(JapanLonLatPic, box.left / kTwipsPerPixel, box.top / kTwipsPerPixel, pixelWidth,
                       pixelHeight);
  // The scale set on this canvas has a negative height, 24 - 46 = -22, so latitude rises towards
  // the top and mouse events arrive as longitude and latitude in degrees.
  Canvas& canvas = JapanLonLatPic->canvas();
  JapanLonLatPic->SetInnerSize(pixelWidth, pixelHeight);
  // Whatever its size, the box spans 122..148 E and 46..24 N.
  canvas.Scale(lonlat::kMapWest, lonlat::kMapNorth, lonlat::kMapEast - lonlat::kMapWest,
               lonlat::kMapSouth - lonlat::kMapNorth);
  // The map is drawn afresh for every box size, so it stays sharp at every zoom.
  if (canvas.Picture().size() != QSize(pixelWidth, pixelHeight)) {
    canvas.SetPicture(lonlat::RenderJapanMap(lonlat::BuiltinCoastline(), pixelWidth, pixelHeight));
  }
}

void LonLatJapanFrm::RedrawMap() {
  Canvas& canvas = JapanLonLatPic->canvas();
  canvas.Cls();
  if (!picker_->CrosshairShown()) return;
  const GeoPoint at = picker_->PendingSite();
  // The copy pen puts the colour down unchanged whatever the map shows beneath; the window tests
  // compare pixels with exactly this red.
  canvas.SetDrawMode(DrawMode::kCopyPen);
  canvas.SetDrawWidth(2);
  canvas.Line(lonlat::kMapWest, at.latitude, lonlat::kMapEast, at.latitude, kCrosshairRed);
  canvas.Line(at.longitude, lonlat::kMapSouth, at.longitude, lonlat::kMapNorth, kCrosshairRed);
}

void LonLatJapanFrm::WritePendingPositionToBoxes() {
  const GeoPoint at = picker_->PendingSite();
  LonTxt->SetText(Formatted(static_cast<float>(at.longitude), "###.0"));
  LatTxt->SetText(Formatted(static_cast<float>(at.latitude), "##0.0"));
}

// The two flags are separate because a zoom or a clear repaints the map but leaves the numbers in
// the boxes alone.
void LonLatJapanFrm::Apply(const lonlat::PickerUpdate& update) {
  if (update.redraw) RedrawMap();
  if (update.rewriteTexts) WritePendingPositionToBoxes();
}

void LonLatJapanFrm::DrawLonLatCross() {
  RedrawMap();
  WritePendingPositionToBoxes();
}

void LonLatJapanFrm::JapanLonLatPic_MouseDown(int button, int /*shift*/, float x, float y) {
  if (button != kLeftButton) return;
  // x is the longitude and y the latitude. The point is kept after the release, because a
  // double-click picks it.
  picker_->Press({x, y});
}

void LonLatJapanFrm::JapanLonLatPic_MouseUp(int button, int /*shift*/, float x, float y) {
  // The last release of a double-click has no press before it, as the second press comes as
  // DblClick, so it must not move the box.
  if (button != kLeftButton || !picker_->dragging()) return;
  const lonlat::PickerUpdate update = picker_->Release({x, y});
  PlaceMapBox();
  Apply(update);
}

void LonLatJapanFrm::JapanLonLatPic_DblClick() { Apply(picker_->DoubleClick()); }

void LonLatJapanFrm::MapScaleScl_Change() {
  const lonlat::PickerUpdate update = picker_->SetZoom(MapScaleScl->Value());
  PlaceMapBox();
  Apply(update);
}

void LonLatJapanFrm::ClearLineCmd_Click() { Apply(picker_->Clear()); }

void LonLatJapanFrm::OKCmd_Click() {
  // The boxes are filled with one decimal, so a pick at 139.74 is shown and stored as 139.7. Text
  // after the number is ignored: "0.04abc" reads as 0.04.
  const GeoPoint typed{LeadingNumber(LonTxt->Text().toStdString()), LeadingNumber(LatTxt->Text().toStdString())};
  // A position the header would refuse is not stored: the picker stays open to correct it.
  if (!lonlat::IsStorablePosition(typed)) {
    MsgBox(QStringLiteral("入力値が範囲外です"));
    return;
  }
  settings_.gCurrentLonditude = static_cast<float>(typed.longitude);
  settings_.gCurrentLatitude = static_cast<float>(typed.latitude);
  // Either setter may be empty, and calling an empty std::function throws. The patterns are the
  // other way round from the picker's own boxes: here a latitude of 0.46 becomes ".5" and a
  // longitude of 0.04 becomes "0.0".
  if (header_.SetLatDataText) header_.SetLatDataText(Formatted(settings_.gCurrentLatitude, "###.0"));
  if (header_.SetLonDataText) header_.SetLonDataText(Formatted(settings_.gCurrentLonditude, "##0.0"));
  close();
}

void LonLatJapanFrm::CancelCmd_Click() { close(); }

}  // namespace umbrane
