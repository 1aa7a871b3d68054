// The two buttons beside the photograph: one hides the photograph to show the lines alone
// and brings it back, the other starts again with empty line data.
#include "lineeditor/input_line_frm.h"
#include "platform/command_button.h"
#include "platform/picture_box.h"

namespace umbrane {
namespace {

// The hide button's caption is its only state: what a press will do next.
const QString kHidePhotoCaption = QStringLiteral("画像消去");
const QString kShowPhotoCaption = QStringLiteral("戻す");

}  // namespace

void InputLineFrm::ShowPhotoButtonAsDesigned() { ClearPhotoCmd->SetCaption(kHidePhotoCaption); }

void InputLineFrm::ClearPhotoCmd_Click() {
  // The button works on the photograph: pressed while the plan shows, the slope view comes
  // back first, so that the view, the ribbons and the picture's frame agree.
  if (state_.mViewMode == kFlatView) {
    PressViewRibbon(0);
    ReleaseViewRibbon(1);
  }
  Canvas& picture = PhotoPic->canvas();
  if (ClearPhotoCmd->Caption() == kHidePhotoCaption) {
    picture.SetPicture(QImage());
    picture.Cls();
    DrawSlopeLinesPlain();
    ClearPhotoCmd->SetCaption(kShowPhotoCaption);
  } else {
    ClearPhotoCmd->SetCaption(kHidePhotoCaption);
    // The unmarked twin still holds the last loaded photograph; after a flat visit the
    // picture takes its frame back first, so the lines and new tracing sit on the photograph.
    RestorePhotoFrameAfterFlatView();
    picture.SetPicture(PhotoPic2.Picture());
    ShowSlopeLineMap(-1, -1);
  }
  // The default pointer in mode 0; otherwise the mode's own, since its handlers keep
  // correcting the point for that pointer's tip.
  ShowModePointer();
}

void InputLineFrm::ResetDataCmd_Click() {
  PhotoPic->canvas().SetPicture(QImage());
  PhotoPic->canvas().Cls();
  ResetAllDataBuildingData();
  state_.mEditCount = 0;
  state_.mSampleShown = 0;
  state_.mDataFileName = "*.dat";
  PressViewRibbon(0);
  ReleaseViewRibbon(1);
  // Starting again starts in mode 0: the default pointer it shows is then the mode's own.
  ReturnToModeZero();
}

}  // namespace umbrane
