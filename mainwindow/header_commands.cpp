// The header and side-panel commands that are not plan tools: clear, date picking, the
// site boxes, the elevation mask, the time of day, the computations and stop, and the
// menus that open other windows.
#include "core/compute_settings.h"
#include "core/computation_drivers.h"
#include "core/number_text.h"
#include "core/computation_busy.h"
#include "core/site_model.h"
#include "core/site_range.h"
#include "core/clock_text.h"
#include "mainwindow/main_working_frm.h"
#include "core/program_flags.h"
#include "platform/dialogs.h"
#include "mainwindow/main_window_controls.h"
#include "platform/app_folder.h"
#include "lineeditor/input_line_frm.h"
#include "results/lonlatpicker/lonlat_japan_frm.h"
#include "results/manual/manual_viewer_frm.h"

namespace umbrane {

void MainWorkingFrm::InitialDisPlayCmd_Click() {
  if (IsComputationBusy()) return;
  model_.results.mOneTimeShown = false;
  model_.results.mMeanShown = false;
  RedrawWithResults();
  LoadComputeConditions();
}

// ---- date

void MainWorkingFrm::SetDataCmd_Click() {
  if (calencerOCX_ == nullptr) {
    MsgBox(QStringLiteral("日付設定部品が見つかりません。"));
    return;
  }
  CalencerOCX1->setVisible(!CalencerOCX1->isVisible());
}

void MainWorkingFrm::CalencerOCX1_Click() {
  model_.settings.gComputeDate = CalencerValue().toStdString();
  DateLbl->SetCaption(QString::fromStdString(model_.settings.gComputeDate));
  CalencerOCX1->setVisible(false);
}

void MainWorkingFrm::HeaderPic_Click() { CalencerOCX1->setVisible(false); }

void MainWorkingFrm::CarStatusPic_Click() { CalencerOCX1->setVisible(false); }

// ---- site

void MainWorkingFrm::CheckSiteBox(TextBox* box, bool (*inRange)(double)) {
  if (mLoading != 0) return;
  if (!inRange(LeadingNumber(box->Text().toStdString()))) {
    MsgBox(QStringLiteral("入力値が範囲外です"));
    box->SetText(QStringLiteral("0"));
  }
}

void MainWorkingFrm::LatDataTxt_Change() { CheckSiteBox(LatDataTxt, IsSiteLatitude); }

void MainWorkingFrm::LonDataTxt_Change() { CheckSiteBox(LonDataTxt, IsSiteLongitude); }

void MainWorkingFrm::DispLonLatRbn_Click(int value) {
  if (value == -1) {
    if (!mLonLatJapanFrm) {
      // OK writes the picked position into the header boxes, whose checks then run.
      LonLatJapanFrm::HeaderBoxes header;
      header.SetLatDataText = [this](const QString& text) { LatDataTxt->SetText(text); };
      header.SetLonDataText = [this](const QString& text) { LonDataTxt->SetText(text); };
      mLonLatJapanFrm = new LonLatJapanFrm(model_.settings, header);
    }
    mLonLatJapanFrm->Show(this);
  }
  DispLonLatRbn->SetValue(0);
}

// ---- elevation mask and time of day

void MainWorkingFrm::SelectMaskIndex(int index) {
  // An index the list does not hold is a failing step: skipped.
  static_cast<void>(ElevationCmb->SetListIndex(index));
}

void MainWorkingFrm::ElevationCmb_Click() {
  const int index = ElevationCmb->ListIndex();
  if (index < kLowestElevationMaskIndex) {
    model_.settings.gElevationMask = static_cast<float>(index);
    SelectMaskIndex(kLowestElevationMaskIndex);  // runs this rule again, which gives the lowest
    return;
  }
  model_.settings.gElevationMask = static_cast<float>(index);
}

void MainWorkingFrm::TimeScl_Change() {
  const int value = TimeScl->Value();
  CurrentTimtLbl->SetCaption(QString::fromStdString(FormatSecondsJapanese(value * 300)));
  model_.settings.gStartTimeIndex = static_cast<std::int16_t>(value);
}

// ---- computations

void MainWorkingFrm::ComputeAreaOneTimeSunLightCmd_Click() { EstimateAreaOneTimeSunLight(model_, *this); }

void MainWorkingFrm::ComputeAreaMeanSunLightCmd_Click() { EstimateAreaMeanSunLight(model_, *this); }

void MainWorkingFrm::EstimatePointSunLightMenu_Click() {
  gDemoMode = 0;
  EstimatePointSunLight(model_, *this);
}

void MainWorkingFrm::EstimateAreaOneTimeSunLightMenu_Click() { ComputeAreaOneTimeSunLightCmd_Click(); }

void MainWorkingFrm::EstimateAreaMeanSunLightMenu_Click() { ComputeAreaMeanSunLightCmd_Click(); }

void MainWorkingFrm::StopComputeCmd_Click() { model_.settings.gStopCompute = 1; }

// ---- other windows

void MainWorkingFrm::AroundBuildingInputMenu_Click() {
  // The demo window writes the shared view geometry and buildings while it plays, whatever
  // demonstration mode says: a computation or a new project may have cleared it meanwhile.
  if (gDemoMode != 0 || IsComputationBusy() || DemoWindowLoaded()) return;
  // One editor for the program's life: showing it again only brings it to the front.
  if (!mInputLineFrm) mInputLineFrm = new InputLineFrm(*this, TheLineEditorState());
  mInputLineFrm->Show(this);
}

InputLineFrm* MainWorkingFrm::LineEditor() const { return mInputLineFrm; }

void MainWorkingFrm::BuildingsHandedOver() {
  // The new buildings are plan edits that the close question must not let go unsaved.
  ForgetSelectionAndShownResult();
  CountPlanEdit();
  mSampleLoaded = 0;
  ShowInputBillTopArea(-1);
}

void MainWorkingFrm::HelpMenu_Click() {
  if (!mManual3Frm) {
    mManual3Frm = new Manual3Frm([](const QString& page) { return ResolveFixedDataPath(gAppPath, page); });
  }
  mManual3Frm->Show(this);
}

}  // namespace umbrane
