// The image altitudes and the north dial: the four altitude boxes with their range check
// and metre/feet mirroring, the marker dragged and dropped on the dial, and the typed angle.
#include "core/number_text.h"
#include "lineeditor/altitude_box_rule.h"
#include "lineeditor/input_line_frm.h"
#include "obliqueedit/geometry/flat_zoom_table.h"
#include "obliqueedit/geometry/oblique_view_geometry.h"
#include "platform/container_units.h"
#include "platform/dialogs.h"
#include "platform/image_control.h"
#include "platform/mouse_events.h"
#include "platform/picture_box.h"
#include "platform/text_box.h"
#include "platform/units.h"

namespace umbrane {
namespace {

constexpr int kEnterKey = 13;
// The marker follows the pointer by this share of its offset, measured in twips.
constexpr double kMarkerDragFactor = 0.02;

float& NorthAngle() { return TheObliqueViewState().geometry.gNorthAngle; }

}  // namespace

// ---- image altitudes

void InputLineFrm::AltitudeBoxChanged(TextBox* box, TextBox* partner, AltitudeUnit unit) {
  if (restoringDesign_) return;
  const AltitudeBoxOutcome outcome = CheckAltitudeBox(box->Text().toStdString(), unit, state_.mHeightFocus);
  if (outcome.refused) {
    MsgBox(QStringLiteral("入力値が適切ではありません"));
    box->SetText({});  // checked once more, as 0
    return;
  }
  if (outcome.partnerText) partner->SetText(QString::fromStdString(*outcome.partnerText));
}

void InputLineFrm::VerHeightmTxt_Change() { AltitudeBoxChanged(VerHeightmTxt, VerHeightTxt, AltitudeUnit::kMetres); }
void InputLineFrm::IncliHeightmTxt_Change() {
  AltitudeBoxChanged(IncliHeightmTxt, IncliHeightTxt, AltitudeUnit::kMetres);
}
void InputLineFrm::VerHeightTxt_Change() { AltitudeBoxChanged(VerHeightTxt, VerHeightmTxt, AltitudeUnit::kFeet); }
void InputLineFrm::IncliHeightTxt_Change() {
  AltitudeBoxChanged(IncliHeightTxt, IncliHeightmTxt, AltitudeUnit::kFeet);
}

// ---- north dial

void InputLineFrm::PlaceMarker(const MarkerPlace& place) {
  marker_ = place;
  MoveInContainerUnits(PointImg, place.left, place.top);
}

void InputLineFrm::SetDialAngle(double angle) {
  PlaceMarker(MarkerPlaceForBearing(angle));
  AzimusTxt->SetText(QString::fromStdString(FormatGeneralNumber(static_cast<float>(angle))));
  NorthAngle() = static_cast<float>(angle);
}

void InputLineFrm::PointImg_MouseMove(int button, int /*shift*/, float x, float y) {
  if ((button & kLeftButton) == 0) return;
  // The marker's own position is kept in dial units: the small steps of a slow drag add up
  // instead of being lost to whole pixels.
  MarkerPlace moved = marker_;
  moved.left += kMarkerDragFactor * x * kTwipsPerPixel;
  moved.top -= kMarkerDragFactor * y * kTwipsPerPixel;
  PlaceMarker(moved);
}

void InputLineFrm::PointImg_MouseUp(int button, int /*shift*/, float /*x*/, float /*y*/) {
  if (button != kLeftButton) return;
  const std::optional<double> bearing = BearingOfPoint(ReferenceX(marker_), ReferenceY(marker_));
  if (!bearing) {
    // The very centre has no direction: the angle stays and the marker goes back to it.
    PlaceMarker(MarkerPlaceForBearing(NorthAngle()));
    return;
  }
  PlaceMarker(MarkerPlaceForBearing(*bearing));
  AzimusTxt->SetText(QString::fromStdString(FormatWithPattern(*bearing, "##0")));
  NorthAngle() = static_cast<float>(*bearing);
  RedrawRotatedFlatMap();
}

void InputLineFrm::AzimusTxt_KeyDown(int keyCode, int /*shift*/) {
  if (keyCode != kEnterKey) return;
  const double angle = LeadingNumber(AzimusTxt->Text().toStdString());
  if (angle < 0.0) {
    MsgBox(QStringLiteral("設定範囲を下まわっています。"));
    AzimusTxt->SetText(QStringLiteral("0"));
    NorthAngle() = 0.0f;
    PlaceMarker(MarkerPlaceForBearing(0.0));
    return;
  }
  if (angle > 360.0) {
    MsgBox(QStringLiteral("設定範囲を超えています。"));
    AzimusTxt->SetText(QStringLiteral("360"));
    PlaceMarker(MarkerPlaceForBearing(0.0));
    NorthAngle() = 0.0f;
    return;
  }
  PlaceMarker(MarkerPlaceForBearing(angle));
  NorthAngle() = static_cast<float>(angle);  // the text stays as typed
  RedrawRotatedFlatMap();
}

void InputLineFrm::RedrawRotatedFlatMap() {
  // In the slope view the angle is only stored: the traced lines stay on the photograph
  // until the flat view shows the turned plan.
  if (state_.mViewMode != kFlatView) return;
  PhotoPic->canvas().SetDrawWidth(2);
  DrawRotatedFlatMap();
  DrawFlatScaleBar(TheFlatZoom().gFlatScaleNum);
  DrawEditorEdgeCells();
  DrawNorthArrow();
}

}  // namespace umbrane
