// The library loader's messages and register-control's lines spell every file name one way
// (messagetext::NameInMessage), so a name holding a line break, an escape character or a byte
// that is not UTF-8 neither splits the line nor acts on the terminal, and reads as exactly
// one file.
#include "platform/control_hosting/inproc_library.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/control_hosting/tests/register_control_run.h"
#include "safefile/testing/scratch_files.h"

namespace umbrane {
namespace {

QByteArray LoaderFailure(const QByteArray& path) {
  QString failure;
  EXPECT_FALSE(LoadInprocLibrary(path, LibraryTrust::kAsNamed, &failure).has_value());
  return failure.toUtf8();
}

TEST(NamesInMessagesTest, TheLoaderAndRegisterControlSpellEveryNameOneWayOnOneLine) {
  QTemporaryDir scratch;
  const QByteArray base = QFile::encodeName(scratch.path());
  const QByteArray folder = base + "/a\nb\xE9\x1B";
  const QByteArray spelled = base + "/a\\nb\\xE9\\x1B";
  ASSERT_EQ(mkdir(folder.constData(), 0700), 0);
  const QByteArray notALibrary = folder + "/libnot.so";
  const QByteArray notALibrarySpelled = spelled + "/libnot.so";
  // Long enough that the loader reads a whole header from it, and finds it is none. Written
  // under a name Qt can spell, then moved into the folder whose name it cannot.
  ASSERT_NO_FATAL_FAILURE(testing::WriteFileBytes(scratch.filePath("libnot.so"), QByteArray(256, 'x')));
  std::filesystem::rename((base + "/libnot.so").toStdString(), notALibrary.toStdString());

  // Qt holds the registry's path as text, which has no spelling for a byte that is not
  // UTF-8: the configuration folder's name has the others.
  const QByteArray configFolder = base + "/c\nd\x1B";
  const QByteArray configSpelled = base + "/c\\nd\\x1B";
  const QByteArray registry = configFolder + "/inproc-controls/registry.txt";
  const QByteArray registrySpelled = configSpelled + "/inproc-controls/registry.txt";
  const QByteArray lock = registry + ".lock";
  ASSERT_TRUE(QDir().mkpath(QFile::decodeName(configFolder + "/inproc-controls")));
  const auto tool = [&configFolder](const QByteArray& library) -> QByteArray {
    const auto run = testing::RunRegisterControlInChild({library}, {{"XDG_CONFIG_HOME", configFolder}});
    if (!run) {
      ADD_FAILURE() << "register-control could not be started";
      return {};
    }
    EXPECT_EQ(run->exitCode, 1);
    return run->errors;
  };

  struct Case {
    const char* what;
    std::function<void()> make;
    std::function<QByteArray()> message;
    QByteArray text;
  };
  const Case cases[] = {
      {"the loader, a relative path", nullptr, [] { return LoaderFailure("a\nb\xE9\x1B/libdayplate.so"); },
       "the library path is not absolute: a\\nb\\xE9\\x1B/libdayplate.so"},
      {"the loader, a folder", nullptr, [&] { return LoaderFailure(folder); },
       "the library " + spelled + " is not a regular file"},
      {"the loader, a missing file", nullptr, [&] { return LoaderFailure(folder + "/libmissing.so"); },
       "the library " + spelled + "/libmissing.so cannot be found (No such file or directory)"},
      {"the loader, a file that is not a library", nullptr, [&] { return LoaderFailure(notALibrary); },
       notALibrarySpelled + ": invalid ELF header"},
      {"register-control, a file that is not a library", nullptr, [&] { return tool(notALibrary); },
       "register-control: " + notALibrarySpelled + ": invalid ELF header\n"},
      // The registry keeps a record a line: a library whose path holds a line break cannot be
      // registered, and the line says why, naming the registry's key as the registry does.
      {"register-control, a library whose path holds a line break",
       [&] { std::filesystem::copy_file(DAYPLATE_LIBRARY_PATH, (folder + "/libdayplate.so").toStdString()); },
       [&] { return tool(folder + "/libdayplate.so"); },
       "register-control: Dayplate: registration failed: a record cannot be written: the value of "
       "CLSID\\{3F7B9C21-5D84-4E6A-A1C3-8B2E6F40D915}\\InprocServer32 holds a line break (" +
           spelled + "/libdayplate.so)\n"},
      {"register-control, a folder as the registry",
       [&] { ASSERT_EQ(mkdir(registry.constData(), 0700), 0); },
       [&] { return tool(DAYPLATE_LIBRARY_PATH); },
       "register-control: the registry " + registrySpelled + " cannot be read (not a regular file); it is left as it is\n"},
      {"register-control, a folder as the lock file",
       [&] { ASSERT_EQ(mkdir(lock.constData(), 0700), 0); },
       [&] { return tool(DAYPLATE_LIBRARY_PATH); },
       "register-control: the lock file " + registrySpelled +
           ".lock is not a regular file; the registry is left as it is\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(registry.toStdString());
    std::filesystem::remove_all(lock.toStdString());
    if (c.make) {
      ASSERT_NO_FATAL_FAILURE(c.make());
    }
    EXPECT_EQ(c.message().toStdString(), c.text.toStdString());
  }
  // QTemporaryDir cannot name a folder that is not text, so it would leave this one behind.
  std::error_code ignored;
  std::filesystem::remove_all(folder.toStdString(), ignored);
}

}  // namespace
}  // namespace umbrane
