// The photograph: opened from a JPEG or BMP file or taken from the two built-in samples,
// placed centred in BasePic with image coordinates (one unit per pixel, origin at the
// centre, y up) on the photograph and on its hidden twin.
#include "datafiles/chosen_file_names.h"
#include "lineeditor/editor_picture_file.h"
#include "lineeditor/image_file_rule.h"
#include "lineeditor/input_line_frm.h"
#include "platform/container_units.h"
#include "platform/dialogs.h"
#include "platform/picture_box.h"
#include "platform/ss_ribbon.h"
#include "platform/text_box.h"

namespace umbrane {

void InputLineFrm::PlacePhoto(const PhotoPlace& place) {
  photographBox_ = place;
  MovePhotoPic(place);
}

void InputLineFrm::MovePhotoPic(const PhotoPlace& place) {
  photoPlace_ = place;
  const int width = static_cast<int>(place.width);
  const int height = static_cast<int>(place.height);
  PhotoPic->SetInnerSize(width, height);  // the user scale keeps the size of one unit
  MoveInContainerUnits(PhotoPic, place.left, place.top, width, height);
}

InputLineFrm::PhotoPlace InputLineFrm::CentredInFrame(int width, int height) const {
  // A picture larger than the frame shows its middle.
  const Canvas& frame = BasePic->canvas();
  return {(frame.PixelWidth() - width) / 2.0, (frame.PixelHeight() - height) / 2.0, static_cast<double>(width),
          static_cast<double>(height)};
}

void InputLineFrm::ShowPhoto(QImage picture) {
  const int width = picture.width();
  const int height = picture.height();
  PhotoPic->SetInnerSize(width, height);
  // One set of pixels serves both boxes: a camera's photograph takes 145 MB.
  PhotoPic->canvas().SetPicture(std::move(picture));
  PhotoPic2.Resize(width, height);
  PhotoPic2.SetPicture(PhotoPic->canvas().Picture());
  for (Canvas* canvas : {&PhotoPic->canvas(), &PhotoPic2}) canvas->Scale(-width / 2.0, height / 2.0, width, -height);
  flatFrameShown_ = false;
  PlacePhoto(CentredInFrame(width, height));
}

void InputLineFrm::OPenPhotoMenu_Click() {
  FileDialogRequest request;
  request.filter = QStringLiteral("3D画像ファイル (*.jpg)|*.jpg|bmp ファイル (*.bmp)|*.bmp|");
  request.fileName = QStringLiteral("*.jpg");
  const FileDialogResult chosen = ShowOpenDialog(request);
  if (chosen.cancelled || chosen.path.isEmpty()) {
    ShowModePointer();
    return;
  }
  const std::string path = chosen.path.toStdString();
  if (!IsEditorImageExtension(ExtensionOf(path))) {
    ShowModePointer();
    return;
  }
  // Decoded before anything changes: a picture that cannot be read keeps the lines, the
  // caption and the photograph as they were.
  EditorPicture decoded = DecodeEditorPicture(chosen.path);
  if (decoded.picture.isNull()) {
    MsgBox(decoded.tooLarge ? QStringLiteral("画像が大きすぎて読み込めません。縦横とも%1ピクセル以下の画像にして下さい。")
                                  .arg(kLargestPictureSide)
                            : QStringLiteral("ファイルを読み込めませんでした。"));
    ShowModePointer();
    return;
  }
  if (!MayReplaceTracedLines()) {
    ShowModePointer();
    return;
  }
  ResetAllDataBuildingData();
  ShowHourglass();
  SetCaption(QStringLiteral("３D写真/") + QString::fromStdString(FileNameOf(path)));
  ShowPhoto(std::move(decoded.picture));
  SetDialAngle(0.0);
  PressViewRibbon(0);
  ReleaseViewRibbon(1);
  state_.mSampleShown = 0;
  ShowModePointer();
}

void InputLineFrm::LoadSamplePhoto(const QImage& picture, const char* const altitudes[4]) {
  if (!MayReplaceTracedLines()) return;
  ResetAllDataBuildingData();
  // Each box runs its own check and mirroring as it is set, in this order.
  VerHeightmTxt->SetText(QString::fromLatin1(altitudes[0]));
  IncliHeightmTxt->SetText(QString::fromLatin1(altitudes[1]));
  VerHeightTxt->SetText(QString::fromLatin1(altitudes[2]));
  IncliHeightTxt->SetText(QString::fromLatin1(altitudes[3]));
  if (!picture.isNull()) ShowPhoto(picture);
  SetDialAngle(0.0);
  state_.mSampleShown = -1;
}

void InputLineFrm::LoadSamplePhotoMenu_Click() {
  static const char* const kAltitudes[4] = {"589", "134", "1932", "440"};
  LoadSamplePhoto(SamplePic1, kAltitudes);
}

void InputLineFrm::LoadSample2PhotoMenu_Click() {
  static const char* const kAltitudes[4] = {"598", "102", "1961", "334"};
  LoadSamplePhoto(SamplePic2, kAltitudes);
}

}  // namespace umbrane
