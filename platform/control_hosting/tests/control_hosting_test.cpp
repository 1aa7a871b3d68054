/*
 * Runs the register-control tool and CalencerOCXHost against a real picker library, with the
 * registry file as the link between them. A test first puts records in that file, through the tool
 * or directly through RegisterLibraryAt, and Create then looks the picker up there, loads the
 * library it names and builds the widgets inside container_. A failed Create gives a null pointer
 * and its reason in failure_, which the tests compare with the expected text; the tool answers
 * with an exit code and one line on standard error. The cases of a table share one registry path,
 * so each case must replace what the case before it left there.
 */
#include "datepicker/interface/calencer_ocx_interface.h"
#include "datepicker/registry/control_registry.h"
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
#include <span>
#include <sys/stat.h>
#include <unistd.h>

#include "core/testing/hang_guard.h"
#include "core/testing/node_state.h"
#include "core/testing/program_run.h"
#include "core/testing/unwritten_pipe.h"
#include "platform/control_hosting/tests/register_control_run.h"

namespace umbrane {
namespace {

// Gives -1 when the tool cannot be started or is still running after the hang guard's time, a
// value none of the expected exit codes (0, 1 and 2) can be mistaken for. Standard error is
// dropped here, so tests that check the tool's line run it another way.
int RunRegisterControl(const QStringList& arguments) {
  QProcess tool;
  tool.start(REGISTER_CONTROL_PATH, arguments);
  if (!tool.waitForFinished(testing::kHangGuardMilliseconds)) return -1;
  return tool.exitCode();
}

// The date the first cell of the grid shows for today's month: the 1st when the month
// begins on a Sunday, else the last Sunday of the month before.
QString FirstCellDate() {
  // Qt numbers the days 1 for Monday to 7 for Sunday, so the remainder by 7 is the number of days
  // since the last Sunday, and 0 for a Sunday itself. March 2024 began on a Friday: 5 % 7 = 5 days
  // back from 2024/03/01 gives 2024/02/25.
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

  // Writes the records without the tool, so a test can register a path that holds no library at
  // all. A failed assertion here leaves only this function; a caller that must not go on after it
  // wraps the call in ASSERT_NO_FATAL_FAILURE.
  void RegisterLibraryAt(const QString& path) {
    const InprocGuid classId = CALENCER_OCX_CLSID_INIT;
    ASSERT_TRUE(registry_.SetRecords(
        dayplate::RecordsOf({CALENCER_OCX_PROGID, classId, QFile::encodeName(path)}), nullptr));
  }

  // Must stay above registry_: members are made in the order they are declared, and registry_
  // takes its path from DefaultPath() as it is made, when the temporary configuration has to be in
  // place already.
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

  // The value is read inside the callback, so comparing the whole list shows two things: the click
  // was reported exactly once, and the picked date was already in place when it was.
  QStringList valuesAtClick;
  picker->OnClick([&] { valuesAtClick.append(picker->Value()); });
  auto* grid = container_.findChild<QTableWidget*>("CalenderGrid");
  ASSERT_NE(grid, nullptr);
  // The grid sits three levels beneath the container, so a change in how the picker nests its
  // widgets has to be followed here.
  EXPECT_EQ(grid->parentWidget()->parentWidget()->parentWidget(), &container_);
  // The dates begin in row 1 of the grid, not row 0. visualItemRect gives a place in the
  // viewport's coordinates, so the click goes to the viewport and not to the table itself.
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                    grid->visualItemRect(grid->item(1, 0)).center());
  EXPECT_EQ(valuesAtClick, QStringList{FirstCellDate()});

  // Properties and the method by their identifiers, through the same tables.
  EXPECT_TRUE(picker->SetValue("2006/07/04"));
  EXPECT_EQ(picker->Value(), "2006/07/04");
  // There is no month 13: the call reports the refusal by its result.
  EXPECT_FALSE(picker->SetValue("2006/13/04"));
  // Value and pDate1 give the same date, so what is set through one is read back through the
  // other.
  EXPECT_TRUE(picker->SetpDate1("2007/01/02"));
  EXPECT_EQ(picker->Value(), "2007/01/02");
  EXPECT_TRUE(picker->SetVisible(true));
  EXPECT_TRUE(picker->Visible());
  EXPECT_TRUE(picker->SetUpCalender("2005/03/15"));

  // The host takes its widgets out of the container as it goes, so `grid` must not be used after
  // this line.
  picker.reset();
  EXPECT_EQ(container_.findChild<QTableWidget*>(), nullptr);
}

TEST_F(ControlHostingTest, RegisterControlToolRegistersAndUnregisters) {
  ASSERT_EQ(RunRegisterControl({DAYPLATE_LIBRARY_PATH}), 0);
  EXPECT_TRUE(dayplate::FindRegisteredClass(registry_, CALENCER_OCX_PROGID).has_value());
  ASSERT_EQ(RunRegisterControl({"-u", DAYPLATE_LIBRARY_PATH}), 0);
  EXPECT_FALSE(dayplate::FindRegisteredClass(registry_, CALENCER_OCX_PROGID).has_value());

  // The exit code tells the two kinds of failure apart: 2 for a command line the usage does not
  // allow, 1 for a change that could not be made.
  EXPECT_EQ(RunRegisterControl({}), 2);
  EXPECT_EQ(RunRegisterControl({"/no/such/libdayplate.so"}), 1);
}

// Every change the tool refuses (a registry that is there but cannot be read, such as a
// pipe nobody writes to or a file larger than any real registry; a lock file's place that
// holds no lock file; a registration that would grow the registry past its largest size)
// is refused at once with exit 1 and one line, and the registry and what stands at the
// lock path stay as they were.
TEST_F(ControlHostingTest, RegisterControlRefusesEveryChangeItCannotMakeInOneLine) {
  const QByteArray registryPath = QFile::encodeName(registry_.Path());
  const QByteArray lockPath = registryPath + ".lock";
  // mkfifo, mkdir and opening a file make only the last part of a path, so the registry's folder
  // has to be there before the first case.
  ASSERT_TRUE(QDir().mkpath(QFileInfo(registry_.Path()).absolutePath()));
  const QByteArray unreadable = "register-control: the registry " + registryPath + " cannot be read (";
  const QByteArray noLock = "register-control: the lock file " + lockPath + " ";
  const QByteArray kept = "; the registry is left as it is\n";
  // Most cases must refuse both changes alike. Only registering can push a registry over its size,
  // so the last case runs with `registering` alone. Case keeps just a span of these arrays, which
  // therefore have to outlive the table.
  const QStringList both[] = {{DAYPLATE_LIBRARY_PATH}, {"-u", DAYPLATE_LIBRARY_PATH}};
  const QStringList registering[] = {{DAYPLATE_LIBRARY_PATH}};
  struct Case {
    const char* what;
    std::function<void()> make;
    QByteArray line;
    std::span<const QStringList> runs;
  };
  const Case cases[] = {
      {"a pipe as the registry", [&] { ASSERT_EQ(mkfifo(registryPath.constData(), 0600), 0); },
       unreadable + "not a regular file); it is left as it is\n", both},
      {"a registry over the largest size",
       [&] {
         RegisterLibraryAt("/opt/other/libdayplate.so");
         // truncate does not make a file, hence the registration before it. It stretches the
         // registry to 1 GiB, far over the limit of 1048576 bytes, as a hole that takes up next to
         // no disk space.
         ASSERT_EQ(truncate(registryPath.constData(), qint64(1) << 30), 0);
       },
       unreadable + "larger than 1048576 bytes); it is left as it is\n", both},
      {"a pipe as the lock file", [&] { ASSERT_EQ(mkfifo(lockPath.constData(), 0600), 0); },
       noLock + "is not a regular file" + kept, both},
      {"a folder as the lock file", [&] { ASSERT_EQ(mkdir(lockPath.constData(), 0700), 0); },
       noLock + "is not a regular file" + kept, both},
      {"a lock file over its largest size",
       [&] {
         QFile lock(QFile::decodeName(lockPath));
         ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
         // The size is 4 GiB, which an int cannot hold, so the shift has to be done in qint64.
         ASSERT_TRUE(lock.resize(qint64(4) << 30));
       },
       noLock + "is larger than 1024 bytes" + kept, both},
      // Comments only, so that the registration's four records would take it past 1 MiB;
      // the library's own report of its refusal is the reason on the one line. The lock file an earlier
      // change left is taken and stays as it was.
      {"a registry the registration would grow past its largest size",
       [&] {
         // The temporary QFile closes at the end of the statement and leaves an empty lock file
         // behind.
         ASSERT_TRUE(QFile(QFile::decodeName(lockPath)).open(QIODevice::WriteOnly));
         QFile registry(registry_.Path());
         ASSERT_TRUE(registry.open(QIODevice::WriteOnly));
         // Each comment is 27 bytes, so the loop stops at 38830 of them, 1048410 bytes. Cut to
         // 1048399 and given a line break, the registry is 1048400 bytes: within the limit by
         // itself, with 176 bytes to spare. The cut falls inside the last comment, whose rest
         // still begins with # and so stays a comment.
         QByteArray comments;
         while (comments.size() < 1048400) comments += "# a comment the user keeps\n";
         registry.write(comments.left(1048399) + '\n');
       },
       "register-control: Dayplate: registration failed: the registry " + registryPath +
           " would grow past its largest size (1048576 bytes); it is left as it is\n",
       registering},
  };
  for (const Case& c : cases) {
    // remove_all takes a pipe, a file or a folder alike and does not mind a missing one, so no
    // case sees what the one before it made.
    std::filesystem::remove_all(registryPath.toStdString());
    std::filesystem::remove_all(lockPath.toStdString());
    ASSERT_NO_FATAL_FAILURE(c.make());
    // Taken once, after the case is set up and before its first run: the second run is measured
    // against the same state, so a trace left by either run shows.
    const auto registryBefore = testing::StateOf(registryPath.toStdString());
    const auto lockBefore = testing::StateOf(lockPath.toStdString());
    for (const QStringList& arguments : c.runs) {
      SCOPED_TRACE(c.what + (" " + arguments.join(' ').toStdString()));
      QProcess tool;
      tool.start(REGISTER_CONTROL_PATH, arguments);
      ASSERT_TRUE(tool.waitForFinished(testing::kHangGuardMilliseconds));
      EXPECT_EQ(tool.exitCode(), 1);
      EXPECT_EQ(tool.readAllStandardError(), c.line);
      EXPECT_EQ(testing::StateOf(registryPath.toStdString()), registryBefore);
      EXPECT_EQ(testing::StateOf(lockPath.toStdString()), lockBefore);
    }
  }
  std::filesystem::remove_all(lockPath.toStdString());
}

// A library's name is written escaped in the tool's line, once, so a line break in it cannot
// split the line.
TEST_F(ControlHostingTest, RegisterControlNamesALibraryOnOneLine) {
  // The names are kept as bytes in std::string, since a lone \xE9 is not UTF-8 and a QString could
  // not carry it to the tool. Neither file exists, so the tool's line is about a missing library,
  // with the line break written as \n and the odd byte as \xE9.
  QTemporaryDir folder;
  const std::string base = folder.path().toStdString();
  struct Case {
    std::string library;
    std::string line;
  };
  const Case cases[] = {
      {base + "/a\nb.so",
       "register-control: the library " + base + "/a\\nb.so cannot be found (No such file or directory)\n"},
      {base + "/caf\xE9.so",
       "register-control: the library " + base + "/caf\\xE9.so cannot be found (No such file or directory)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const testing::ProgramOutcome outcome = testing::RunProgram(REGISTER_CONTROL_PATH, testing::ShellWord(c.library));
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_EQ(outcome.err, c.line);
  }
}

TEST_F(ControlHostingTest, ALibraryInAFolderWhoseNameIsNotTextIsRegisteredAndLoaded) {
  QTemporaryDir folder;
  // The folder is made and filled with mkdir and std::filesystem, which take the bytes as they
  // are; Qt's file classes would have to turn the name into text first.
  const QByteArray latin1Folder = QFile::encodeName(folder.path()) + "/caf\xE9";
  ASSERT_EQ(::mkdir(latin1Folder.constData(), 0700), 0);
  const std::filesystem::path library = latin1Folder.toStdString() + "/libdayplate.so";
  std::filesystem::copy_file(DAYPLATE_LIBRARY_PATH, library);

  const auto run = testing::RunRegisterControlInChild({QByteArray::fromStdString(library.string())});
  ASSERT_TRUE(run.has_value());
  ASSERT_EQ(run->exitCode, 0) << run->errors.toStdString();
  const auto found = dayplate::FindRegisteredClass(registry_, CALENCER_OCX_PROGID);
  ASSERT_TRUE(found.has_value());
  // The registry has to give back the very bytes of the path; a round through text would have
  // changed \xE9 and named a folder that is not there.
  EXPECT_EQ(found->libraryPath, QByteArray::fromStdString(library.string()));
  auto picker = CalencerOCXHost::Create(&container_, &failure_);
  EXPECT_NE(picker, nullptr) << failure_.toStdString();
  // QTemporaryDir cannot name a folder that is not text, so it would leave this one behind.
  std::error_code ignored;
  // The picker may still have the library mapped. Linux lets a mapped file be removed, and a
  // failure to clean up is no failure of the test.
  std::filesystem::remove_all(latin1Folder.toStdString(), ignored);
}

TEST_F(ControlHostingTest, AMissingOrBrokenControlIsReportedNotFatal) {
  // Nothing has been registered yet in this test's own configuration, so this must come before the
  // cases below.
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
  // Closing writes the buffered text out, so the loader meets a file with contents and not an
  // empty one.
  file.close();
  // A bare name is refused for not being absolute, since dlopen would look for it along its search
  // path and might find another library. The last case is a real program, which is a valid
  // executable and still not a library to load.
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
  // A Create that fails at whatever step above leaves no widget behind in the container.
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
    QString reason;
  };
  const Case cases[] = {
      {"a pipe nobody writes to", [&] { ASSERT_EQ(mkfifo(bytes.constData(), 0600), 0); }, "not a regular file"},
      {"a folder", [&] { ASSERT_TRUE(QDir().mkdir(path)); }, "not a regular file"},
      {"a loop of links",
       [&] {
         // The link's target is relative, so it is looked up in the link's own folder and leads
         // back to the link itself. That holds only while the registry's file is called
         // registry.txt.
         ASSERT_EQ(symlink("registry.txt", bytes.constData()), 0);
       },
       QStringLiteral("the symbolic links of %1 cannot be followed (a loop, or too many)").arg(path)},
      {"over the largest registry (sparse)",
       [&] {
         RegisterLibraryAt(DAYPLATE_LIBRARY_PATH);
         ASSERT_EQ(truncate(bytes.constData(), qint64(1) << 30), 0);
       },
       "larger than 1048576 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // One of the two calls fits what the last case left: remove takes the pipe, the link or the
    // file, rmdir the folder. The other fails without harm, as both do in the first round.
    QFile::remove(path);
    QDir().rmdir(path);
    ASSERT_NO_FATAL_FAILURE(c.make());
    testing::PipeWaitGuard guard(bytes.toStdString());
    failure_.clear();
    EXPECT_EQ(CalencerOCXHost::Create(&container_, &failure_), nullptr);
    EXPECT_FALSE(guard.Waited());
    // arg() with two arguments fills both places in one pass, so a % sign in the path is not taken
    // for a place to fill.
    EXPECT_EQ(failure_, QStringLiteral("the registry %1 cannot be read (%2)").arg(path, c.reason));
  }
  EXPECT_TRUE(container_.children().isEmpty());
}

// A registry naming something that is not a regular file as the library (a pipe nobody
// writes to would hold the loader, and the program's start, for ever) fails at once with
// the reason.
TEST_F(ControlHostingTest, ALibraryThatIsNotARegularFileIsNeverHandedToTheLoader) {
  QTemporaryDir folder;
  // Declared after the folder, so the pipe's object is destroyed before the folder that holds it
  // is removed.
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
  // The registry names a class the picker's library does not serve. The library itself is real and
  // loads, so the failure comes only when it is asked for the class.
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
  // Only the file elsewhere gets the records. The user's own registry stays without them, so the
  // first Create fails and the second can succeed only by reading the path it is given.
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
  // A QWidget deletes its children, so the picker's widgets go with the container while the host
  // is still held. The host has to notice: a later call reports failure, and its own end must not
  // delete the widgets a second time.
  container.reset();
  EXPECT_FALSE(picker->SetValue("2006/07/04"));
  picker.reset();
}

}  // namespace
}  // namespace umbrane
