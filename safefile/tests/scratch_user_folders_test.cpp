// Held by every test main that sets up scratch user folders (safefile/testing/
// scratch_user_folders.h): whatever a test process writes as the user, Qt's own settings
// included, lands in its scratch folder, never in the running user's folders. Needs Qt Core
// and GoogleTest only, so the program's, the date picker's and this library's test mains
// all run it; the header-only helpers it shares with the other tests are found beside this
// file, as the date picker's tests see none of the program's folders.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>

#include "core/testing/child_process.h"
#include "core/testing/hang_guard.h"

namespace {

namespace testing = umbrane::testing;

#define SCRATCH_USER_FOLDERS_TEXT(name) #name
#define SCRATCH_USER_FOLDERS_NAME(name) SCRATCH_USER_FOLDERS_TEXT(name)
// The check of this process, by its GoogleTest name, for a run of this program filtered to it.
constexpr char kCheckOfThisProcess[] =
    SCRATCH_USER_FOLDERS_NAME(SCRATCH_USER_FOLDERS_SUITE) ".EveryUserFolderQtWritesInLiesInTheScratchRoot";

// The configuration folder a build names for the tests that host its date picker.
constexpr char kRegisteredConfigHome[] = "UMBRANE_TEST_CONFIG_HOME";

bool LiesIn(const QString& path, const QString& folder) {
  const QString cleanPath = QDir::cleanPath(path);
  const QString cleanFolder = QDir::cleanPath(folder);
  return cleanPath.startsWith(cleanFolder + '/');
}

QString RealHome() {
  const passwd* user = getpwuid(getuid());
  return user == nullptr ? QString() : QFile::decodeName(user->pw_dir);
}

// Each test main that runs this names the suite after itself, so the two read apart.
TEST(SCRATCH_USER_FOLDERS_SUITE, EveryUserFolderQtWritesInLiesInTheScratchRoot) {
  const QString root = qEnvironmentVariable("UMBRANE_TEST_SCRATCH_ROOT");
  ASSERT_FALSE(root.isEmpty()) << "the test main set up no scratch user folders";
  const QString home = RealHome();
  EXPECT_FALSE(home.isEmpty());
  EXPECT_FALSE(LiesIn(root, home) || LiesIn(home, root) || QDir::cleanPath(root) == QDir::cleanPath(home))
      << root.toStdString() << " and " << home.toStdString();

  struct Place {
    const char* what;
    QString path;
  };
  const Place places[] = {
      {"Qt's settings (INI)", QSettings(QSettings::IniFormat, QSettings::UserScope, "QtProject").fileName()},
      {"Qt's settings (native)", QSettings(QSettings::NativeFormat, QSettings::UserScope, "QtProject").fileName()},
      {"the home folder", QStandardPaths::writableLocation(QStandardPaths::HomeLocation)},
      {"the data folder", QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)},
      {"the cache folder", QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)},
      {"the runtime folder", QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)},
      {"the temporary folder", QStandardPaths::writableLocation(QStandardPaths::TempLocation)},
      {"Qt's temporary folder", QDir::tempPath()},
  };
  for (const Place& place : places) {
    EXPECT_TRUE(LiesIn(place.path, root)) << place.what << ": " << place.path.toStdString();
  }
  // The tests that host the date picker find it registered in the build's configuration
  // folder; every other test has the scratch home's.
  const QString configuration = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  const QString registered = qEnvironmentVariable(kRegisteredConfigHome);
  if (registered.isEmpty()) {
    EXPECT_TRUE(LiesIn(configuration, root)) << "the configuration folder: " << configuration.toStdString();
  } else {
    EXPECT_EQ(QDir::cleanPath(configuration), QDir::cleanPath(registered)) << "the configuration folder";
  }
}

// The names of the user's own folders a shell may export, each pointed at a folder of its own
// beside the run; the build's registered configuration folder among them, or not.
struct UserEnvironment {
  const char* what;
  bool withRegisteredConfigHome;
};

// The check above, run again in a child process whose environment names folders of the
// user's own, as a developer's shell may export them: the test main must still keep every
// one of them out of the child's way. Those "user's" folders are scratch folders of this
// test, which the child must leave empty.
TEST(SCRATCH_USER_FOLDERS_SUITE, HoldsWhenTheEnvironmentNamesTheUsersOwnFolders) {
  const UserEnvironment environments[] = {
      {"the user's own folders", false},
      {"the user's own folders and a build's registered configuration folder", true},
  };
  const char* const kUserFolders[][2] = {
      {"HOME", "home"},          {"XDG_CONFIG_HOME", "config"},   {"XDG_DATA_HOME", "data"},
      {"XDG_CACHE_HOME", "cache"}, {"XDG_RUNTIME_DIR", "runtime"}, {"TMPDIR", "tmp"},
  };
  for (const UserEnvironment& environment : environments) {
    SCOPED_TRACE(environment.what);
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    const QDir folders(elsewhere.path());
    for (const auto& [variable, name] : kUserFolders) ASSERT_TRUE(folders.mkdir(name)) << name;
    ASSERT_TRUE(folders.mkdir("registered"));
    // Qt takes a runtime folder only when no one else may enter it.
    ASSERT_EQ(chmod(QFile::encodeName(folders.filePath("runtime")).constData(), 0700), 0);

    const QByteArray filter = QByteArray("--gtest_filter=") + kCheckOfThisProcess;
    const std::optional<testing::ChildOutcome> check = testing::RunInChild([] { return true; }, [&] {
      for (const auto& [variable, name] : kUserFolders) {
        setenv(variable, QFile::encodeName(folders.filePath(name)).constData(), 1);
      }
      if (environment.withRegisteredConfigHome) {
        setenv(kRegisteredConfigHome, QFile::encodeName(folders.filePath("registered")).constData(), 1);
      } else {
        unsetenv(kRegisteredConfigHome);
      }
      // A child of a test process works in that process's scratch folders: this one must set
      // up its own.
      unsetenv("UMBRANE_TEST_SCRATCH_ROOT");
      alarm(static_cast<unsigned>(std::chrono::seconds(testing::kHangGuard).count()));
      char* const arguments[] = {program_invocation_name, const_cast<char*>(filter.constData()), nullptr};
      execvp(program_invocation_name, arguments);
      return 127;
    });
    ASSERT_TRUE(check.has_value()) << "no child process to run the check in";
    EXPECT_EQ(check->exitCode, 0) << check->output;
    // A filter that matched nothing would pass as well.
    EXPECT_NE(check->output.find("[  PASSED  ] 1 test."), std::string::npos) << check->output;
    for (const QString& name : folders.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
      EXPECT_TRUE(QDir(folders.filePath(name)).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
          << "the child wrote in the user's " << name.toStdString() << " folder";
    }
  }
}

}  // namespace
