// The project commands of the file menu: open a project file, save one, and load the
// built-in sample project. A project replaces the view, the site and the buildings at once;
// a damaged file changes nothing.
#include <QFileInfo>
#include <QString>

#include "core/computation_busy.h"
#include "core/number_text.h"
#include "core/site_model.h"
#include "mainwindow/main_working_frm.h"
#include "mainwindow/plan_edit_messages.h"
#include "datafiles/chosen_file_names.h"
#include "datafiles/project_file.h"
#include "samples/sample_project.h"

#include "safefile/save_file_atomically.h"
#include "mainwindow/main_window_controls.h"
#include "platform/dialogs.h"
#include "platform/save_failure_message.h"

namespace umbrane {
namespace {

constexpr char kProjectFilter[] = "プロジェクト ファイル (*.dat)|*.dat|txt ファイル (*.txt)|*.txt|";

using plan_edit_messages::Tell;

// Puts a project that is known to be whole into the window: view, site, settings and
// buildings, then the header boxes. The selection and any shown result belonged to the
// buildings that were there before, so both go.
void ApplyProject(MainWorkingFrm& frm, SiteModel& model, const ProjectData& project) {
  model.view.gScaleFacterNum = project.gScaleFacterNum;
  model.view.gDisplayScaleRate = project.gDisplayScaleRate;
  model.view.gOffsetX = project.gOffsetX;
  model.view.gOffsetY = project.gOffsetY;
  model.settings.gCurrentLatitude = project.gCurrentLatitude;
  model.settings.gCurrentLonditude = project.gCurrentLonditude;
  model.settings.gHeightOffset = project.gHeightOffset;
  model.settings.gElevationMask = project.gElevationMask;
  frm.SelectMaskItem(static_cast<int>(project.gElevationMask));
  model.settings.gThresholdGDOP = project.gThresholdGDOP;
  CopyProjectBuildings(project.buildings, model.buildings);

  frm.LatDataTxt->SetText(QString::fromStdString(FormatGeneralNumber(project.gCurrentLatitude)));
  frm.LonDataTxt->SetText(QString::fromStdString(FormatGeneralNumber(project.gCurrentLonditude)));
  frm.ForgetSelectionAndShownResult();
}

// The project as it stands, with the site the header boxes show.
ProjectData CurrentProject(MainWorkingFrm& frm, SiteModel& model) {
  // Saving resets the height offset and takes the mask from the list, as the file says.
  model.settings.gHeightOffset = 0.0f;
  model.settings.gElevationMask = static_cast<float>(frm.ElevationCmb->ListIndex());

  ProjectData project;
  project.gScaleFacterNum = model.view.gScaleFacterNum;
  project.gDisplayScaleRate = model.view.gDisplayScaleRate;
  project.gOffsetX = model.view.gOffsetX;
  project.gOffsetY = model.view.gOffsetY;
  project.gCurrentLatitude = static_cast<float>(LeadingNumber(frm.LatDataTxt->Text().toStdString()));
  project.gCurrentLonditude = static_cast<float>(LeadingNumber(frm.LonDataTxt->Text().toStdString()));
  project.gHeightOffset = model.settings.gHeightOffset;
  project.gElevationMask = model.settings.gElevationMask;
  project.gThresholdGDOP = model.settings.gThresholdGDOP;
  project.buildings = model.buildings;
  return project;
}

}  // namespace

void MainWorkingFrm::OpenProjectMenu_Click() {
  if (IsComputationBusy()) return;
  FileDialogRequest request;
  request.filter = QString::fromUtf8(kProjectFilter);
  request.fileName = QStringLiteral("*.dat");
  const FileDialogResult chosen = ShowOpenDialog(request);
  if (chosen.cancelled || chosen.path.isEmpty()) return;

  const std::string path = chosen.path.toStdString();
  if (!HasProjectExtension(path)) {
    Tell(plan_edit_messages::kProjectExtension);
    return;
  }
  Pointer.SetKind(MousePointer::kHourglass);
  const std::optional<ProjectData> project = ReadProjectFile(path, model_.zoom);
  Pointer.SetKind(MousePointer::kDefault);
  if (!project) {
    Tell(plan_edit_messages::kDamagedData);
    return;
  }
  ApplyProject(*this, model_, *project);
  // Only a project that was read takes its file's name: after a refused or damaged file the
  // project on screen keeps its own, so the next save does not propose the other file.
  mProjectFileName = QString::fromStdString(FileNameOf(path));
  // A project of the user's own: its edits are protected by the close question again.
  mSampleLoaded = 0;
  SetCaption(QString::fromUtf8(plan_edit_messages::kCaptionPrefix) + mProjectFileName);
  ShowInputBillTopArea(-1);
}

void MainWorkingFrm::SaveProjectMenu_Click() {
  FileDialogRequest request;
  request.filter = QString::fromUtf8(kProjectFilter);
  request.fileName = mProjectFileName;
  const FileDialogResult chosen = ShowSaveDialog(request);
  if (chosen.cancelled || chosen.path.isEmpty()) {
    Pointer.SetKind(MousePointer::kDefault);
    return;
  }
  // A name typed without an extension is saved as a project file, not silently dropped.
  const std::string path = WithDefaultExtension(chosen.path.toStdString(), "dat");
  const QString target = QString::fromStdString(path);
  if (QString::fromStdString(FileNameOf(path)) == mProtectedFileName) {
    Tell(plan_edit_messages::kProtectedName);
  } else if (!HasProjectExtension(path)) {
    Tell(plan_edit_messages::kProjectExtension);
  } else if (!QFileInfo::exists(target) ||
             MsgBox(QString::fromUtf8(plan_edit_messages::kOverwriteProject), MessageButtons::kOkCancel) ==
                 MessageResult::kOk) {
    Pointer.SetKind(MousePointer::kHourglass);
    const std::string text = FormatProjectText(CurrentProject(*this, model_));
    int systemError = 0;
    const bool saved = safefile::SaveFileAtomically(target, QByteArray::fromStdString(text), nullptr, &systemError);
    Pointer.SetKind(MousePointer::kDefault);
    if (!saved) MsgBox(SaveFailedMessage(systemError));
  }
  // However the checks end, the tool's pointer gives way to the default one.
  Pointer.SetKind(MousePointer::kDefault);
}

void MainWorkingFrm::ReadSampleDataMemu_Click() {
  if (IsComputationBusy()) return;
  Pointer.SetKind(MousePointer::kHourglass);
  ApplyProject(*this, model_, SampleProjectData());
  SetCaption(QString::fromUtf8(plan_edit_messages::kCaptionPrefix));
  ShowInputBillTopArea(-1);
  mSampleLoaded = -1;
  Pointer.SetKind(MousePointer::kDefault);
}

}  // namespace umbrane
