// register-control when the registry cannot be written whole, the library's report of why
// cannot be caught, memory runs out or the library's export throws: one line on standard
// error, exit 1, the registry as it was.
#include "datepicker/interface/calencer_ocx_interface.h"
#include "datepicker/registry/control_registry.h"
#include "datepicker/tests/temporary_user_config.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <sys/stat.h>

#include <string>

#include "core/testing/child_process.h"
#include "core/testing/hang_guard.h"
#include "core/testing/preload.h"
#include "core/testing/sanitized_build.h"
#include "platform/control_hosting/tests/register_control_run.h"
#include "safefile/testing/scratch_files.h"

namespace umbrane {
namespace {

constexpr rlim_t kFileSizeLimit = 1024;

// Both changes register-control makes, with the word the library's line names each by.
struct Change {
  QByteArrayList arguments;
  QByteArray name;
};
const Change kChanges[] = {{{DAYPLATE_LIBRARY_PATH}, "registration"}, {{"-u", DAYPLATE_LIBRARY_PATH}, "unregistration"}};

// What LD_PRELOAD holds for the tool to make no memory file, as a process out of memory.
QByteArray NoMemoryFilePreload() {
  return QByteArray::fromStdString(testing::PreloadWith(FAILING_MEMFD_PRELOAD_PATH));
}
// Nor an unnamed file in its temporary folder, as on a file system that has none.
QByteArray NoMemoryOrUnnamedFilePreload() {
  return QByteArray::fromStdString(
      testing::PreloadWith(std::string(FAILING_MEMFD_PRELOAD_PATH) + ':' + FAILING_UNNAMED_FILE_PRELOAD_PATH));
}

// Many controls with the picker among them, registered at another library: past the file-size
// limit before and after either change.
QByteArray RegistryOfManyControls() {
  QList<dayplate::RegistryRecord> records;
  for (int control = 1; control <= 53; ++control) {
    records.append({"Other.Control" + QByteArray::number(control) + "\\CLSID", "x"});
  }
  const InprocGuid picker = CALENCER_OCX_CLSID_INIT;
  records.append(dayplate::RecordsOf({CALENCER_OCX_PROGID, picker, "/opt/other/libdayplate.so"}));
  return dayplate::WithRegistryRecords(QByteArray(), records);
}

// The tool's set-up in the runs below that could hang with their defence off: ended by its
// alarm, which the tool keeps across its start, once the hang guard has passed.
bool EndsAfterTheHangGuard() {
  testing::EndAfterTheHangGuard();
  return true;
}

class RegisterControlLimitsTest : public ::testing::Test {
 protected:
  dayplate::TemporaryUserConfig config_;
  QString registryPath_ = dayplate::ControlRegistryFile::DefaultPath();
};

// Whatever stands in the way, the tool's standard error is one line and the registry is left
// byte for byte, with no temporary file of the save beside it. Under a file-size limit that
// line gives the library's report of its failed save as its reason, also when the limit's signal is at its
// default, and when no memory file can be made to catch that report in (the tool then
// catches it in the temporary folder, in an unnamed file or one it removes at once: the
// folder is left as it was); with no file at all to catch it in, the tool calls nothing and
// says so, naming the folder on its one line whatever its name holds.
TEST_F(RegisterControlLimitsTest, AChangeThatCannotBeMadeWholeGivesOneLineAndLeavesTheRegistry) {
  const QByteArray registry = RegistryOfManyControls();
  const InprocGuid picker = CALENCER_OCX_CLSID_INIT;
  ASSERT_GT(dayplate::WithoutRegistryRecords(registry, dayplate::KeysOf(CALENCER_OCX_PROGID, picker))->size(),
            qsizetype{kFileSizeLimit});
  const QFileInfo registryFile(registryPath_);
  ASSERT_TRUE(QDir().mkpath(registryFile.absolutePath()));
  QTemporaryDir scratch;
  const QByteArray temporaryFolder = QFile::encodeName(scratch.path()) + "/tmp";
  ASSERT_EQ(mkdir(temporaryFolder.constData(), 0700), 0);
  const QByteArray noTemporaryFolder = QFile::encodeName(scratch.path()) + "/no\nsuch\x1B[31m p%1q%2r";
  const QByteArray noTemporaryFolderSpelled = QFile::encodeName(scratch.path()) + "/no\\nsuch\\x1B[31m p%1q%2r";

  const std::function<QByteArray(const QByteArray&)> libraryReport = [this](const QByteArray& change) {
    return "register-control: Dayplate: " + change + " failed: " + QFile::encodeName(registryPath_) +
           " cannot be written (File too large); it is left as it is\n";
  };
  struct Case {
    const char* what;
    std::map<QByteArray, std::optional<QByteArray>> environment;
    std::function<bool()> setUp;
    std::function<QByteArray(const QByteArray& change)> line;
  };
  const Case cases[] = {
      {"a file-size limit", {{"TMPDIR", temporaryFolder}}, testing::FileSizeLimit(kFileSizeLimit), libraryReport},
      {"a file-size limit with its signal at the default",
       {{"TMPDIR", temporaryFolder}},
       testing::ShellFileSizeLimit(kFileSizeLimit),
       libraryReport},
      {"a file-size limit and no memory file",
       {{"LD_PRELOAD", NoMemoryFilePreload()}, {"TMPDIR", temporaryFolder}},
       testing::FileSizeLimit(kFileSizeLimit),
       libraryReport},
      {"a file-size limit, no memory file and no unnamed file",
       {{"LD_PRELOAD", NoMemoryOrUnnamedFilePreload()}, {"TMPDIR", temporaryFolder}},
       testing::FileSizeLimit(kFileSizeLimit),
       libraryReport},
      // Passed over for /tmp, as every tool passes it over: where the tool was started would
      // decide where it lies.
      {"a file-size limit, no memory file and a relative TMPDIR",
       {{"LD_PRELOAD", NoMemoryFilePreload()}, {"TMPDIR", "no-such-relative-folder"}},
       testing::FileSizeLimit(kFileSizeLimit),
       libraryReport},
      {"no memory file and no temporary folder",
       {{"LD_PRELOAD", NoMemoryFilePreload()}, {"TMPDIR", noTemporaryFolder}},
       [] { return true; },
       [&](const QByteArray&) {
         return "register-control: the library's report cannot be caught: no file can be made in " +
                noTemporaryFolderSpelled + " (No such file or directory); nothing was changed\n";
       }},
  };
  for (const Case& c : cases) {
    for (const Change& change : kChanges) {
      SCOPED_TRACE(c.what + (" " + change.arguments.join(' ').toStdString()));
      ASSERT_NO_FATAL_FAILURE(testing::WriteFileBytes(registryPath_, registry));
      const auto run = testing::RunRegisterControlInChild(change.arguments, c.environment, c.setUp);
      ASSERT_TRUE(run.has_value());
      EXPECT_EQ(run->exitCode, 1);
      EXPECT_EQ(run->errors.toStdString(), c.line(change.name).toStdString());
      EXPECT_EQ(testing::ReadFileBytes(registryPath_).toStdString(), registry.toStdString());
      QStringList beside = testing::FolderEntries(registryFile.absolutePath());
      beside.removeOne(registryFile.fileName() + ".lock");  // the lock's file, which stays
      EXPECT_EQ(beside.join(' ').toStdString(), registryFile.fileName().toStdString());
      EXPECT_EQ(testing::FolderEntries(QFile::decodeName(temporaryFolder)).join(' ').toStdString(), "");
    }
  }
}

// Memory that runs out while the library registers or unregisters (every allocation fails
// from just before the export is called), with exit 1, never by an abort, and the registry
// left byte for byte. Memory that comes back once the export has returned lets the tool read
// the library's report back, which is then the reason on the one line: the export said why and gave its
// failure code, rather than let the exception out (which the tool's end would say in its own
// words). Memory gone for good leaves the tool unable to read that report: its own one-line
// end says so. Not under a sanitizer, whose runtime keeps allocation to itself.
TEST_F(RegisterControlLimitsTest, MemoryThatRunsOutInTheRegistrationEndsInOneLine) {
  if (testing::kSanitizedBuild) GTEST_SKIP() << "a sanitizer's runtime does every allocation itself";
  const QByteArray registry = RegistryOfManyControls();
  ASSERT_TRUE(QDir().mkpath(QFileInfo(registryPath_).absolutePath()));
  struct Case {
    const char* what;
    const char* preload;
    std::function<QByteArray(const QByteArray& change)> line;
  };
  const Case cases[] = {
      {"memory back once the export returned", MEMORY_RUNS_OUT_IN_THE_EXPORT_PRELOAD_PATH,
       [](const QByteArray& change) { return "register-control: Dayplate: " + change + " failed: not enough memory\n"; }},
      {"memory gone for good", MEMORY_RUNS_OUT_PRELOAD_PATH,
       [](const QByteArray&) { return QByteArray("register-control: not enough memory\n"); }},
  };
  for (const Case& c : cases) {
    for (const Change& change : kChanges) {
      SCOPED_TRACE(c.what + (" " + change.arguments.join(' ').toStdString()));
      ASSERT_NO_FATAL_FAILURE(testing::WriteFileBytes(registryPath_, registry));
      const auto run = testing::RunRegisterControlInChild(
          change.arguments, {{"LD_PRELOAD", QByteArray::fromStdString(testing::PreloadWith(c.preload))}},
          EndsAfterTheHangGuard);
      ASSERT_TRUE(run.has_value());
      EXPECT_EQ(run->exitCode, 1) << "-1: the tool ended by a signal (an abort, when an exception got out; its alarm, "
                                   "when it hung)";
      EXPECT_EQ(run->errors.toStdString(), c.line(change.name).toStdString());
      EXPECT_EQ(testing::ReadFileBytes(registryPath_).toStdString(), registry.toStdString());
    }
  }
}

// A library whose export lets an exception out (register-control loads any library named to
// it): the tool's standard error is its own again as the exception leaves the export, so the
// user reads the tool's one line, not a file the tool meant to read back. The registry is
// left byte for byte.
TEST_F(RegisterControlLimitsTest, AnExportThatThrowsEndsInTheToolsOneLine) {
  const QByteArray registry = RegistryOfManyControls();
  ASSERT_TRUE(QDir().mkpath(QFileInfo(registryPath_).absolutePath()));
  struct Case {
    QByteArrayList arguments;
    const char* line;
  };
  const Case cases[] = {
      {{THROWING_EXPORT_LIBRARY_PATH}, "register-control: the registration threw over two lines\n"},
      {{"-u", THROWING_EXPORT_LIBRARY_PATH}, "register-control: an unexpected failure\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.join(' ').toStdString());
    ASSERT_NO_FATAL_FAILURE(testing::WriteFileBytes(registryPath_, registry));
    const auto run = testing::RunRegisterControlInChild(c.arguments, {}, EndsAfterTheHangGuard);
    ASSERT_TRUE(run.has_value());
    EXPECT_EQ(run->exitCode, 1) << "-1: the tool ended by a signal (an abort, when the exception got out of it; "
                                   "its alarm, when it hung)";
    EXPECT_EQ(run->errors.toStdString(), c.line);
    EXPECT_EQ(testing::ReadFileBytes(registryPath_).toStdString(), registry.toStdString());
  }
}

}  // namespace
}  // namespace umbrane
