// The file menu's project commands on the real window: sample, save with its refusals and
// overwrite question, and open of good and damaged files.

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <string>

#include "building_table_fixtures.h"
#include "core/testing/file_kind.h"
#include "core/testing/scratch_node.h"
#include "core/testing/skipped_case.h"
#include "core/testing/unwritten_pipe.h"
#include "edited_window_fixture.h"
#include "mainwindow/main_window_controls.h"
#include "datafiles/project_file.h"
#include "samples/sample_project.h"

namespace umbrane {
namespace {

using testing::AppendBuilding;

class ProjectCommandsTest : public EditedWindowTest {
 protected:
  void OpenFile(const QString& name) {
    dialogs_->QueueOpenAnswer(FileDialogResult::Chosen(FolderPath(name)));
    window().OpenProjectMenu_Click();
  }
  QByteArray SampleText() { return QByteArray::fromStdString(FormatProjectText(SampleProjectData())); }
};

TEST_F(ProjectCommandsTest, SampleReplacesSiteViewAndBuildings) {
  Open();
  AppendBuilding(buildings(), {{0, 0}, {5, 0}, {5, 5}, {0, 0}});
  window().pActiveBuildingNum = 0;
  model_->results.mMeanShown = true;
  window().ReadSampleDataMemu_Click();
  EXPECT_EQ(buildings().gEachTopAreaNumber, 6);
  EXPECT_EQ(buildings().gTopAreaPointTotalNumber, 37);
  EXPECT_EQ(model_->view.gScaleFacterNum, 24);
  EXPECT_EQ(model_->view.gDisplayScaleRate, 4.0f);
  EXPECT_EQ(window().LatDataTxt->Text(), "35.5");
  EXPECT_EQ(window().LonDataTxt->Text(), "139.5");
  EXPECT_EQ(window().windowTitle(), "日照障害予測/");
  EXPECT_EQ(window().pActiveBuildingNum, -1);
  EXPECT_EQ(window().mSampleLoaded, -1);
  EXPECT_FALSE(model_->results.mMeanShown) << "the old result is not shown over the sample";
  EXPECT_EQ(window().Plan().Point(-180.4, -88.8), 0xC800FF) << "the sample's building 5 on the plan";
  EXPECT_TRUE(Messages().empty());
}

TEST_F(ProjectCommandsTest, SavedSampleIsTheSampleFileByteForByte) {
  Open();
  window().ReadSampleDataMemu_Click();
  SaveProjectAs("site");  // typed without an extension
  EXPECT_EQ(Bytes("site.dat"), SampleText());
  ASSERT_EQ(dialogs_->SaveRequests().size(), 1u);
  EXPECT_EQ(dialogs_->SaveRequests()[0].fileName, "Project1.dat");
  EXPECT_EQ(dialogs_->SaveRequests()[0].filter, "プロジェクト ファイル (*.dat)|*.dat|txt ファイル (*.txt)|*.txt|");
  EXPECT_EQ(window().windowTitle(), "日照障害予測/") << "saving changes no caption";
  EXPECT_TRUE(Messages().empty());
}

TEST_F(ProjectCommandsTest, SaveWritesTheSiteTheHeaderShows) {
  Open();
  window().ReadSampleDataMemu_Click();
  window().LatDataTxt->SetText("35.7");
  SaveProjectAs("typed.txt");
  EXPECT_TRUE(Bytes("typed.txt").contains("\r\n 35.7 \r\n 139.5 \r\n"));
}

TEST_F(ProjectCommandsTest, SaveRefusesTheProtectedNameAndOtherExtensions) {
  Open();
  SaveProjectAs("AreaBillData1.dat");
  SaveProjectAs("AreaBillData1");  // becomes the protected name as well
  SaveProjectAs("plan.bmp");
  SaveProjectAs("site.DAT");
  EXPECT_EQ(Messages(), (std::vector<QString>{"このデータは保存できません。", "このデータは保存できません。",
                                              "拡張子は dat または txt にして下さい。",
                                              "拡張子は dat または txt にして下さい。"}));
  EXPECT_TRUE(Bytes("AreaBillData1.dat").isEmpty());
  EXPECT_TRUE(Bytes("plan.bmp").isEmpty());
  SaveProjectAs("areabilldata1.dat");  // another letter case is an ordinary name
  EXPECT_FALSE(Bytes("areabilldata1.dat").isEmpty());
}

TEST_F(ProjectCommandsTest, SaveOntoAnExistingFileAsksFirst) {
  Open();
  window().ReadSampleDataMemu_Click();
  Write("old.dat", "old contents");
  dialogs_->QueueMessageAnswer(MessageResult::kCancel);
  SaveProjectAs("old.dat");
  EXPECT_EQ(Bytes("old.dat"), "old contents");
  dialogs_->QueueMessageAnswer(MessageResult::kOk);
  SaveProjectAs("old.dat");
  EXPECT_EQ(Bytes("old.dat"), SampleText());
  EXPECT_EQ(Messages(), (std::vector<QString>{"同じファイル名があります上書きしますか？",
                                              "同じファイル名があります上書きしますか？"}));
}

TEST_F(ProjectCommandsTest, EverySaveEndsWithTheDefaultPointer) {
  Open();
  Write("old.dat", "old contents");
  struct Case {
    const char* name;
    MessageResult overwriteAnswer;  // used only where the file exists
  };
  const Case cases[] = {{"AreaBillData1.dat", MessageResult::kOk},
                        {"plan.bmp", MessageResult::kOk},
                        {"old.dat", MessageResult::kCancel},
                        {"old.dat", MessageResult::kOk},
                        {"new.dat", MessageResult::kOk}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    window().ClickPicRbn[3]->SetValue(0);
    window().ClickPicRbn[3]->SetValue(-1);  // a tool's own pointer
    ASSERT_EQ(window().Pointer.Kind(), MousePointer::kCustom);
    if (QString(c.name) == "old.dat") dialogs_->QueueMessageAnswer(c.overwriteAnswer);
    SaveProjectAs(c.name);
    EXPECT_EQ(window().Pointer.Kind(), MousePointer::kDefault);
    EXPECT_EQ(window().mEditMode, 3);  // the tool itself stays
  }
}

TEST_F(ProjectCommandsTest, CancelledDialogsChangeNothingAndSayNothing) {
  Open();
  window().OpenProjectMenu_Click();
  window().SaveProjectMenu_Click();
  ASSERT_EQ(dialogs_->OpenRequests().size(), 1u);
  EXPECT_EQ(dialogs_->OpenRequests()[0].fileName, "*.dat");
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(window().mProjectFileName, "Project1.dat");
}

TEST_F(ProjectCommandsTest, OpenTakesTheWholeProjectAndClearsWhatBelongedToTheOldOne) {
  Write("site.dat", SampleText());
  Open();
  window().ReadSampleDataMemu_Click();  // sample mark set, as after trying the sample
  AppendBuilding(buildings(), {{0, 0}, {5, 0}, {5, 5}, {0, 0}});
  window().pActiveBuildingNum = 6;
  model_->results.mOneTimeShown = true;
  OpenFile("site.dat");
  EXPECT_EQ(buildings().gEachTopAreaNumber, 6);
  EXPECT_EQ(buildings().gFlatTopHeight[5], 27.0f);
  EXPECT_EQ(window().windowTitle(), "日照障害予測/site.dat");
  EXPECT_EQ(window().mProjectFileName, "site.dat");
  EXPECT_EQ(window().pActiveBuildingNum, -1);
  EXPECT_EQ(window().mSampleLoaded, 0) << "the user's own project is protected by the close question";
  EXPECT_FALSE(model_->results.mOneTimeShown);
  EXPECT_EQ(window().ElevationCmb->ListIndex(), 10);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(ProjectCommandsTest, DamagedOrWrongFilesChangeNothing) {
  QByteArray cut = SampleText();
  cut.truncate(cut.indexOf("7,5,27.3"));  // the building count says 6, two lines follow
  Write("cut.dat", cut);
  Write("site.DAT", SampleText());
  Open();
  AppendBuilding(buildings(), {{0, 0}, {5, 0}, {5, 5}, {0, 0}}, 12.0f);
  OpenFile("cut.dat");
  OpenFile("missing.dat");
  EXPECT_EQ(buildings().gEachTopAreaNumber, 1);
  EXPECT_EQ(buildings().gFlatTopHeight[0], 12.0f);
  EXPECT_EQ(model_->view.gScaleFacterNum, 20);
  EXPECT_EQ(window().windowTitle(), "日照障害予測/");
  OpenFile("site.DAT");
  EXPECT_EQ(buildings().gEachTopAreaNumber, 1);
  EXPECT_EQ(window().mProjectFileName, "Project1.dat");
  EXPECT_EQ(Messages(), (std::vector<QString>{"データが壊れています。", "データが壊れています。",
                                              "拡張子は dat または txt にして下さい。"}));
}

// Special files a user's machine has in a project's or the settings' place: a named pipe
// that nobody writes to and a device that never ends are refused at once as damaged data,
// and the window neither waits on them nor changes.
TEST_F(ProjectCommandsTest, PipesAndEndlessDevicesAreRefusedWithoutWaiting) {
  ASSERT_TRUE(QDir(folder_.path()).mkdir("data0"));
  testing::UnwrittenPipe settings(FolderPath("data0/Setting.dat").toStdString());
  ASSERT_TRUE(settings.Made());
  {
    testing::PipeWaitGuard guard(settings.Path());
    Open();
    EXPECT_FALSE(guard.Waited());
  }
  AppendBuilding(buildings(), {{0, 0}, {5, 0}, {5, 5}, {0, 0}}, 12.0f);
  testing::UnwrittenPipe project(FolderPath("pipe.dat").toStdString());
  ASSERT_TRUE(project.Made());
  // A device that never ends, made here: never the machine's own.
  const testing::ScratchDevice zero(FolderPath("zero-device").toStdString(), testing::ScratchDevice::kZero);
  std::vector<const char*> names = {"pipe.dat"};
  if (testing::DeviceCaseRuns(zero, "zero.dat, a link to a device that never ends")) {
    ASSERT_TRUE(QFile::link(FolderPath("zero-device"), FolderPath("zero.dat")));
    names.push_back("zero.dat");
  }
  for (const char* name : names) {
    SCOPED_TRACE(name);
    testing::PipeWaitGuard guard(project.Path());
    OpenFile(QString::fromLatin1(name));
    EXPECT_FALSE(guard.Waited());
    EXPECT_EQ(buildings().gEachTopAreaNumber, 1);
    EXPECT_EQ(buildings().gFlatTopHeight[0], 12.0f);
  }
  EXPECT_EQ(Messages(), (std::vector<QString>(names.size(), "データが壊れています。")));
}

// After a file that could not be opened, the caption and the name the next save proposes
// stay those of the project on screen, so the save does not aim at the other file.
TEST_F(ProjectCommandsTest, AFailedOpenKeepsTheNameOfTheProjectOnScreen) {
  QByteArray cut = SampleText();
  cut.truncate(cut.indexOf("7,5,27.3"));
  Write("cut.dat", cut);
  Write("site.dat", SampleText());
  Write("other.DAT", SampleText());
  Open();
  OpenFile("site.dat");
  for (const char* failing : {"cut.dat", "missing.dat", "other.DAT"}) {
    SCOPED_TRACE(failing);
    OpenFile(failing);
    EXPECT_EQ(window().windowTitle(), "日照障害予測/site.dat");
    EXPECT_EQ(window().mProjectFileName, "site.dat");
    const std::size_t before = dialogs_->SaveRequests().size();
    dialogs_->QueueSaveAnswer(FileDialogResult::Cancelled());  // only the proposed name matters
    window().SaveProjectMenu_Click();
    ASSERT_EQ(dialogs_->SaveRequests().size(), before + 1);
    EXPECT_EQ(dialogs_->SaveRequests()[before].fileName, "site.dat");
  }
}

TEST_F(ProjectCommandsTest, AFailedSaveSaysSoAndLeavesNoFile) {
  Open();
  SaveProjectAs("no such folder/site.dat");
  EXPECT_EQ(Messages(), std::vector<QString>{QStringLiteral("保存できませんでした。\n") +
                                             QString::fromLocal8Bit(std::strerror(ENOENT))});
}

// A project saved under the name of a named pipe or a device node fails, saying that the
// name is no regular file, and the node stays a node.
TEST_F(ProjectCommandsTest, ASaveOntoAPipeOrADeviceNodeFailsAndLeavesTheNode) {
  testing::UnwrittenPipe pipe(FolderPath("pipe.dat").toStdString());
  ASSERT_TRUE(pipe.Made());
  testing::ScratchDevice device(FolderPath("null.dat").toStdString(), testing::ScratchDevice::kNull);
  Open();
  window().ReadSampleDataMemu_Click();
  const struct {
    const char* name;
    const char* kind;
  } cases[] = {{"pipe.dat", "named pipe"}, {"null.dat", "character device"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (std::string(c.kind) == "character device" && !testing::DeviceCaseRuns(device, c.name)) continue;
    const std::size_t before = Messages().size();
    dialogs_->QueueMessageAnswer(MessageResult::kOk);  // the name exists: overwrite it
    SaveProjectAs(c.name);
    EXPECT_EQ(MessagesSince(before),
              (std::vector<std::string>{"同じファイル名があります上書きしますか？",
                                        "保存できませんでした。\n通常のファイルではありません。"}));
    EXPECT_EQ(testing::KindOf(FolderPath(c.name).toStdString()), c.kind);
  }
}

}  // namespace
}  // namespace umbrane
