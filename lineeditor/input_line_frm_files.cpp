// The line-data files: open and save commands, the built-in sample sets and the hand-over
// copy that the next opening of the editor reloads.
#include <QFile>
#include <QFileInfo>
#include <cmath>

#include "core/number_text.h"
#include "core/program_flags.h"
#include "datafiles/chosen_file_names.h"
#include "datafiles/line_data_file.h"
#include "lineeditor/altitude_box_rule.h"
#include "lineeditor/input_line_frm.h"
#include "obliqueedit/geometry/oblique_view_geometry.h"
#include "platform/app_folder.h"
#include "platform/dialogs.h"
#include "platform/mouse_pointer.h"
#include "platform/picture_box.h"
#include "platform/save_failure_message.h"
#include "safefile/folder_walk.h"
#include "safefile/save_failure.h"
#include "safefile/save_file_atomically.h"
#include "platform/ss_ribbon.h"
#include "platform/text_box.h"
#include "samples/sample_line_data.h"

namespace umbrane {
namespace {

const QString kUnreadableFile = QStringLiteral("ファイルを読み込めませんでした。");
const QString kWrongExtension = QStringLiteral("拡張子は dat または txt にして下さい。");
// The built-in sample sets' own file names, which a user file must not take.
constexpr const char* kRefusedNames[] = {"LineData5.dat", "LineData10.dat"};

QString HandOverCopyPath() { return ResolveFixedDataPath(gAppPath, QString::fromLatin1(kHandOverCopyPath)); }

// The photo box's place as the file keeps it: whole pixels, halves away from zero.
std::int32_t FilePixels(double value) { return static_cast<std::int32_t>(std::lround(value)); }

}  // namespace

LineDataHeader InputLineFrm::CurrentLineDataHeader() const {
  const ObliqueViewGeometry& geometry = TheObliqueViewState().geometry;
  LineDataHeader header;
  header.gNorthAngle = geometry.gNorthAngle;
  // The photograph's box, not the flat view's: the next reading takes its width as the
  // photograph's, from which the heights and plan points are derived again.
  header.photoBox = {FilePixels(photographBox_.height), FilePixels(photographBox_.width),
                     FilePixels(photographBox_.top), FilePixels(photographBox_.left)};
  header.gSourceHeight = geometry.gSourceHeight;
  header.gFlatHeight = geometry.gFlatHeight;
  header.gSlideHeight = geometry.gSlideHeight;
  header.gSlideAngle = geometry.gSlideAngle;
  return header;
}

bool InputLineFrm::WriteLineDataFile(const QString& path, int* systemError) {
  const std::string text = WriteLineDataText(CurrentLineDataHeader(), state_.lines, state_.walls);
  if (!safefile::SaveFileAtomically(path, QByteArray::fromStdString(text), nullptr, systemError)) return false;
  gTempLineDataReady = LineDataReadyFlagAfterWrite(state_.lines, state_.walls);
  return true;
}

void InputLineFrm::ApplyLineData(const LineDataRead& read) {
  LineDataHeader header = CurrentLineDataHeader();
  ApplyLineDataHeader(read, header);
  SetDialAngle(header.gNorthAngle);
  if (read.photoBox) {
    PlacePhoto({static_cast<double>(read.photoBox->left), static_cast<double>(read.photoBox->top),
                static_cast<double>(read.photoBox->width), static_cast<double>(read.photoBox->height)});
  }
  ObliqueViewGeometry& geometry = TheObliqueViewState().geometry;
  geometry.gSourceHeight = header.gSourceHeight;
  geometry.gFlatHeight = header.gFlatHeight;
  geometry.gSlideHeight = header.gSlideHeight;
  geometry.gSlideAngle = header.gSlideAngle;
  // Each box runs its range check and mirroring as it is set.
  VerHeightmTxt->SetText(QString::fromStdString(FormatGeneralNumber(geometry.gSourceHeight)));
  IncliHeightmTxt->SetText(QString::fromStdString(FormatGeneralNumber(geometry.gSlideHeight)));
  VerHeightTxt->SetText(QString::fromStdString(FormatWithPattern(geometry.gSourceHeight * kFeetPerMetre, "###0")));
  IncliHeightTxt->SetText(QString::fromStdString(FormatWithPattern(geometry.gSlideHeight * kFeetPerMetre, "###0")));
  ApplyLineDataTables(read, state_.lines, state_.walls);
  ShowSlopeLineMap(-1, -1);
}

void InputLineFrm::LoadTempLineData() {
  // A copy that cannot be read changes nothing; the flat view then says what is missing.
  if (const std::optional<LineDataRead> read = ReadLineDataFile(HandOverCopyPath().toStdString())) {
    ApplyLineData(*read);
  }
  PressViewRibbon(1);
}

bool InputLineFrm::SaveTempLineData(int* systemError) {
  // A program started anywhere but its staged folder has no Sample1 folder there yet. It is
  // made by the save's own walk, which follows no other user's link on the way.
  const QString path = HandOverCopyPath();
  safefile::SaveFailure failure;
  if (!safefile::ReachFolder(QFile::encodeName(QFileInfo(path).absolutePath()), &failure,
                             safefile::MissingFolders::Make)) {
    *systemError = failure.code;
    return false;
  }
  return WriteLineDataFile(path, systemError);
}

void InputLineFrm::OpenDataMenu_Click() {
  FileDialogRequest request;
  request.filter = QStringLiteral("データファイル (*.dat)|*.dat|txt ファイル (*.txt)|*.txt|");
  request.fileName = QStringLiteral("*.dat");
  const FileDialogResult chosen = ShowOpenDialog(request);
  // A cancelled dialog leaves the work as it was, unsaved edits included.
  if (chosen.cancelled || chosen.path.isEmpty()) return;
  const std::string path = chosen.path.toStdString();
  if (!HasProjectExtension(path)) {
    MsgBox(kWrongExtension);
    ShowModePointer();
    return;
  }
  // Read before the reset: a file that cannot be read, or holds no line data, keeps the
  // lines on screen and the name the next save proposes.
  const std::optional<LineDataRead> read = ReadLineDataFile(path);
  if (!read) {
    MsgBox(kUnreadableFile);
    ShowModePointer();
    return;
  }
  // Asked before the name changes: a save on request proposes the lines' own file.
  if (!MayReplaceTracedLines()) {
    ShowModePointer();
    return;
  }
  state_.mDataFileName = FileNameOf(path);
  ResetAllDataBuildingData();
  ShowHourglass();
  SetCaption(QStringLiteral("データファイル/") + QString::fromStdString(state_.mDataFileName));
  TheObliqueViewState().geometry.gNorthAngle = 0.0f;
  ApplyLineData(*read);
  state_.mSampleShown = 0;
  ShowModePointer();
}

void InputLineFrm::SaveDataMenu_Click() {
  // The roof heights are recomputed from the wall lines before they are saved; a refused
  // altitude check saves the lines as they stand.
  if (SlopeOrFlatRbn[1]->Value() != kRibbonDown) PressViewRibbon(1);
  FileDialogRequest request;
  request.filter = QStringLiteral("プロジェクト ファイル (*.dat)|*.dat|txt ファイル (*.txt)|*.txt|");
  request.fileName = QString::fromStdString(state_.mDataFileName);
  const FileDialogResult chosen = ShowSaveDialog(request);
  if (chosen.cancelled || chosen.path.isEmpty()) return;
  // A name typed without an extension is saved as a line-data file.
  const std::string path = WithDefaultExtension(chosen.path.toStdString(), "dat");
  const std::string name = FileNameOf(path);
  for (const char* refused : kRefusedNames) {
    if (name == refused) {
      MsgBox(QStringLiteral("このデータは保存できません。"));
      ShowModePointer();
      return;
    }
  }
  if (!HasProjectExtension(path)) {
    MsgBox(kWrongExtension);
    ShowModePointer();
    return;
  }
  const QString target = QString::fromStdString(path);
  if (QFileInfo::exists(target) &&
      MsgBox(QStringLiteral("同じファイル名があります上書きしますか？"), MessageButtons::kOkCancel) != MessageResult::kOk) {
    ShowModePointer();
    return;
  }
  bool written = false;
  int systemError = 0;
  {
    ShowHourglass();
    HourglassWhileBusy hourglass;
    written = WriteLineDataFile(target, &systemError);
  }
  ShowModePointer();
  if (!written) {
    MsgBox(SaveFailedMessage(systemError));
    return;
  }
  state_.mEditCount = 0;
  state_.mSampleShown = 0;
}

void InputLineFrm::LoadSampleLineData(int set) {
  const std::optional<LineDataRead> read = ReadSampleLineData(set);
  if (!read || !MayReplaceTracedLines()) return;
  ApplyLineData(*read);
  state_.mSampleShown = -1;
  PressViewRibbon(0);
  ReleaseViewRibbon(1);
}

void InputLineFrm::LoadSampleDataMenu_Click() { LoadSampleLineData(1); }

void InputLineFrm::LoadSample2DataMenu_Click() { LoadSampleLineData(2); }

}  // namespace umbrane
