// The date picker hosted on the main window: the date picked on it reaches the header's
// date label and the computation date; without it the window keeps today's date.
#include "mainwindow/main_working_frm.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTableWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "core/site_model.h"
#include "core/testing/ordinary_user.h"
#include "core/testing/unwritten_pipe.h"
#include "descriptors/owned_descriptor.h"
#include "datepicker/interface/calencer_ocx_interface.h"
#include "datepicker/registry/control_registry.h"
#include "datepicker/tests/temporary_user_config.h"
#include "mainwindow/main_window_controls.h"
#include "platform/process_end.h"
#include "platform/scripted_dialogs.h"
#include "safefile/testing/scratch_files.h"

namespace umbrane {
namespace {

QString Today() { return QDate::currentDate().toString("yyyy/MM/dd"); }

// The date in a cell of the grid while today's month is shown: row 1 starts on the
// Sunday on or before the 1st.
QString DateInCell(int row, int column) {
  const QDate today = QDate::currentDate();
  const QDate first(today.year(), today.month(), 1);
  const QDate firstCell = first.addDays(-(first.dayOfWeek() % 7));
  return firstCell.addDays((row - 1) * 7 + column).toString("yyyy/MM/dd");
}

class DatePickerHostingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousFolder_ = QDir::currentPath();
    QDir::setCurrent(folder_.path());
  }
  void TearDown() override {
    window_.reset();
    ClearProcessEndingForTests();
    QDir::setCurrent(previousFolder_);
  }

  void RegisterPicker(const QByteArray& library = DAYPLATE_LIBRARY_PATH) {
    const InprocGuid classId = CALENCER_OCX_CLSID_INIT;
    ASSERT_TRUE(Registry().SetRecords(dayplate::RecordsOf({CALENCER_OCX_PROGID, classId, library}), nullptr));
  }
  static dayplate::ControlRegistryFile Registry() {
    return dayplate::ControlRegistryFile(dayplate::ControlRegistryFile::DefaultPath());
  }

  MainWorkingFrm& Open() {
    window_ = std::make_unique<MainWorkingFrm>(model_);
    window_->Show();
    return *window_;
  }

  QTableWidget* Grid() { return window_->CalencerOCX1->findChild<QTableWidget*>("CalenderGrid"); }

  dayplate::TemporaryUserConfig config_;
  QTemporaryDir folder_;
  QString previousFolder_;
  SiteModel model_;
  std::unique_ptr<MainWorkingFrm> window_;
  ScriptedDialogs dialogs_;
};

TEST_F(DatePickerHostingTest, PickedDateReachesTheDateLabelAndTheComputationDate) {
  RegisterPicker();
  MainWorkingFrm& window = Open();
  ASSERT_NE(Grid(), nullptr);
  EXPECT_EQ(window.CalencerOCX1->size(), QSize(225, 181));  // 3375 x 2715 twips
  EXPECT_EQ(window.CalencerOCX1->pos(), QPoint(6500 / 15, 300 / 15));
  EXPECT_TRUE(window.CalencerOCX1->isHidden());
  EXPECT_EQ(window.DateLbl->Caption(), Today());

  window.SetDataCmd_Click();
  EXPECT_FALSE(window.CalencerOCX1->isHidden());
  emit Grid()->cellClicked(3, 3);
  EXPECT_EQ(window.DateLbl->Caption(), DateInCell(3, 3));
  EXPECT_EQ(model_.settings.gComputeDate, DateInCell(3, 3).toStdString());
  EXPECT_TRUE(window.CalencerOCX1->isHidden());

  // A grey day of the next month is picked as well.
  window.SetDataCmd_Click();
  emit Grid()->cellClicked(6, 6);
  EXPECT_EQ(window.DateLbl->Caption(), DateInCell(6, 6));
  EXPECT_EQ(model_.settings.gComputeDate, DateInCell(6, 6).toStdString());

  // The computations take the date from the label.
  window.LoadComputeConditions();
  EXPECT_EQ(model_.settings.gComputeDate, DateInCell(6, 6).toStdString());

  window.SetDataCmd_Click();
  window.HeaderPic_Click();
  EXPECT_TRUE(window.CalencerOCX1->isHidden());
  window.SetDataCmd_Click();
  window.CarStatusPic_Click();
  EXPECT_TRUE(window.CalencerOCX1->isHidden());
  EXPECT_TRUE(dialogs_.MessageTexts().empty());
}

TEST_F(DatePickerHostingTest, WithoutThePickerTheWindowKeepsTodayAndTheDateButtonSaysSo) {
  MainWorkingFrm& window = Open();
  EXPECT_TRUE(window.CalencerOCX1->children().isEmpty());
  EXPECT_EQ(window.DateLbl->Caption(), Today());
  EXPECT_EQ(model_.settings.gComputeDate, Today().toStdString());

  window.SetDataCmd_Click();
  EXPECT_TRUE(window.CalencerOCX1->isHidden());
  EXPECT_EQ(dialogs_.MessageTexts(), std::vector<QString>{"日付設定部品が見つかりません。"});
}

// What a user's registry may hold that the picker cannot come from: a registry file far
// larger than any real one, or an entry naming a pipe as the library. The window opens at
// once without the picker, as when it is not registered.
TEST_F(DatePickerHostingTest, TheWindowOpensWithoutThePickerWhenItsRegistryCannotServeIt) {
  const std::string pipePath = folder_.filePath("libdayplate.so").toStdString();
  testing::UnwrittenPipe pipe(pipePath);
  ASSERT_TRUE(pipe.Made());
  struct Case {
    const char* what;
    std::function<void()> prepare;
  };
  const Case cases[] = {
      {"a registry over the largest size",
       [this] {
         RegisterPicker();
         ASSERT_EQ(truncate(QFile::encodeName(Registry().Path()).constData(), qint64(1) << 30), 0);
       }},
      {"a pipe named as the library", [&] { RegisterPicker(QByteArray::fromStdString(pipePath)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QFile::remove(Registry().Path());
    ASSERT_NO_FATAL_FAILURE(c.prepare());
    testing::PipeWaitGuard guard(pipePath);
    MainWorkingFrm& window = Open();
    EXPECT_FALSE(guard.Waited());
    EXPECT_EQ(Grid(), nullptr);
    EXPECT_EQ(window.DateLbl->Caption(), Today());
    window_.reset();
  }
}

// Root opening the window with a user's configuration (sudo keeps XDG_CONFIG_HOME) reads no
// registry that user may change: the window opens without the picker, says why in one line
// on standard error, and the date button says the picker is missing.
TEST_F(DatePickerHostingTest, RootOpensTheWindowWithoutAPickerAnotherUserMayChange) {
  if (geteuid() != 0) GTEST_SKIP() << "only root may make a configuration of another user's";
  const std::optional<testing::OrdinaryUser> user = testing::TakeOrdinaryUser();
  if (!user) GTEST_SKIP() << "there is no user nobody to give the configuration to";
  const QString usersConfig = folder_.filePath("config");
  const QString registry = usersConfig + "/inproc-controls/registry.txt";
  ASSERT_TRUE(QDir().mkpath(usersConfig + "/inproc-controls"));
  const InprocGuid classId = CALENCER_OCX_CLSID_INIT;
  ASSERT_NO_FATAL_FAILURE(testing::WriteFileBytes(
      registry, dayplate::WithRegistryRecords(
                    QByteArray(), dayplate::RecordsOf({CALENCER_OCX_PROGID, classId, DAYPLATE_LIBRARY_PATH}))));
  for (const QString& path : {usersConfig, usersConfig + "/inproc-controls", registry}) {
    ASSERT_TRUE(testing::GiveTo(*user, path.toStdString()));
  }
  const dayplate::ChangedEnvironment environment({{"XDG_CONFIG_HOME", QFile::encodeName(usersConfig)}});

  // Standard error caught in a file while the window opens.
  const std::string caught = folder_.filePath("stderr.txt").toStdString();
  std::fflush(stderr);
  const descriptors::OwnedDescriptor standardError(dup(STDERR_FILENO));
  const descriptors::OwnedDescriptor file(open(caught.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
  ASSERT_TRUE(standardError.IsOpen() && file.IsOpen());
  ASSERT_EQ(dup2(file.Get(), STDERR_FILENO), STDERR_FILENO);
  MainWorkingFrm& window = Open();
  std::fflush(stderr);
  dup2(standardError.Get(), STDERR_FILENO);

  EXPECT_EQ(Grid(), nullptr);
  QStringList ours;
  for (const QString& line : QString::fromUtf8(testing::ReadFileBytes(QString::fromStdString(caught))).split('\n')) {
    if (line.startsWith("umbrane:")) ours.append(line);
  }
  EXPECT_EQ(ours.join('\n').toStdString(), "umbrane: no date picker: another user may change the registry " +
                                                registry.toStdString() + ": the folder " + usersConfig.toStdString() +
                                                " is another user's (uid " + std::to_string(user->uid) + ")");
  window.SetDataCmd_Click();
  EXPECT_TRUE(window.CalencerOCX1->isHidden());
  EXPECT_EQ(dialogs_.MessageTexts(), std::vector<QString>{"日付設定部品が見つかりません。"});
}

}  // namespace
}  // namespace umbrane
