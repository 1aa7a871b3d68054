// Held by every test main that sets up scratch user folders (safefile/testing/
// scratch_user_folders.h): whatever a test process writes as the user, Qt's own settings
// included, lands in its scratch folder, never in the running user's folders. Needs Qt Core
// and GoogleTest only, so the program's, the date picker's and this library's test mains
// all run it.
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QString>
#include <QtGlobal>
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>


namespace {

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
      {"the configuration folder", QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)},
      {"the data folder", QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)},
      {"the cache folder", QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)},
      {"the runtime folder", QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)},
      {"the temporary folder", QStandardPaths::writableLocation(QStandardPaths::TempLocation)},
      {"Qt's temporary folder", QDir::tempPath()},
  };
  for (const Place& place : places) {
    EXPECT_TRUE(LiesIn(place.path, root)) << place.what << ": " << place.path.toStdString();
  }
}

}  // namespace
