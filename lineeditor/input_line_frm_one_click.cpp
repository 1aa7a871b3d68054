// The one-click roof: a double-click on a roof of the photograph adds its outline and one
// wall line found from the unmarked photograph's grey levels, as if traced by hand, and
// shows the height the wall line gives. The table work is the GUI-free pick sequence; the
// window adds the messages, the pointers, the selection and the redraws.
#include <QApplication>
#include <cstdint>
#include <vector>

#include "autotrace/grey_picture.h"
#include "autotrace/pick/one_click_pick.h"
#include "autotrace/ring_neighbourhood.h"
#include "buildings/outline_edits.h"
#include "lineeditor/input_line_frm.h"
#include "obliqueedit/geometry/altitude_refresh.h"
#include "obliqueedit/geometry/height_texts.h"
#include "obliqueedit/geometry/oblique_view_geometry.h"
#include "obliqueedit/geometry/tilt_calibration.h"
#include "obliqueedit/tables/edit_count.h"
#include "obliqueedit/tables/roof_hit_tests.h"
#include "platform/dialogs.h"
#include "platform/menus.h"
#include "platform/picture_box.h"
#include "platform/text_box.h"

namespace umbrane {
namespace {

constexpr char kRoofAlreadySetMessage[] = "この屋上は既にセットされています。";

// The grey levels of a photograph, as the extraction reads them: one byte per pixel, the
// integer part of the mean of red, green and blue.
GreyPicture GreyLevelsOf(const QImage& photo) {
  if (photo.isNull()) return GreyPicture();
  const QImage rgb = photo.convertToFormat(QImage::Format_RGB32);
  std::vector<std::uint32_t> colours;
  colours.reserve(static_cast<std::size_t>(rgb.width()) * static_cast<std::size_t>(rgb.height()));
  for (int row = 0; row < rgb.height(); ++row) {
    const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(row));
    for (int column = 0; column < rgb.width(); ++column) {
      const QRgb pixel = line[column];
      colours.push_back(static_cast<std::uint32_t>(qRed(pixel)) | (static_cast<std::uint32_t>(qGreen(pixel)) << 8) |
                        (static_cast<std::uint32_t>(qBlue(pixel)) << 16));
    }
  }
  return GreyPicture::FromColors(rgb.width(), rgb.height(), colours.data());
}

class EditorPickHost : public OneClickPickHost {
 public:
  EditorPickHost(InputLineFrm& window, const AltitudeBoxValues& boxes) : window_(window), boxes_(boxes) {}
  int FindRoofAt(double x, double y) override {
    return ::umbrane::FindRoofAt(window_.State().lines, static_cast<float>(x), static_cast<float>(y));
  }
  std::optional<double> WallLineHeight(float topY, float footY) override {
    const WallHeightShown shown = ShowWallLineHeight(TheObliqueViewState(), TheTiltCalibrationTable(), boxes_,
                                                     window_.PhotoCoordinateWidth(), topY, footY);
    return shown.height;
  }

 private:
  InputLineFrm& window_;
  AltitudeBoxValues boxes_;
};

}  // namespace

void InputLineFrm::RunOneClickExtraction() {
  LineEditorState& state = state_;
  if (FindRoofAt(state.lines, state.mLastX, state.mLastY) >= 0) {
    MsgBox(QString::fromUtf8(kRoofAlreadySetMessage));
    return;
  }
  // The sequence runs without returning to the event loop: the hourglass must show now.
  Pointer.SetKind(MousePointer::kHourglass);
  PhotoPic->Pointer.SetKind(MousePointer::kHourglass);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

  // The grey levels are taken once per photograph.
  const qint64 photoKey = PhotoPic2.Picture().cacheKey();
  if (photoKey != greyPhotoKey_) {
    greyPhoto_ = std::make_unique<GreyPicture>(GreyLevelsOf(PhotoPic2.Picture()));
    greyPhotoKey_ = photoKey;
  }
  static const RingTables rings;
  OneClickExtractor extractor(rings);
  extractor.SetPicture(greyPhoto_.get());

  const AltitudeBoxValues boxes =
      ReadAltitudeBoxes(VerHeightmTxt->Text().toStdString(), VerHeightTxt->Text().toStdString(),
                        IncliHeightmTxt->Text().toStdString(), IncliHeightTxt->Text().toStdString());
  EditorPickHost host(*this, boxes);
  const PickOutcome outcome = RunOneClickPick(extractor, state.lines, state.walls, state.mLastX, state.mLastY, host);
  state.mSampleOffsetX = static_cast<float>(outcome.extraction.window.mSampleOffsetX);
  state.mSampleOffsetY = outcome.extraction.window.mSampleOffsetY;
  state.mWallGray = static_cast<std::int16_t>(outcome.extraction.wallGrey);
  for (int edit = 0; edit < outcome.edits; ++edit) CountEdit(state.mEditCount);
  QApplication::restoreOverrideCursor();

  if (outcome.result == PickResult::NoRoom) {
    ShowSlopeLineMap(-1, -1);
    MsgBox(QString::fromUtf8(kBuildingTableFullMessage));
  } else if (outcome.result == PickResult::Extracted && outcome.newRoof >= 0) {
    state.mOutline.mLineCount = 0;
    SelectRoof(outcome.newRoof);
    Remove1TopAreaMenu->SetEnabled(true);
    if (outcome.newWallLine >= 0) {
      ShowSlopeLineMap(outcome.newRoof, state.walls.gWallEdgeNumber + 1);
      const WallTable& walls = state.walls;
      state.mWallTopX = walls.gFirstWallEdgeX[outcome.newWallLine];
      state.mWallTopY = walls.gFirstWallEdgeY[outcome.newWallLine];
      state.mCurX = walls.gSecondWallEdgeX[outcome.newWallLine];
      state.mCurY = walls.gSecondWallEdgeY[outcome.newWallLine];
      HeightTxt->SetText(QString::fromStdString(WallHeightText(outcome.height)));
    } else {
      ShowSlopeLineMap(-1, -1);
      HeightTxt->SetText(QString());
    }
    state.mWallState = 0;
  }
  SetModePointer(QStringLiteral("\\ico\\ARW10NW2.ICO"));
}

}  // namespace umbrane
