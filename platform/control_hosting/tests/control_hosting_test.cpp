#include "datepicker/interface/calencer_ocx_interface.h"
#include "datepicker/interface/control_registry.h"
#include "datepicker/tests/temporary_user_config.h"
#include "platform/control_hosting/calencer_ocx_host.h"

#include <QByteArray>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/testing/unwritten_pipe.h"

extern char** environ;

namespace umbrane {
namespace {

// Runs the tool with an argument given as bytes, which need not be valid text.
int RunRegisterControlOnBytes(const QByteArray& libraryPath) {
  char* const arguments[] = {const_cast<char*>(REGISTER_CONTROL_PATH),
                             const_cast<char*>(libraryPath.constData()), nullptr};
  pid_t child = 0;
  if (posix_spawn(&child, REGISTER_CONTROL_PATH, nullptr, nullptr, arguments, environ) != 0) return -1;
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

int RunRegisterControl(const QStringList& arguments) {
  QProcess tool;
  tool.start(REGISTER_CONTROL_PATH, arguments);
  if (!tool.waitForFinished(30000)) return -1;
  return tool.exitCode();
}

// The date the first cell of the grid shows for today's month: the 1st when the month
// begins on a Sunday, else the last Sunday of the month before.
QString FirstCellDate() {
  const QDate today = QDate::currentDate();
  const QDate first(today.year(), today.month(), 1);
  return first.addDays(-(first.dayOfWeek() % 7)).toString("yyyy/MM/dd");
}

class ControlHostingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    container_.resize(225, 181);
    container_.show();
  }

  void RegisterLibraryAt(const QString& path) {
    const InprocGuid classId = CALENCER_OCX_CLSID_INIT;
    ASSERT_TRUE(registry_.SetRecords(
        dayplate::RecordsOf({CALENCER_OCX_PROGID, classId, QFile::encodeName(path)}), nullptr));
  }

  dayplate::TemporaryUserConfig config_;
  dayplate::ControlRegistryFile registry_{dayplate::ControlRegistryFile::DefaultPath()};
  QWidget container_;
  QString failure_;
};

TEST_F(ControlHostingTest, RegisteredPickerIsCreatedInItsContainerAndReportsPicks) {
  ASSERT_EQ(RunRegisterControl({DAYPLATE_LIBRARY_PATH}), 0);
  auto picker = CalencerOCXHost::Create(&container_, &failure_);
  ASSERT_NE(picker, nullptr) << failure_.toStdString();

  const QString today = QDate::currentDate().toString("yyyy/MM/dd");
  EXPECT_EQ(picker->Value(), today);
  EXPECT_EQ(picker->pDate1(), today);
  EXPECT_FALSE(picker->Visible());

  QStringList valuesAtClick;
  picker->OnClick([&] { valuesAtClick.append(picker->Value()); });
  auto* grid = container_.findChild<QTableWidget*>("CalenderGrid");
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->parentWidget()->parentWidget()->parentWidget(), &container_);
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                    grid->visualItemRect(grid->item(1, 0)).center());
  EXPECT_EQ(valuesAtClick, QStringList{FirstCellDate()});

  // Properties and the method by their identifiers, through the same tables.
  EXPECT_TRUE(picker->SetValue("2006/07/04"));
  EXPECT_EQ(picker->Value(), "2006/07/04");
  EXPECT_FALSE(picker->SetValue("2006/13/04"));
  EXPECT_TRUE(picker->SetpDate1("2007/01/02"));
  EXPECT_EQ(picker->Value(), "2007/01/02");
  EXPECT_TRUE(picker->SetVisible(true));
  EXPECT_TRUE(picker->Visible());
  EXPECT_TRUE(picker->SetUpCalender("2005/03/15"));

  picker.reset();
  EXPECT_EQ(container_.findChild<QTableWidget*>(), nullptr);
}

TEST_F(ControlHostingTest, RegisterControlToolRegistersAndUnregisters) {
  ASSERT_EQ(RunRegisterControl({DAYPLATE_LIBRARY_PATH}), 0);
  EXPECT_TRUE(dayplate::FindRegisteredClass(registry_, CALENCER_OCX_PROGID).has_value());
  ASSERT_EQ(RunRegisterControl({"-u", DAYPLATE_LIBRARY_PATH}), 0);
  EXPECT_FALSE(dayplate::FindRegisteredClass(registry_, CALENCER_OCX_PROGID).has_value());

  EXPECT_EQ(RunRegisterControl({}), 2);
  EXPECT_EQ(RunRegisterControl({"/no/such/libdayplate.so"}), 1);
}

// A registry that is there but cannot be read (a pipe nobody writes to, which a test run as
// root can make, unlike a file it may not read), or is larger than any real one, is neither
// waited on, read whole nor replaced: the tool fails with one line, registering or
// unregistering, and the registry stays what it was.
TEST_F(ControlHostingTest, RegisterControlRefusesARegistryItCannotRead) {
  const QByteArray registryPath = QFile::encodeName(registry_.Path());
  ASSERT_TRUE(QDir().mkpath(QFileInfo(registry_.Path()).absolutePath()));
  struct Case {
    const char* what;
    std::function<void()> make;
  };
  const Case cases[] = {
      {"not a regular file", [&] { ASSERT_EQ(mkfifo(registryPath.constData(), 0600), 0); }},
      {"larger than 1048576 bytes",
       [&] {
         RegisterLibraryAt("/opt/other/libdayplate.so");
         ASSERT_EQ(truncate(registryPath.constData(), qint64(1) << 30), 0);
       }},
  };
  for (const Case& c : cases) {
    QFile::remove(registry_.Path());
    ASSERT_NO_FATAL_FAILURE(c.make());
    struct stat before {};
    ASSERT_EQ(lstat(registryPath.constData(), &before), 0);
    for (const QStringList& arguments : {QStringList{DAYPLATE_LIBRARY_PATH}, QStringList{"-u", DAYPLATE_LIBRARY_PATH}}) {
      SCOPED_TRACE(c.what + (" " + arguments.join(' ').toStdString()));
      QProcess tool;
      tool.start(REGISTER_CONTROL_PATH, arguments);
      ASSERT_TRUE(tool.waitForFinished(30000));
      EXPECT_EQ(tool.exitCode(), 1);
      EXPECT_EQ(tool.readAllStandardError(), "register-control: the registry " + registryPath + " cannot be read (" +
                                                 c.what + "); it is left as it is\n");
      struct stat after {};
      ASSERT_EQ(lstat(registryPath.constData(), &after), 0);
      EXPECT_EQ(after.st_mode, before.st_mode);
      EXPECT_EQ(after.st_size, before.st_size);
      EXPECT_EQ(after.st_ino, before.st_ino);
      EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
      EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    }
  }
}

TEST_F(ControlHostingTest, ALibraryInAFolderWhoseNameIsNotTextIsRegisteredAndLoaded) {
  QTemporaryDir folder;
  const QByteArray latin1Folder = QFile::encodeName(folder.path()) + "/caf\xE9";
  ASSERT_EQ(::mkdir(latin1Folder.constData(), 0700), 0);
  const std::filesystem::path library = latin1Folder.toStdString() + "/libdayplate.so";
  std::filesystem::copy_file(DAYPLATE_LIBRARY_PATH, library);

  ASSERT_EQ(RunRegisterControlOnBytes(QByteArray::fromStdString(library.string())), 0);
  const auto found = dayplate::FindRegisteredClass(registry_, CALENCER_OCX_PROGID);
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(found->libraryPath, QByteArray::fromStdString(library.string()));
  auto picker = CalencerOCXHost::Create(&container_, &failure_);
  EXPECT_NE(picker, nullptr) << failure_.toStdString();
  // QTemporaryDir cannot name a folder that is not text, so it would leave this one behind.
  std::error_code ignored;
  std::filesystem::remove_all(latin1Folder.toStdString(), ignored);
}

TEST_F(ControlHostingTest, AMissingOrBrokenControlIsReportedNotFatal) {
  EXPECT_EQ(CalencerOCXHost::Create(&container_, &failure_), nullptr);
  EXPECT_TRUE(failure_.contains("not registered")) << failure_.toStdString();

  struct Case {
    QString libraryPath;
    const char* reason;
  };
  QTemporaryDir folder;
  const QString notALibrary = folder.filePath("libdayplate.so");
  QFile file(notALibrary);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("not a library");
  file.close();
  const Case cases[] = {
      {"/no/such/libdayplate.so", "cannot be loaded"},
      {notALibrary, "cannot be loaded"},
      {"libdayplate.so", "not absolute"},
      {REGISTER_CONTROL_PATH, "cannot be loaded"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.libraryPath.toStdString());
    RegisterLibraryAt(c.libraryPath);
    failure_.clear();
    EXPECT_EQ(CalencerOCXHost::Create(&container_, &failure_), nullptr);
    EXPECT_TRUE(failure_.contains(c.reason)) << failure_.toStdString();
  }
  EXPECT_TRUE(container_.children().isEmpty());
}

// A registry that is there but cannot be read is reported as such at the lookup, not as a
// picker that was never registered: what the user must mend is the file.
TEST_F(ControlHostingTest, ARegistryThatCannotBeReadIsNamedAtTheLookup) {
  const QString path = registry_.Path();
  const QByteArray bytes = QFile::encodeName(path);
  ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
  struct Case {
    const char* what;
    std::function<void()> make;
    const char* reason;
  };
  const Case cases[] = {
      {"a pipe nobody writes to", [&] { ASSERT_EQ(mkfifo(bytes.constData(), 0600), 0); }, "not a regular file"},
      {"a folder", [&] { ASSERT_TRUE(QDir().mkdir(path)); }, "not a regular file"},
      {"a loop of links",
       [&] {
         ASSERT_EQ(symlink("registry.txt", bytes.constData()), 0);
       },
       "Too many levels of symbolic links"},
      {"over the largest registry (sparse)",
       [&] {
         RegisterLibraryAt(DAYPLATE_LIBRARY_PATH);
         ASSERT_EQ(truncate(bytes.constData(), qint64(1) << 30), 0);
       },
       "larger than 1048576 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QFile::remove(path);
    QDir().rmdir(path);
    ASSERT_NO_FATAL_FAILURE(c.make());
    testing::PipeWaitGuard guard(bytes.toStdString());
    failure_.clear();
    EXPECT_EQ(CalencerOCXHost::Create(&container_, &failure_), nullptr);
    EXPECT_FALSE(guard.Waited());
    EXPECT_EQ(failure_, QStringLiteral("the registry %1 cannot be read (%2)").arg(path, c.reason));
  }
  EXPECT_TRUE(container_.children().isEmpty());
}

// A registry naming something that is not a regular file as the library (a pipe nobody
// writes to would hold the loader, and the program's start, for ever) fails at once with
// the reason.
TEST_F(ControlHostingTest, ALibraryThatIsNotARegularFileIsNeverHandedToTheLoader) {
  QTemporaryDir folder;
  testing::UnwrittenPipe pipe(folder.filePath("libdayplate.so").toStdString());
  ASSERT_TRUE(pipe.Made());
  for (const QString& library : {QString::fromStdString(pipe.Path()), folder.path()}) {
    SCOPED_TRACE(library.toStdString());
    RegisterLibraryAt(library);
    testing::PipeWaitGuard guard(pipe.Path());
    failure_.clear();
    EXPECT_EQ(CalencerOCXHost::Create(&container_, &failure_), nullptr);
    EXPECT_FALSE(guard.Waited());
    EXPECT_EQ(failure_, QStringLiteral("%1 cannot be loaded: the library %2 is not a regular file")
                            .arg(CALENCER_OCX_PROGID, library));
  }
  EXPECT_TRUE(container_.children().isEmpty());
}

TEST_F(ControlHostingTest, ALibraryThatDoesNotServeTheRegisteredClassIsReported) {
  const InprocGuid otherClass = {1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
  ASSERT_TRUE(registry_.SetRecords(
      dayplate::RecordsOf({CALENCER_OCX_PROGID, otherClass, DAYPLATE_LIBRARY_PATH}), nullptr));
  EXPECT_EQ(CalencerOCXHost::Create(&container_, &failure_), nullptr);
  EXPECT_TRUE(failure_.contains("no factory")) << failure_.toStdString();
}

TEST_F(ControlHostingTest, AnExplicitRegistryFileIsReadInsteadOfTheUsersOwn) {
  QTemporaryDir folder;
  const QString elsewhere = folder.filePath("registry.txt");
  const InprocGuid classId = CALENCER_OCX_CLSID_INIT;
  ASSERT_TRUE(dayplate::ControlRegistryFile(elsewhere).SetRecords(
      dayplate::RecordsOf({CALENCER_OCX_PROGID, classId, DAYPLATE_LIBRARY_PATH}), nullptr));
  EXPECT_EQ(CalencerOCXHost::Create(&container_, &failure_), nullptr);
  EXPECT_NE(CalencerOCXHost::Create(&container_, &failure_, elsewhere), nullptr);
}

TEST_F(ControlHostingTest, ThePickerOutlivingItsContainerFailsQuietly) {
  ASSERT_EQ(RunRegisterControl({DAYPLATE_LIBRARY_PATH}), 0);
  auto container = std::make_unique<QWidget>();
  auto picker = CalencerOCXHost::Create(container.get(), &failure_);
  ASSERT_NE(picker, nullptr);
  container.reset();
  EXPECT_FALSE(picker->SetValue("2006/07/04"));
  picker.reset();
}

}  // namespace
}  // namespace umbrane
