#pragma once
// Tests leave the running user's home, configuration, data and cache folders, and the
// machine's temporary folder, as they found them: a test process works in folders of its own
// inside one scratch folder, removed when the process ends. Qt keeps its settings there (the
// file dialogs' history among them) and its runtime files, fonts their cache, and every
// temporary file of the process lands inside, also those of a child that ends without
// cleaning up (a death test's child runs this program again and ends on the spot).
// Header-only.

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

#include <memory>

namespace umbrane::testing {

class ScratchUserFolders {
 public:
  ScratchUserFolders() {
    QString root = qEnvironmentVariable(kInheritedRoot);
    if (root.isEmpty()) {
      owned_ = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/umbrane-test-XXXXXX");
      if (!owned_->isValid()) qFatal("no scratch folder for the test's own home: %s", qPrintable(owned_->errorString()));
      root = owned_->path();
      // An ordinary user a test runs as must reach what the test gives it in there.
      MakeFolder(root, 0711);
      MakeFolder(root + "/tmp", 01777);
      MakeFolder(root + "/runtime", 0700);
      for (const char* folder : {"/home", "/home/.config", "/home/.local", "/home/.local/share", "/home/.cache"}) {
        MakeFolder(root + folder, 0700);
      }
      qputenv(kInheritedRoot, QFile::encodeName(root));
      qputenv("HOME", QFile::encodeName(root + "/home"));
      qputenv("XDG_DATA_HOME", QFile::encodeName(root + "/home/.local/share"));
      qputenv("XDG_CACHE_HOME", QFile::encodeName(root + "/home/.cache"));
      qputenv("XDG_RUNTIME_DIR", QFile::encodeName(root + "/runtime"));
      qputenv("TMPDIR", QFile::encodeName(root + "/tmp"));
      // The windows' tests find the date picker registered in the build's own configuration
      // folder, which their ctest entries name; every other test gets the scratch home's,
      // also when the user's shell points XDG_CONFIG_HOME at their own.
      const QByteArray registeredFor = qgetenv(kRegisteredConfigHome);
      qputenv("XDG_CONFIG_HOME", registeredFor.isEmpty() ? QFile::encodeName(root + "/home/.config") : registeredFor);
    }
    // Qt's own settings stay out of a chosen configuration folder as well.
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat}) {
      QSettings::setPath(format, QSettings::UserScope, root + "/home/.config");
    }
  }
  ScratchUserFolders(const ScratchUserFolders&) = delete;
  ScratchUserFolders& operator=(const ScratchUserFolders&) = delete;

 private:
  // Set for the processes a test process starts, which work in its folders.
  static constexpr char kInheritedRoot[] = "UMBRANE_TEST_SCRATCH_ROOT";
  // The configuration folder with the build's date picker registered, for the tests that
  // host it.
  static constexpr char kRegisteredConfigHome[] = "UMBRANE_TEST_CONFIG_HOME";

  static void MakeFolder(const QString& path, mode_t mode) {
    QDir().mkpath(path);
    chmod(QFile::encodeName(path).constData(), mode);
  }

  std::unique_ptr<QTemporaryDir> owned_;  // only in the process that made the folder
};

}  // namespace umbrane::testing
