// The main window's life cycle: loading, first activation, the view reset, new project,
// closing, and the settings file read at start and written at the end.
#include <QDate>
#include <QDir>
#include <cstdio>

#include "core/compute_settings.h"
#include "core/number_text.h"
#include "core/computation_busy.h"
#include "core/site_model.h"
#include "core/startup_tables.h"
#include "platform/app_folder.h"
#include "lineeditor/input_line_frm.h"
#include "mainwindow/main_working_frm.h"
#include "mainwindow/plan_edit_messages.h"
#include "mainwindow/program_state.h"
#include "core/program_flags.h"
#include "mainwindow/settings_file.h"
#include "mainwindow/main_window_controls.h"
#include "platform/control_hosting/calencer_ocx_host.h"
#include "platform/dialogs.h"
#include "platform/picture_box.h"
#include "platform/process_end.h"

namespace umbrane {

namespace {

const QString kSettingsFile = QStringLiteral("\\data0\\Setting.dat");

QString TodayText() { return QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd")); }

}  // namespace

void MainWorkingFrm::HostDatePicker() {
  QString failure;
  calencerOCX_ = CalencerOCXHost::Create(CalencerOCX1, &failure);
  if (calencerOCX_ == nullptr) {
    // A missing or broken picker must not stop the program: the date stays today's and
    // the date button says the picker is missing.
    std::fprintf(stderr, "umbrane: no date picker: %s\n", failure.toLocal8Bit().constData());
    return;
  }
  calencerOCX_->OnClick([this] { CalencerOCX1_Click(); });
}

QString MainWorkingFrm::CalencerValue() const {
  if (calencerOCX_ != nullptr) return calencerOCX_->Value();
  return TodayText();
}

void MainWorkingFrm::Form_Load() {
  MovePixels(0, 0);
  Canvas& plan = Plan();
  const int width = plan.PixelWidth();
  const int height = plan.PixelHeight();
  plan.Scale(50 - width / 2.0, height / 2.0, width, -height);
  mLoading = -1;
  gAppPath = QDir::currentPath();
  InitDisplayScaleTable(model_.zoom);
  CalencerOCX1->setVisible(false);

  ElevationCmb->Clear();
  for (int item = 0; item <= 30; ++item) ElevationCmb->AddItem(QString::number(item));
  SelectMaskIndex(10);

  ComputeSettings& settings = model_.settings;
  settings.gStartTimeIndex = 0;
  settings.gEndTimeIndex = 288;
  settings.gThresholdGDOP = 10;
  settings.gComputeDate = TodayText().toStdString();

  ReadSettingFile();
  InitializeWorkingData();
  InitBandLegend(model_.bands);
  // The tilt calibration table belongs to the building-line editor, which fills it when
  // it loads; nothing on the main window reads it.

  CalencerOCX1->move(6500 / 15, 300 / 15);
  CalencerOCX1->setVisible(false);
  gStartUpState = -1;

  for (SSPanel* panel : PopupMenuPnl) panel->setVisible(false);
  MessagePnl->setVisible(false);
  gDemoMode = 0;
  OnDemoPnl->setVisible(false);

  mPlanEditCount = 0;
  mSampleLoaded = 0;
  mProtectedFileName = QStringLiteral("AreaBillData1.dat");
  gTempLineDataReady = 0;
  mEditMode = -1;

  TimeScl->SetValue(96);
  TimeScl_Change();  // the label and start step follow even when the value was already 96
  LargeMeshOpt->SetValue(true);
}

void MainWorkingFrm::Form_Activate() {
  if (mLoading != -1) return;
  DateLbl->SetCaption(CalencerValue());
  mLoading = 0;
}

void MainWorkingFrm::InitializeWorkingData() {
  SetCaption(QString::fromUtf8(plan_edit_messages::kCaptionPrefix));
  Plan().Cls();
  // The overlays are drawn in copy mode; an outline in progress may have left XOR set.
  Plan().SetDrawMode(DrawMode::kCopyPen);
  Pointer.SetKind(MousePointer::kDefault);
  PhotoPic->unsetCursor();
  pActiveBuildingNum = -1;
  model_.view.gOffsetX = 0.0;
  model_.view.gOffsetY = 0.0f;
  model_.view.gScaleFacterNum = 20;
  model_.view.gDisplayScaleRate = model_.zoom.gDisplayScaleTable.Get(20);
  LatDataTxt->SetText(QString::fromStdString(FormatGeneralNumber(model_.settings.gCurrentLatitude)));
  LonDataTxt->SetText(QString::fromStdString(FormatGeneralNumber(model_.settings.gCurrentLonditude)));
  DrawObstacleAreaFrame();
  DrawPredictionAreaFrame();
  model_.settings.gElevationMask = 10;
  SelectMaskIndex(10);
  DrawScaleBarAndCompass(model_.view.gScaleFacterNum);
  mProjectFileName = QStringLiteral("Project1.dat");
  model_.results.mOneTimeShown = false;
  model_.results.mMeanShown = false;
  model_.mesh.mAreaStartX = 0;
  model_.mesh.mAreaStartY = 0;
}

void MainWorkingFrm::InitializeDataCmd_Click() {
  if (IsComputationBusy()) return;
  InitializeWorkingData();
  LoadComputeConditions();
  gDemoMode = 0;
  // The table is emptied by its counts; its arrays and the wall lines keep their contents.
  model_.buildings.gEachTopAreaNumber = 0;
  model_.buildings.gTopAreaPointTotalNumber = 0;
  mPlanEditCount = 0;
  mSampleLoaded = 0;
  mProtectedFileName = QStringLiteral("AreaBillData1.dat");
  gTempLineDataReady = 0;
}

void MainWorkingFrm::TheNewProjectMenu_Click() { InitializeDataCmd_Click(); }

void MainWorkingFrm::Form_QueryUnload(bool& cancel, UnloadMode /*mode*/) {
  // Unsaved editor lines are asked about first: ending the program would drop them.
  if (mInputLineFrm && mInputLineFrm->KeepProgramForUnsavedLines()) {
    cancel = true;
    return;
  }
  if (mSampleLoaded != 0 || mPlanEditCount <= 0) {
    EndProgram();
    return;
  }
  if (MsgBox(QStringLiteral("変更を保存しますか？"), MessageButtons::kYesNo) == MessageResult::kYes) {
    // The window stays; the count is kept, so the next close asks again.
    cancel = true;
    SaveProjectMenu_Click();
    return;
  }
  EndProgram();
}

void MainWorkingFrm::EndProgram() {
  SaveSettingFile();
  EndProcess();
}

void MainWorkingFrm::ReadSettingFile() {
  const SettingsFileContents read = ReadSettingsFile(ResolveFixedDataPath(gAppPath, kSettingsFile).toStdString());
  ComputeSettings& settings = model_.settings;
  if (read.latitude) settings.gCurrentLatitude = *read.latitude;
  if (read.longitude) settings.gCurrentLonditude = *read.longitude;
  if (read.heightOffset) settings.gHeightOffset = *read.heightOffset;
  if (read.elevationMask) {
    settings.gElevationMask = *read.elevationMask;
    const long index = std::lrint(*read.elevationMask);
    // An index the list does not hold is a failing step: skipped.
    if (index >= 0 && index < ElevationCmb->ListCount()) SelectMaskIndex(static_cast<int>(index));
  }
  if (read.thresholdGDOP) settings.gThresholdGDOP = *read.thresholdGDOP;
}

void MainWorkingFrm::SaveSettingFile() {
  ComputeSettings& settings = model_.settings;
  // What the header shows is what the next start must show again.
  settings.gCurrentLatitude = static_cast<float>(LeadingNumber(LatDataTxt->Text().toStdString()));
  settings.gCurrentLonditude = static_cast<float>(LeadingNumber(LonDataTxt->Text().toStdString()));
  settings.gHeightOffset = 0;
  const int maskIndex = ElevationCmb->ListIndex();
  settings.gElevationMask = static_cast<float>(maskIndex);
  settings.gThresholdGDOP = 0;
  // A failure stays silent: a missing data0 folder is a normal case.
  WriteSettingsFile(ResolveFixedDataPath(gAppPath, kSettingsFile),
                    {settings.gCurrentLatitude, settings.gCurrentLonditude, maskIndex});
}

}  // namespace umbrane
