// The main window created for real (offscreen) and driven through its handlers: start-up
// state, header checks and their messages, the settings file, zoom and pan, the three
// computations with the pauses skipped, stop, and what the legends print.
#include "mainwindow/main_working_frm.h"

#include <QDate>
#include <QDir>
#include <QFontMetrics>
#include <QStyle>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/computation_busy.h"
#include "core/message_wait.h"
#include "core/site_model.h"
#include "core/testing/building_table_builder.h"
#include "core/testing/file_kind.h"
#include "core/testing/scratch_node.h"
#include "core/testing/skipped_case.h"
#include "core/testing/unwritten_pipe.h"
#include "mainwindow/main_window_controls.h"
#include "obliqueedit/geometry/tilt_calibration.h"
#include "safefile/testing/scratch_files.h"
#include "platform/menus.h"
#include "platform/process_end.h"
#include "platform/scripted_dialogs.h"

namespace umbrane {
namespace {

constexpr long long kWhite = 0xFFFFFF;
constexpr long long kSunlit = 0x00FFFF;
constexpr long long kShade = 0xC00000;

using testing::AppendBuilding;

// A tall block 10..20 m south of the site: in December its noon shadow covers the site.
void AddBlockSouthOfTheSite(BuildingTable& table) {
  AppendBuilding(table, {{-10, -20}, {10, -20}, {10, -10}, {-10, -10}, {-10, -20}}, 30);
}

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.isValid());
    previousFolder_ = QDir::currentPath();
    QDir::setCurrent(folder_.path());
    model_ = std::make_unique<SiteModel>();
  }
  void TearDown() override {
    window_.reset();
    ClearProcessEndingForTests();
    QDir::setCurrent(previousFolder_);
  }

  // Loads and shows the window; message boxes answer from the script.
  MainWorkingFrm& Open() {
    window_ = std::make_unique<MainWorkingFrm>(*model_);
    window_->Show();
    return *window_;
  }
  std::vector<QString> Messages() const { return dialogs_.MessageTexts(); }

  void MakeDataFolder() { ASSERT_TRUE(QDir(folder_.path()).mkdir("data0")); }
  QByteArray SettingsBytes() const { return testing::ReadFileBytes(folder_.path() + "/data0/Setting.dat"); }

  long long At(double x, double y) { return window_->Plan().Point(x, y); }

  // The rightmost plan-view column where the legend column (right of the obstacle frame)
  // has text.
  int LastDarkColumnOfTheLegend() {
    const QImage& plan = window_->Plan().Image();
    int last = -1;
    for (int x = window_->Plan().Scaling().ToDeviceX(362); x < plan.width(); ++x) {
      for (int y = 0; y < plan.height(); ++y) {
        if (qGray(plan.pixel(x, y)) < 96) last = x;
      }
    }
    return last;
  }

  // A December noon at the site of the sample project: low sun, long shadows.
  void SetWinterNoon() {
    window_->LatDataTxt->SetText("35.5");
    window_->LonDataTxt->SetText("139.5");
    window_->DateLbl->SetCaption("2024/12/21");
    window_->TimeScl->SetValue(144);
  }

  QTemporaryDir folder_;
  QString previousFolder_;
  std::unique_ptr<SiteModel> model_;
  std::unique_ptr<MainWorkingFrm> window_;
  ScriptedDialogs dialogs_;
};

// The mesh-size frame is tight: its caption, the three options and the button must each
// get their whole size, the options' captions must stand clear of the next indicator, and
// nothing may reach the frame's two-pixel border.
TEST_F(MainWindowTest, MeshOptionsStandClearOfEachOtherAndOfTheirFrame) {
  MainWorkingFrm& window = Open();
  const QRect inside = window.ComputeMeanTimeFlm->rect().adjusted(2, 2, -2, -2);
  const QFontMetrics label(window.Label4->font());
  EXPECT_LE(label.horizontalAdvance(window.Label4->Caption()), window.Label4->width());
  EXPECT_TRUE(inside.contains(window.Label4->geometry())) << "the caption touches the frame";
  EXPECT_TRUE(inside.contains(window.ComputeAreaMeanSunLightCmd->geometry()));
  const OptionButton* options[] = {window.SmallMeshOpt, window.MiddleMeshOpt, window.LargeMeshOpt};
  int previousRight = -1;
  for (const OptionButton* option : options) {
    SCOPED_TRACE(option->text().toStdString());
    EXPECT_TRUE(inside.contains(option->geometry())) << "the option touches the frame";
    EXPECT_GE(option->width(), option->sizeHint().width()) << "the caption is cut";
    EXPECT_GE(option->height(), option->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight) + 2);
    EXPECT_GT(option->x(), previousRight) << "the option overlaps the previous one";
    EXPECT_GT(option->y(), window.Label4->geometry().bottom());
    previousRight = option->geometry().right();
  }
  EXPECT_GT(window.ComputeAreaMeanSunLightCmd->x(), previousRight);
}

TEST_F(MainWindowTest, FirstStartWithoutSettingsFile) {
  MainWorkingFrm& window = Open();
  EXPECT_EQ(window.LatDataTxt->Text(), "0");
  EXPECT_EQ(window.LonDataTxt->Text(), "0");
  EXPECT_EQ(window.ElevationCmb->Text(), "10");
  EXPECT_EQ(model_->settings.gElevationMask, 10.0f);
  EXPECT_EQ(window.CurrentTimtLbl->Caption(), "8時0分");
  EXPECT_EQ(model_->settings.gStartTimeIndex, 96);
  EXPECT_TRUE(window.LargeMeshOpt->Value());
  EXPECT_EQ(window.windowTitle(), "日照障害予測/");
  EXPECT_EQ(window.DateLbl->Caption(), QDate::currentDate().toString("yyyy/MM/dd"));
  EXPECT_FALSE(window.CalencerOCX1->isVisible());
  EXPECT_EQ(window.mLoading, 0);
  EXPECT_EQ(model_->view.gScaleFacterNum, 20);
  EXPECT_TRUE(Messages().empty());

  // Only the frames, the scale bar and the compass are on the plan.
  EXPECT_EQ(At(0, 300), 0x64C864);
  EXPECT_EQ(At(-144, 0), 0x3232C8);
  EXPECT_EQ(At(-230, -280), 0xC80000);
  EXPECT_EQ(At(50, 50), kWhite);
}

// The 3D-image editor converts lines to plan footprints with the tilt calibration the
// program fills as its main window loads, before the editor can be opened.
TEST_F(MainWindowTest, LoadingFillsTheTiltCalibration) {
  TheTiltCalibrationTable() = TiltCalibrationTable{};
  Open();
  const TiltCalibrationTable& table = TheTiltCalibrationTable();
  const struct {
    int entry;
    float ratio;
    float tilt;
  } rows[] = {{0, 1.0f, 0.0f}, {9, 0.514448f, 20.7884f}, {10, 0.48876f, 21.5293f}, {32, 0.119f, 40.091f}};
  for (const auto& row : rows) {
    EXPECT_EQ(table.gHeightRatioTable[row.entry], row.ratio) << row.entry;
    EXPECT_EQ(table.gTiltAngleTable[row.entry], row.tilt) << row.entry;
  }
  EXPECT_NEAR(ConvertHeightRatioToAngle(table, 0.5), 21.2051, 1e-4);
}

// An outline in progress leaves the plan view drawing in XOR; the reset after it must
// still draw the frames, the scale bar and the compass in their own colours.
TEST_F(MainWindowTest, NewProjectDuringAnOutlineDrawsTheOverlaysInTheirOwnColours) {
  MainWorkingFrm& window = Open();
  window.ClickPicRbn[3]->SetValue(-1);  // the roof-outline tool
  window.PhotoPic_MouseDown(1, 0, 100, 100);
  window.PhotoPic_MouseUp(1, 0, 100, 100);
  ASSERT_EQ(window.PlanEdit().mOutline.mLineCount, 1);
  window.InitializeDataCmd_Click();
  EXPECT_EQ(At(0, 300), 0x64C864);
  EXPECT_EQ(At(-144, 0), 0x3232C8);
  EXPECT_EQ(At(-230, -280), 0xC80000);
  EXPECT_EQ(At(-330, 170), 0x00C800);
}

// The same XOR left behind by a dropped outline must not recolour the point run's mark.
TEST_F(MainWindowTest, PointRunAfterADroppedOutlineMarksThePointInItsOwnColour) {
  MainWorkingFrm& window = Open();
  window.ClickPicRbn[3]->SetValue(-1);
  window.PhotoPic_MouseDown(1, 0, 100, 100);
  window.PhotoPic_MouseUp(1, 0, 100, 100);
  window.StopLineDrawMenu_Click();
  window.mClickX = -50;
  window.mClickY = -50;
  window.EstimatePointSunLightMenu_Click();
  EXPECT_EQ(At(-97, -97), 0x8080D0);  // on one stroke of the cross at (-100, -100)
}

TEST_F(MainWindowTest, SettingsFileBringsBackTheSiteButNeverTheMask) {
  MakeDataFolder();
  ASSERT_NO_FATAL_FAILURE(
      testing::WriteFileBytes(folder_.path() + "/data0/Setting.dat", " 35.5 \r\n 139.5 \r\n 0 \r\n 25 \r\n 0 \r\n"));
  MainWorkingFrm& window = Open();
  EXPECT_EQ(window.LatDataTxt->Text(), "35.5");
  EXPECT_EQ(window.LonDataTxt->Text(), "139.5");
  EXPECT_EQ(window.ElevationCmb->Text(), "10");
  EXPECT_EQ(model_->settings.gElevationMask, 10.0f);
  EXPECT_EQ(model_->settings.gThresholdGDOP, 0.0);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(MainWindowTest, OutOfRangeSiteInTheSettingsFileKeepsTheStartValue) {
  MakeDataFolder();
  ASSERT_NO_FATAL_FAILURE(testing::WriteFileBytes(folder_.path() + "/data0/Setting.dat", " 200 \r\n 139.5 \r\n"));
  MainWorkingFrm& window = Open();
  EXPECT_EQ(window.LatDataTxt->Text(), "0");
  EXPECT_EQ(window.LonDataTxt->Text(), "139.5");
}

TEST_F(MainWindowTest, SiteBoxesCheckEveryChange) {
  MainWorkingFrm& window = Open();
  struct Case {
    TextBox* box;
    std::vector<QString> typed;  // the text after each keystroke
    int messages;
    QString left;
  };
  const std::vector<Case> cases = {
      {window.LatDataTxt, {"9", "91"}, 1, "0"},
      {window.LatDataTxt, {"9", "90"}, 0, "90"},
      {window.LatDataTxt, {"-", "-5"}, 1, "0"},
      {window.LatDataTxt, {"abc"}, 0, "abc"},
      {window.LatDataTxt, {"35.5N"}, 0, "35.5N"},
      {window.LonDataTxt, {"180"}, 0, "180"},
      {window.LonDataTxt, {"180.5"}, 1, "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.back().toStdString());
    const std::size_t shownBefore = Messages().size();
    c.box->SetText("1");
    for (const QString& text : c.typed) c.box->SetText(text);
    const std::vector<QString> shown = Messages();
    ASSERT_EQ(static_cast<int>(shown.size() - shownBefore), c.messages);
    if (c.messages > 0) {
      EXPECT_EQ(shown.back(), "入力値が範囲外です");
    }
    EXPECT_EQ(c.box->Text(), c.left);
  }
  // The boxes do not write the site the computations use until one starts.
  EXPECT_EQ(model_->settings.gCurrentLatitude, 0.0f);
}

TEST_F(MainWindowTest, MaskListNeverRestsBelowThree) {
  MainWorkingFrm& window = Open();
  for (int index : {0, 1, 2}) {
    SCOPED_TRACE(index);
    ASSERT_TRUE(window.ElevationCmb->SetListIndex(index));
    EXPECT_EQ(window.ElevationCmb->Text(), "3");
    EXPECT_EQ(model_->settings.gElevationMask, 3.0f);
  }
  ASSERT_TRUE(window.ElevationCmb->SetListIndex(12));
  EXPECT_EQ(model_->settings.gElevationMask, 12.0f);
}

TEST_F(MainWindowTest, TimeSliderSetsItsLabelAndTheStartStep) {
  MainWorkingFrm& window = Open();
  const std::pair<int, const char*> cases[] = {{48, "4時0分"}, {97, "8時5分"}, {144, "12時0分"}, {240, "20時0分"}};
  for (const auto& [value, label] : cases) {
    SCOPED_TRACE(value);
    window.TimeScl->SetValue(value);
    EXPECT_EQ(window.CurrentTimtLbl->Caption(), QString::fromUtf8(label));
    EXPECT_EQ(model_->settings.gStartTimeIndex, value);
  }
}

TEST_F(MainWindowTest, DateButtonTogglesThePickerWithoutChangingTheDate) {
  MainWorkingFrm& window = Open();
  const QString date = window.DateLbl->Caption();
  window.SetDataCmd_Click();
  EXPECT_FALSE(window.CalencerOCX1->isHidden());
  window.HeaderPic_Click();
  EXPECT_TRUE(window.CalencerOCX1->isHidden());
  window.SetDataCmd_Click();
  window.SetDataCmd_Click();
  EXPECT_TRUE(window.CalencerOCX1->isHidden());
  EXPECT_EQ(window.DateLbl->Caption(), date);
}

TEST_F(MainWindowTest, ClosingWithoutEditsSavesTheSiteTheHeaderShows) {
  MakeDataFolder();
  MainWorkingFrm& window = Open();
  window.LatDataTxt->SetText("35.7");
  window.LonDataTxt->SetText("139.5");
  ASSERT_TRUE(window.ElevationCmb->SetListIndex(12));
  window.close();
  EXPECT_TRUE(IsProcessEnding());
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(SettingsBytes(), QByteArray(" 35.7 \r\n 139.5 \r\n 0 \r\n 12 \r\n 0 \r\n"));
}

TEST_F(MainWindowTest, ClosingWithoutDataFolderEndsWithoutAFile) {
  MainWorkingFrm& window = Open();
  window.close();
  EXPECT_TRUE(IsProcessEnding());
  EXPECT_FALSE(QDir(folder_.path() + "/data0").exists());
}

// A settings file that is a link to a named pipe or a device node is not replaced by the
// save at the close: the close stays silent as after any failed settings save, the program
// ends, and the link and its node stay what they were.
TEST_F(MainWindowTest, ClosingLeavesASettingsLinkToAPipeOrADeviceNodeAsItWas) {
  MakeDataFolder();
  const std::string folder = folder_.path().toStdString() + "/";
  const std::string settings = folder + "data0/Setting.dat";
  testing::UnwrittenPipe pipe(folder + "pipe");
  ASSERT_TRUE(pipe.Made());
  testing::ScratchDevice device(folder + "null", testing::ScratchDevice::kNull);
  const struct {
    const std::string& node;
    const char* kind;
  } cases[] = {{pipe.Path(), "named pipe"}, {device.Path(), "character device"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    if (std::string(c.kind) == "character device" && !testing::DeviceCaseRuns(device, c.kind)) continue;
    unlink(settings.c_str());
    ASSERT_EQ(symlink(c.node.c_str(), settings.c_str()), 0);
    {
      // The start reads the settings through the link: a wait on the pipe is let go.
      testing::PipeWaitGuard guard(pipe.Path());
      MainWorkingFrm& window = Open();
      window.LatDataTxt->SetText("35.7");
      window.close();
      EXPECT_FALSE(guard.Waited());
    }
    EXPECT_TRUE(IsProcessEnding());
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(testing::KindOf(settings), "symbolic link");
    EXPECT_EQ(testing::LinkTarget(settings), c.node);
    EXPECT_EQ(testing::KindOf(c.node), c.kind);
    window_.reset();
    ClearProcessEndingForTests();
  }
}

TEST_F(MainWindowTest, ClosingWithEditsAsksEveryTime) {
  MakeDataFolder();
  MainWorkingFrm& window = Open();
  window.CountPlanEdit();
  dialogs_.QueueMessageAnswer(MessageResult::kYes);
  dialogs_.QueueMessageAnswer(MessageResult::kYes);
  EXPECT_FALSE(window.close());
  EXPECT_FALSE(window.close());
  ASSERT_EQ(Messages().size(), 2u);
  EXPECT_EQ(Messages()[0], "変更を保存しますか？");
  EXPECT_EQ(dialogs_.Messages()[0].buttons, MessageButtons::kYesNo);
  EXPECT_FALSE(IsProcessEnding());
  EXPECT_TRUE(SettingsBytes().isEmpty());

  dialogs_.QueueMessageAnswer(MessageResult::kNo);
  window.close();
  EXPECT_TRUE(IsProcessEnding());
  EXPECT_FALSE(SettingsBytes().isEmpty());
}

TEST_F(MainWindowTest, ClosingAfterTheSampleNeverAsks) {
  MainWorkingFrm& window = Open();
  window.CountPlanEdit();
  window.mSampleLoaded = -1;
  window.close();
  EXPECT_TRUE(Messages().empty());
  EXPECT_TRUE(IsProcessEnding());
}

TEST_F(MainWindowTest, EditCountStopsAtItsLargestValue) {
  MainWorkingFrm& window = Open();
  window.mPlanEditCount = 32766;
  window.CountPlanEdit();
  window.CountPlanEdit();
  EXPECT_EQ(window.mPlanEditCount, 32767);
}

TEST_F(MainWindowTest, ZoomStepsAboutTheSiteWithinTheTable) {
  MainWorkingFrm& window = Open();
  AppendBuilding(model_->buildings, {{10, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 0}}, 30);
  window.ShowInputBillTopArea(-1);
  EXPECT_EQ(At(30, 0), 0xC800FF);  // (15, 0) m at 2 px/m
  window.ZoomPlanView(+1);
  EXPECT_EQ(model_->view.gScaleFacterNum, 21);
  EXPECT_EQ(model_->view.gDisplayScaleRate, model_->zoom.gDisplayScaleTable.Get(21));
  const float rate = model_->view.gDisplayScaleRate;
  EXPECT_EQ(At(15 * rate, 0), 0xC800FF);

  for (int k = 0; k < 25; ++k) window.ZoomPlanView(+1);
  EXPECT_EQ(model_->view.gScaleFacterNum, 40);
  for (int k = 0; k < 45; ++k) window.ZoomPlanView(-1);
  EXPECT_EQ(model_->view.gScaleFacterNum, 0);
}

TEST_F(MainWindowTest, PanMovesTheBuildingsAndCountsAsAnEdit) {
  MainWorkingFrm& window = Open();
  AppendBuilding(model_->buildings, {{10, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 0}}, 30);
  window.MoveImgCmd_Click(0);  // "右へシフト": the buildings go 4 m west, 8 px left
  EXPECT_FLOAT_EQ(model_->buildings.gGoogleBillTopAreaX.Get(0), 6);
  EXPECT_EQ(At(22, 0), 0xC800FF);
  EXPECT_EQ(At(32, 14), 0xC800FF);  // the east edge, 8 px further left
  EXPECT_EQ(At(40, 14), kWhite);    // where it was
  EXPECT_EQ(window.mPlanEditCount, 1);
}

TEST_F(MainWindowTest, ClearTakesTheResultAwayAndKeepsTheSelectionUndrawn) {
  MainWorkingFrm& window = Open();
  AppendBuilding(model_->buildings, {{10, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 0}}, 30);
  SetWinterNoon();
  {
    ScopedPauseFreeWaits noPauses;
    window.ComputeAreaOneTimeSunLightCmd_Click();
  }
  window.pActiveBuildingNum = 0;
  window.ShowInputBillTopArea(window.pActiveBuildingNum);
  EXPECT_EQ(At(30, 0), 0xFFFFFF ^ 0xC8FF00);  // highlighted in XOR
  window.InitialDisPlayCmd_Click();
  EXPECT_FALSE(model_->results.mOneTimeShown);
  EXPECT_EQ(At(30, 0), 0xC800FF);  // drawn plain
  EXPECT_EQ(At(-144, -120), 0x3232C8);
  EXPECT_EQ(window.pActiveBuildingNum, 0);
}

TEST_F(MainWindowTest, OneTimeRunPaintsSunlitAndShadedCellsAndItsLegend) {
  MainWorkingFrm& window = Open();
  AddBlockSouthOfTheSite(model_->buildings);
  SetWinterNoon();
  int yields = 0;
  {
    ScopedPauseFreeWaits noPauses([&yields](double) { ++yields; });
    window.ComputeAreaOneTimeSunLightCmd_Click();
  }
  EXPECT_EQ(yields, 1 + 109);  // the half-second pause, then one per column
  EXPECT_TRUE(model_->results.mOneTimeShown);
  EXPECT_FALSE(model_->results.mMeanShown);
  EXPECT_EQ(At(0, 4), kShade);           // the site lies in the block's shadow
  EXPECT_EQ(At(-144, -120), kSunlit);    // the far south-west corner is in the sun
  EXPECT_EQ(At(385, 91), 0x00FFFF);      // legend samples
  EXPECT_EQ(At(385, 66), 0xEE0000);
  EXPECT_TRUE(window.ComputeAreaOneTimeSunLightCmd->isEnabled());
  EXPECT_TRUE(window.EstimateAreaMeanSunLightMenu->Enabled());
  EXPECT_FALSE(IsComputationBusy());

  // A redraw right after the run paints exactly the boxes the run painted.
  const QRect area(392 - 150, 339 - 125, 300, 250);
  const QImage live = window.Plan().Image().copy(area);
  window.RedrawWithResults();
  EXPECT_TRUE(window.Plan().Image().copy(area) == live);

  // A zoom redraws the stored cells at the new scale, without the sun-direction arrow.
  window.ZoomPlanView(+1);
  const float rate = model_->view.gDisplayScaleRate;
  EXPECT_EQ(At(-72 * rate, -60 * rate), kSunlit);
  EXPECT_EQ(At(0, 4), kShade);
}

TEST_F(MainWindowTest, LegendKeepsTheInputsOfItsRunAfterTheHeaderChanges) {
  MainWorkingFrm& window = Open();
  SetWinterNoon();
  {
    ScopedPauseFreeWaits noPauses;
    window.ComputeAreaOneTimeSunLightCmd_Click();
  }
  // The legend column, right of the obstacle frame.
  const QRect legend(757, 0, 127, 300);
  const QImage before = window.Plan().Image().copy(legend);
  window.TimeScl->SetValue(60);
  window.LatDataTxt->SetText("20");
  ASSERT_TRUE(window.ElevationCmb->SetListIndex(20));
  window.RedrawWithResults();
  EXPECT_TRUE(window.Plan().Image().copy(legend) == before);
}

// The date and site pickers stay usable while a run yields; what they change there must
// not reach the legend of the run under way.
TEST_F(MainWindowTest, LegendKeepsTheInputsOfItsRunWhenTheDateOrSiteIsPickedDuringIt) {
  MainWorkingFrm& window = Open();
  SetWinterNoon();
  for (const bool mean : {false, true}) {
    SCOPED_TRACE(mean ? "daily mean" : "one-time");
    window.DateLbl->SetCaption("2024/12/21");
    int yields = 0;
    {
      ScopedPauseFreeWaits noPauses([&](double) {
        if (++yields != 2) return;
        window.CalencerOCX1_Click();               // a date picked: today's without the picker
        model_->settings.gCurrentLatitude = 20.0f;  // what the site picker's OK writes
      });
      if (mean) {
        window.ComputeAreaMeanSunLightCmd_Click();
      } else {
        window.ComputeAreaOneTimeSunLightCmd_Click();
      }
    }
    EXPECT_EQ(model_->results.stamp.gComputeDate, "2024/12/21");
    EXPECT_EQ(model_->results.stamp.gCurrentLatitude, 35.5f);
  }
}

TEST_F(MainWindowTest, DailyMeanPaintsBandsOnTheChosenMesh) {
  MainWorkingFrm& window = Open();
  AddBlockSouthOfTheSite(model_->buildings);
  SetWinterNoon();
  {
    ScopedPauseFreeWaits noPauses;
    window.ComputeAreaMeanSunLightCmd_Click();
  }
  EXPECT_TRUE(model_->results.mMeanShown);
  EXPECT_FALSE(model_->results.mOneTimeShown);
  EXPECT_EQ(model_->mesh.mAreaNX, 36);  // the large mesh
  EXPECT_EQ(At(-144, -120), model_->bands.gBandColor.Get(0));  // open ground, all day sunlit
  const long long site = At(0, 4);
  EXPECT_NE(site, model_->bands.gBandColor.Get(0));
  EXPECT_NE(site, kWhite);
  EXPECT_EQ(At(385, 131), model_->bands.gBandColor.Get(0));  // first legend band
  EXPECT_LT(LastDarkColumnOfTheLegend(), window.Plan().PixelWidth() - 1);  // every row ends inside the view

  // A new project takes the result and its legend away and keeps the date and mesh.
  window.InitializeDataCmd_Click();
  EXPECT_FALSE(model_->results.mMeanShown);
  EXPECT_EQ(model_->buildings.gEachTopAreaNumber, 0);
  EXPECT_EQ(At(-144, -120), 0x3232C8);  // the frame corner, no cell over it
  EXPECT_EQ(At(385, 131), kWhite);
  EXPECT_EQ(window.DateLbl->Caption(), "2024/12/21");
  EXPECT_TRUE(window.LargeMeshOpt->Value());
}

// A one-time run after a daily mean shows its own legend alone: the mean legend's band
// rows below the one-time samples stay white, and its header rows are not printed under
// the new ones (the header rows of the mean legend stand 40 px higher).
TEST_F(MainWindowTest, OneTimeRunAfterADailyMeanLeavesOneLegend) {
  MainWorkingFrm& window = Open();
  SetWinterNoon();
  {
    ScopedPauseFreeWaits noPauses;
    window.ComputeAreaMeanSunLightCmd_Click();
    window.ComputeAreaOneTimeSunLightCmd_Click();
  }
  ASSERT_TRUE(model_->results.mOneTimeShown);
  const QImage& plan = window.Plan().Image();
  const int left = window.Plan().Scaling().ToDeviceX(362);
  auto darkPixelsBetween = [&](double topY, double bottomY) {
    int dark = 0;
    for (int y = window.Plan().Scaling().ToDeviceY(topY); y <= window.Plan().Scaling().ToDeviceY(bottomY); ++y) {
      for (int x = left; x < plan.width(); ++x) dark += qGray(plan.pixel(x, y)) < 96 ? 1 : 0;
    }
    return dark;
  };
  EXPECT_EQ(darkPixelsBetween(40, -80), 0);    // where the mean legend's lower bands stood
  EXPECT_EQ(darkPixelsBetween(339, 296), 0);   // where its latitude row stood, above the new one
  EXPECT_GT(darkPixelsBetween(280, 200), 0);   // the one-time legend's own header rows
  EXPECT_EQ(At(385, 91), kSunlit);             // and its samples
  EXPECT_EQ(At(385, 66), 0xEE0000);
  EXPECT_LT(LastDarkColumnOfTheLegend(), window.Plan().PixelWidth() - 1);
}

TEST_F(MainWindowTest, StopEndsTheRunAndLeavesTheRestUnpainted) {
  MainWorkingFrm& window = Open();
  SetWinterNoon();
  int yields = 0;
  bool stopUsable = false;
  bool timeSliderUsable = true;
  bool panUsable = true;
  bool computeUsable = true;
  int stepDuringRun = -1;
  {
    ScopedPauseFreeWaits noPauses([&](double) {
      ++yields;
      if (yields != 4) return;
      stopUsable = window.StopComputeCmd->isEnabled();
      timeSliderUsable = window.TimeScl->isEnabled();
      panUsable = window.MoveImgCmd[0]->isEnabled();
      computeUsable = window.ComputeAreaOneTimeSunLightCmd->isEnabled();
      window.ZoomPlanView(+1);
      stepDuringRun = model_->view.gScaleFacterNum;
      window.StopComputeCmd_Click();
    });
    window.ComputeAreaOneTimeSunLightCmd_Click();
  }
  EXPECT_TRUE(stopUsable);
  EXPECT_FALSE(timeSliderUsable);
  EXPECT_FALSE(panUsable);
  EXPECT_FALSE(computeUsable);
  EXPECT_EQ(stepDuringRun, 20);  // zoom is held back while the run yields
  EXPECT_LT(yields, 10);
  EXPECT_TRUE(model_->results.mOneTimeShown);  // a stopped run is finished like a whole one
  EXPECT_EQ(At(-144, -120), kSunlit);          // first column painted
  EXPECT_EQ(At(140, -100), kWhite);            // the east was never reached
  EXPECT_EQ(At(385, 91), 0x00FFFF);            // legend drawn
  EXPECT_TRUE(window.TimeScl->isEnabled());
  EXPECT_TRUE(window.MoveImgCmd[0]->isEnabled());

  // The unreached cells stay unpainted in later redraws too.
  window.RedrawWithResults();
  EXPECT_EQ(At(140, -100), kWhite);
}

TEST_F(MainWindowTest, PointRunStoresItsProfileAndLeavesTheShownResult) {
  MainWorkingFrm& window = Open();
  AddBlockSouthOfTheSite(model_->buildings);
  SetWinterNoon();
  {
    ScopedPauseFreeWaits noPauses;
    window.ComputeAreaOneTimeSunLightCmd_Click();
  }
  window.mClickX = 0;
  window.mClickY = 0;
  window.EstimatePointSunLightMenu_Click();
  EXPECT_GT(model_->grids.gHorizonProfile.Get(270), 0.0f);  // the block rises in the south
  EXPECT_EQ(model_->grids.gHorizonProfile.Get(90), 0.0f);   // nothing in the north
  EXPECT_TRUE(model_->results.mOneTimeShown);
  EXPECT_TRUE(window.EstimatePointSunLightMenu->Enabled());
}

}  // namespace
}  // namespace umbrane
