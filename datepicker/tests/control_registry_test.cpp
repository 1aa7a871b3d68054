#include "datepicker/registry/control_registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <new>
#include <optional>
#include <ostream>
#include <string>

#include "core/testing/child_process.h"
#include "core/testing/file_kind.h"
#include "core/testing/hang_guard.h"
#include "core/testing/node_state.h"
#include "core/testing/ordinary_user.h"
#include "core/testing/sanitized_build.h"
#include "core/testing/unwritten_pipe.h"
#include "datepicker/tests/registry_lock_holders.h"
#include "messagetext/name_in_message.h"
#include "safefile/testing/scratch_files.h"

namespace dayplate {
namespace {

const InprocGuid kSomeClass = {0x3F7B9C21u, 0x5D84u, 0x4E6Au,
                               {0xA1u, 0xC3u, 0x8Bu, 0x2Eu, 0x6Fu, 0x40u, 0xD9u, 0x15u}};

using umbrane::testing::FolderEntries;
using umbrane::testing::ReadFileBytes;
using umbrane::testing::WriteFileBytes;

class ControlRegistryTest : public testing::Test {
 protected:
  QTemporaryDir folder_;
  QString path_ = folder_.filePath("sub/registry.txt");
  ControlRegistryFile registry_{path_};
};

TEST(Guid, TextRoundTrip) {
  EXPECT_EQ(GuidToText(kSomeClass), "{3F7B9C21-5D84-4E6A-A1C3-8B2E6F40D915}");
  const auto back = GuidFromText("{3f7b9c21-5d84-4e6a-a1c3-8b2e6f40d915}");
  ASSERT_TRUE(back.has_value());
  EXPECT_TRUE(SameGuid(*back, kSomeClass));
  EXPECT_FALSE(GuidFromText("not a class id").has_value());
}

TEST_F(ControlRegistryTest, RegistersResolvesAndUnregistersAClass) {
  const ClassRegistration registration{"Dayplate.CalencerOCX", kSomeClass, "/opt/x/libdayplate.so"};
  QString failure;
  ASSERT_TRUE(registry_.SetRecords(RecordsOf(registration), &failure)) << failure.toStdString();
  EXPECT_EQ(ReadFileBytes(path_),
            "# In-process controls registered for this user: key=value, one a line.\n"
            "Dayplate.CalencerOCX\\CLSID={3F7B9C21-5D84-4E6A-A1C3-8B2E6F40D915}\n"
            "CLSID\\{3F7B9C21-5D84-4E6A-A1C3-8B2E6F40D915}\\ProgID=Dayplate.CalencerOCX\n"
            "CLSID\\{3F7B9C21-5D84-4E6A-A1C3-8B2E6F40D915}\\InprocServer32=/opt/x/libdayplate.so\n"
            "CLSID\\{3F7B9C21-5D84-4E6A-A1C3-8B2E6F40D915}\\Control=\n");

  const auto found = FindRegisteredClass(registry_, "Dayplate.CalencerOCX");
  ASSERT_TRUE(found.has_value());
  EXPECT_TRUE(SameGuid(found->classId, kSomeClass));
  EXPECT_EQ(found->libraryPath, "/opt/x/libdayplate.so");
  EXPECT_FALSE(FindRegisteredClass(registry_, "Other.Control").has_value());

  // Registering again from elsewhere replaces the path rather than adding a second one.
  ASSERT_TRUE(registry_.SetRecords(RecordsOf({"Dayplate.CalencerOCX", kSomeClass, "/new/libdayplate.so"}), &failure));
  EXPECT_EQ(FindRegisteredClass(registry_, "Dayplate.CalencerOCX")->libraryPath, "/new/libdayplate.so");
  EXPECT_EQ(ReadFileBytes(path_).count("InprocServer32"), 1);

  ASSERT_TRUE(registry_.RemoveRecords(KeysOf("Dayplate.CalencerOCX", kSomeClass), &failure));
  EXPECT_FALSE(FindRegisteredClass(registry_, "Dayplate.CalencerOCX").has_value());
  EXPECT_EQ(ReadFileBytes(path_),
            "# In-process controls registered for this user: key=value, one a line.\n");
  // Removing what is not there is no failure.
  EXPECT_TRUE(registry_.RemoveRecords(KeysOf("Dayplate.CalencerOCX", kSomeClass), &failure));
}

TEST_F(ControlRegistryTest, KeepsEveryOtherLineExactlyAsItWas) {
  ASSERT_TRUE(QDir().mkpath(folder_.filePath("sub")));
  const QByteArray foreign =
      "# someone's notes\n"
      "Other.Control\\CLSID={00000000-0000-0000-0000-000000000001}\n"
      "odd line without a value\n"
      "CLSID\\{00000000-0000-0000-0000-000000000001}\\InprocServer32=/a=b/libother.so\n";
  WriteFileBytes(path_, foreign);
  ASSERT_TRUE(registry_.SetRecords(RecordsOf({"Dayplate.CalencerOCX", kSomeClass, "/x.so"}), nullptr));
  EXPECT_TRUE(ReadFileBytes(path_).startsWith(foreign));
  EXPECT_EQ(registry_.Value("CLSID\\{00000000-0000-0000-0000-000000000001}\\InprocServer32"),
            "/a=b/libother.so");
  ASSERT_TRUE(registry_.RemoveRecords(KeysOf("Dayplate.CalencerOCX", kSomeClass), nullptr));
  EXPECT_EQ(ReadFileBytes(path_), foreign);
}

// Other programs' lines in any encoding and with any line end: registering and
// unregistering our class leaves every one of them byte for byte.
TEST_F(ControlRegistryTest, KeepsForeignBytesAndLineEndsThroughRegistration) {
  struct Case {
    const char* what;
    QByteArray foreign;
    QByteArray afterUnregistering;  // the same, but for an LF the appended record needed
  };
  const QByteArray latin1Path =
      "CLSID\\{00000000-0000-0000-0000-000000000001}\\InprocServer32=/opt/caf\xE9/libother.so\n";
  const Case cases[] = {
      {"a Latin-1 library path", latin1Path, latin1Path},
      {"bytes that are no text at all", QByteArrayLiteral("Other=\xFF\xFE\x80\x00x\n"),
       QByteArrayLiteral("Other=\xFF\xFE\x80\x00x\n")},
      {"a line ending CR CR LF", "# note\r\r\nOther=1\r\r\n", "# note\r\r\nOther=1\r\r\n"},
      {"a line of a CR alone", "Other=1\n\r\n", "Other=1\n\r\n"},
      {"empty lines", "\n\nOther=1\n\n", "\n\nOther=1\n\n"},
      {"CR LF throughout", "# notes\r\nOther=1\r\n", "# notes\r\nOther=1\r\n"},
      {"a last line without its LF", "Other=1", "Other=1\n"},
      {"lines of CRs alone", "a=1\rb=2\r", "a=1\rb=2\r\n"},
  };
  const ClassRegistration ours{"Dayplate.CalencerOCX", kSomeClass, "/x/libdayplate.so"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(QDir().mkpath(folder_.filePath("sub")));
    WriteFileBytes(path_, c.foreign);
    ASSERT_TRUE(registry_.SetRecords(RecordsOf(ours), nullptr));
    EXPECT_TRUE(ReadFileBytes(path_).startsWith(c.afterUnregistering));
    EXPECT_EQ(FindRegisteredClass(registry_, "Dayplate.CalencerOCX")->libraryPath, ours.libraryPath);
    // Registering again changes nothing.
    const QByteArray registered = ReadFileBytes(path_);
    ASSERT_TRUE(registry_.SetRecords(RecordsOf(ours), nullptr));
    EXPECT_EQ(ReadFileBytes(path_), registered);
    ASSERT_TRUE(registry_.RemoveRecords(KeysOf("Dayplate.CalencerOCX", kSomeClass), nullptr));
    EXPECT_EQ(ReadFileBytes(path_), c.afterUnregistering);
  }
}

TEST_F(ControlRegistryTest, ALibraryPathIsBytesAndARecordKeepsItsLineEnd) {
  const QByteArray latin1Library = "/opt/caf\xE9/libdayplate.so";
  ASSERT_TRUE(QDir().mkpath(folder_.filePath("sub")));
  const QByteArray classKey = "CLSID\\" + GuidToText(kSomeClass).toLatin1();
  WriteFileBytes(path_, "# kept\r\n" + classKey + "\\InprocServer32=/old/libdayplate.so\r\n");
  ASSERT_TRUE(registry_.SetRecords(RecordsOf({"Dayplate.CalencerOCX", kSomeClass, latin1Library}), nullptr));
  const auto found = FindRegisteredClass(registry_, "Dayplate.CalencerOCX");
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(found->libraryPath, latin1Library);
  // The record replaced in place keeps the CR LF of the line it replaces.
  EXPECT_TRUE(ReadFileBytes(path_).startsWith("# kept\r\n" + classKey + "\\InprocServer32=" + latin1Library + "\r\n"));
}

TEST_F(ControlRegistryTest, RefusesRecordsThatWouldBreakTheFileAndReportsWriteFailures) {
  // Each refusal names its cause, and the record by its key, whose backslashes stay single
  // as in every registry; what would break the line is escaped, in the value as in every
  // name of the file system.
  struct Refused {
    RegistryRecord record;
    const char* failure;
  };
  const Refused refused[] = {
      {{"CLSID\\{3F7B9C21-5D84-4E6A-A1C3-8B2E6F40D915}\\InprocServer32", "/opt/a\nb\\c/libdayplate.so"},
       "a record cannot be written: the value of CLSID\\{3F7B9C21-5D84-4E6A-A1C3-8B2E6F40D915}\\InprocServer32 holds "
       "a line break (/opt/a\\nb\\\\c/libdayplate.so)"},
      {{"Key", "two\nlines"}, "a record cannot be written: the value of Key holds a line break (two\\nlines)"},
      {{"Key", "carriage\rreturn"}, "a record cannot be written: the value of Key holds a line break (carriage\\rreturn)"},
      {{"a=b", "x"}, "a record cannot be written: its key a=b holds \"=\", which ends a key"},
      {{"#comment", "x"}, "a record cannot be written: its key #comment starts with \"#\", which starts a comment"},
      {{"two\nlines", "x"}, "a record cannot be written: its key two\\nlines holds a line break"},
      {{"", "x"}, "a record cannot be written: its key is empty"},
  };
  QString failure;
  for (const Refused& r : refused) {
    SCOPED_TRACE(r.failure);
    // A writable record before the refused one: nothing of the change is written.
    EXPECT_FALSE(registry_.SetRecords({{"Fine", "1"}, r.record}, &failure));
    EXPECT_EQ(failure.toStdString(), r.failure);
  }
  EXPECT_FALSE(QFile::exists(path_));

  // A registry whose folder is a file cannot be written; the failure says so.
  WriteFileBytes(folder_.filePath("blocked"), "x");
  const ControlRegistryFile blocked(folder_.filePath("blocked/registry.txt"));
  failure.clear();
  EXPECT_FALSE(blocked.SetRecords({{"Key", "value"}}, &failure));
  EXPECT_FALSE(failure.isEmpty());
  EXPECT_FALSE(blocked.Value("Key").has_value());
}

TEST_F(ControlRegistryTest, AClassWithoutALibraryPathDoesNotResolve) {
  ASSERT_TRUE(registry_.SetRecords({{"Half.Control\\CLSID", GuidToText(kSomeClass).toLatin1()}}, nullptr));
  EXPECT_FALSE(FindRegisteredClass(registry_, "Half.Control").has_value());
  ASSERT_TRUE(registry_.SetRecords({{"Bad.Control\\CLSID", "garbage"}}, nullptr));
  EXPECT_FALSE(FindRegisteredClass(registry_, "Bad.Control").has_value());
}

// A registry file's bytes from a device that fails the way a disk or a file system can:
// it claims a size, hands out some bytes, then ends early or reports an I/O error.
class FailingRegistryDevice : public QIODevice {
 public:
  FailingRegistryDevice(QByteArray bytes, qint64 claimedSize, qint64 failAfter)
      : bytes_(std::move(bytes)), claimedSize_(claimedSize), failAfter_(failAfter) {}
  bool isSequential() const override { return false; }
  qint64 size() const override { return claimedSize_; }

 protected:
  qint64 readData(char* data, qint64 maxSize) override {
    if (served_ >= failAfter_) {
      setErrorString("Input/output error");
      return -1;
    }
    const qint64 count = std::min({maxSize, qint64(bytes_.size()) - served_, failAfter_ - served_});
    std::memcpy(data, bytes_.constData() + served_, static_cast<size_t>(count));
    served_ += count;
    return count;
  }
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  QByteArray bytes_;
  qint64 claimedSize_;
  qint64 failAfter_;
  qint64 served_ = 0;
};

// Another control's two records: what registering ours must never delete.
const QByteArray kOtherControl =
    "Other.Control\\CLSID={00000000-0000-0000-0000-000000000001}\n"
    "CLSID\\{00000000-0000-0000-0000-000000000001}\\InprocServer32=/opt/other/libother.so\n";

// Another control's records and a comment line, `size` bytes in all.
QByteArray RegistryOfSize(qint64 size) { return kOtherControl + QByteArray(size - kOtherControl.size() - 1, '#') + '\n'; }

// A registry that is there but cannot be read whole is never edited as if it were empty:
// registering or unregistering fails with one line saying why, and the file stays byte
// for byte.
TEST_F(ControlRegistryTest, ARegistryThatCannotBeReadWholeIsNeverWritten) {
  constexpr qint64 kNoFailure = std::numeric_limits<qint64>::max();
  struct Case {
    const char* what;
    RegistryOpener opener;
  };
  const auto deviceOf = [](qint64 served, qint64 claimed, qint64 failAfter) {
    return [=](int, const QByteArray&) {
      auto device = std::make_unique<FailingRegistryDevice>(kOtherControl.left(served), claimed, failAfter);
      device->open(QIODevice::ReadOnly);
      return OpenedRegistry{std::move(device), false, QString()};
    };
  };
  const qint64 whole = kOtherControl.size();
  const Case cases[] = {
      {"the open refused (no read permission)",
       [](int, const QByteArray&) { return OpenedRegistry{nullptr, false, "Permission denied"}; }},
      {"a short read", deviceOf(whole / 2, whole, kNoFailure)},
      {"an empty read of a file that has bytes", deviceOf(0, whole, kNoFailure)},
      {"an I/O error after some bytes", deviceOf(whole, whole, 20)},
      {"an I/O error at the first byte", deviceOf(whole, whole, 0)},
      {"a file that grows past the largest registry while read",
       [kNoFailure](int, const QByteArray&) {
         auto device = std::make_unique<FailingRegistryDevice>(kOtherControl + QByteArray(kMaxRegistryBytes, '#'),
                                                               kOtherControl.size(), kNoFailure);
         device->open(QIODevice::ReadOnly);
         return OpenedRegistry{std::move(device), false, QString()};
       }},
  };
  const ClassRegistration ours{"Dayplate.CalencerOCX", kSomeClass, "/x/libdayplate.so"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(QDir().mkpath(folder_.filePath("sub")));
    WriteFileBytes(path_, kOtherControl);
    const ControlRegistryFile unreadable(path_, c.opener);
    QString failure;
    EXPECT_FALSE(unreadable.Content(&failure).has_value());
    EXPECT_FALSE(unreadable.SetRecords(RecordsOf(ours), &failure));
    EXPECT_TRUE(failure.contains(path_)) << failure.toStdString();
    EXPECT_FALSE(failure.contains('\n')) << failure.toStdString();
    EXPECT_EQ(ReadFileBytes(path_), kOtherControl);
    failure.clear();
    EXPECT_FALSE(unreadable.RemoveRecords({"Other.Control\\CLSID"}, &failure));
    EXPECT_FALSE(failure.isEmpty());
    EXPECT_EQ(ReadFileBytes(path_), kOtherControl);
    EXPECT_FALSE(unreadable.Value("Other.Control\\CLSID").has_value());
  }
  // The same file through the file system's own read: it reads whole and is edited.
  ASSERT_TRUE(registry_.SetRecords(RecordsOf(ours), nullptr));
  EXPECT_TRUE(ReadFileBytes(path_).startsWith(kOtherControl));
}

// A registry larger than any real one (a file grown by accident, or sparse) is refused as one
// that cannot be read whole: never rewritten, and not read at all, so even a huge one costs
// nothing. One at the largest size is still read and edited.
TEST_F(ControlRegistryTest, ARegistryOverTheLargestSizeIsRefusedUnread) {
  ASSERT_TRUE(QDir().mkpath(folder_.filePath("sub")));
  const ClassRegistration ours{"Dayplate.CalencerOCX", kSomeClass, "/x/libdayplate.so"};
  const auto registryOf = RegistryOfSize;
  QString failure;

  // Refused by the size the file gives, before any byte is read: this one fails every read,
  // which would give another reason.
  const ControlRegistryFile claimingTooMuch(path_, [](int, const QByteArray&) {
    auto device = std::make_unique<FailingRegistryDevice>(QByteArray(), kMaxRegistryBytes + 1, 0);
    device->open(QIODevice::ReadOnly);
    return OpenedRegistry{std::move(device), false, QString()};
  });
  EXPECT_FALSE(claimingTooMuch.Content(&failure).has_value());
  EXPECT_EQ(failure, "the registry " + path_ + " cannot be read (larger than 1048576 bytes)");

  // Over by one byte, written whole, so every byte can be compared afterwards.
  const QByteArray overByOne = registryOf(kMaxRegistryBytes + 1);
  ASSERT_EQ(overByOne.size(), kMaxRegistryBytes + 1);
  WriteFileBytes(path_, overByOne);
  EXPECT_FALSE(registry_.Content(&failure).has_value());
  EXPECT_EQ(failure, "the registry " + path_ + " cannot be read (larger than 1048576 bytes)");
  EXPECT_FALSE(registry_.SetRecords(RecordsOf(ours), &failure));
  EXPECT_EQ(failure, "the registry " + path_ + " cannot be read (larger than 1048576 bytes); it is left as it is");
  EXPECT_FALSE(registry_.RemoveRecords({"Other.Control\\CLSID"}, &failure));
  EXPECT_FALSE(FindRegisteredClass(registry_, "Other.Control", &failure).has_value());
  EXPECT_EQ(failure, "the registry " + path_ + " cannot be read (larger than 1048576 bytes)");
  EXPECT_EQ(ReadFileBytes(path_), overByOne);

  // A sparse file of a gibibyte: refused by its size, its blocks never read or written.
  ASSERT_EQ(truncate(QFile::encodeName(path_).constData(), qint64(1) << 30), 0);
  struct stat before {};
  ASSERT_EQ(stat(QFile::encodeName(path_).constData(), &before), 0);
  EXPECT_FALSE(registry_.SetRecords(RecordsOf(ours), &failure));
  EXPECT_FALSE(FindRegisteredClass(registry_, "Other.Control").has_value());
  struct stat after {};
  ASSERT_EQ(stat(QFile::encodeName(path_).constData(), &after), 0);
  EXPECT_EQ(after.st_size, qint64(1) << 30);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
  EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);

  // At the largest size exactly it is a registry like any other.
  WriteFileBytes(path_, registryOf(kMaxRegistryBytes));
  ASSERT_EQ(QFileInfo(path_).size(), kMaxRegistryBytes);
  EXPECT_TRUE(FindRegisteredClass(registry_, "Other.Control").has_value());
  ASSERT_TRUE(registry_.RemoveRecords({"Other.Control\\CLSID"}, &failure)) << failure.toStdString();
  EXPECT_FALSE(ReadFileBytes(path_).startsWith("Other.Control"));
}

// A folder where the lock file cannot be made says so and why, rather than blaming another
// program; the registry stays as it was. Run as an ordinary user: root may create anywhere.
TEST_F(ControlRegistryTest, AFolderThatRefusesTheLockFileIsNamedAsTheCause) {
  const std::optional<umbrane::testing::OrdinaryUser> user = umbrane::testing::TakeOrdinaryUser();
  if (!user) GTEST_SKIP() << "no ordinary user to run the registration as";
  const QString sub = folder_.filePath("sub");
  ASSERT_TRUE(QDir().mkpath(sub));
  WriteFileBytes(path_, kOtherControl);
  for (const QString& path : {folder_.path(), sub, path_}) {
    ASSERT_TRUE(umbrane::testing::GiveTo(*user, path.toStdString()));
  }
  ASSERT_EQ(chmod(QFile::encodeName(sub).constData(), 0555), 0);
  const std::optional<umbrane::testing::ChildOutcome> outcome = umbrane::testing::RunAs(*user, [&] {
    QString failure;
    const bool set = registry_.SetRecords(RecordsOf({"Dayplate.CalencerOCX", kSomeClass, "/x.so"}), &failure);
    std::fputs(failure.toLocal8Bit().constData(), stdout);
    return set ? 0 : 1;
  });
  chmod(QFile::encodeName(sub).constData(), 0755);  // so the scratch folder can be removed
  ASSERT_TRUE(outcome.has_value()) << "the registration could not be run as an ordinary user";
  EXPECT_EQ(outcome->exitCode, 1);
  EXPECT_EQ(outcome->output, ("the lock file " + path_ + ".lock cannot be created (Permission denied)").toStdString());
  EXPECT_EQ(ReadFileBytes(path_), kOtherControl);
}

// Whose a file or folder is, as "uid:gid", for a failed check to show.
std::string OwnerOf(const QString& path) {
  struct stat status {};
  if (lstat(QFile::encodeName(path).constData(), &status) != 0) return "nothing";
  return std::to_string(status.st_uid) + ':' + std::to_string(status.st_gid);
}

// A registration root makes for a user (sudo -E keeps the user's configuration folder)
// leaves what it makes there the user's: the registry's folder, a configuration folder made
// for it, the lock file and the new registry each take the owner and group of the folder
// they are made in. The user's own changes then go ahead, as they would had the user
// registered first.
TEST_F(ControlRegistryTest, WhatRootMakesInAUsersConfigurationFolderIsTheUsers) {
  if (geteuid() != 0) GTEST_SKIP() << "only root makes what another user then owns";
  const std::optional<umbrane::testing::OrdinaryUser> user = umbrane::testing::TakeOrdinaryUser();
  if (!user) GTEST_SKIP() << "no ordinary user to register for";
  const std::string users = std::to_string(user->uid) + ':' + std::to_string(user->gid);
  ASSERT_TRUE(umbrane::testing::GiveTo(*user, folder_.path().toStdString()));
  struct Case {
    const char* what;
    const char* home;
    bool configurationFolderThere;
  };
  const Case cases[] = {
      {"into the user's configuration folder", "home1", true},
      {"into a configuration folder made for it", "home2", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString home = folder_.filePath(c.home);
    const QString configuration = home + "/.config";
    ASSERT_TRUE(QDir().mkpath(c.configurationFolderThere ? configuration : home));
    for (const QString& path : {home, configuration}) {
      if (QFileInfo::exists(path)) {
        ASSERT_TRUE(umbrane::testing::GiveTo(*user, path.toStdString()));
      }
    }
    const QString registryPath = configuration + "/inproc-controls/registry.txt";
    const ControlRegistryFile registry(registryPath);
    QString failure;
    ASSERT_TRUE(registry.SetRecords(RecordsOf({"Dayplate.CalencerOCX", kSomeClass, "/x.so"}), &failure))
        << failure.toStdString();
    for (const QString& made : {configuration, configuration + "/inproc-controls", registryPath, registryPath + ".lock"}) {
      EXPECT_EQ(OwnerOf(made), users) << made.toStdString();
    }
    const std::optional<umbrane::testing::ChildOutcome> outcome = umbrane::testing::RunAs(*user, [&registry] {
      QString refused;
      const bool changed = registry.SetRecords({{"Other.Control\\CLSID", "x"}}, &refused) &&
                           registry.RemoveRecords(KeysOf("Dayplate.CalencerOCX", kSomeClass), &refused);
      std::fputs(refused.toUtf8().constData(), stdout);
      return changed ? 0 : 1;
    });
    ASSERT_TRUE(outcome.has_value()) << "the user's change could not be run as the user";
    EXPECT_EQ(outcome->exitCode, 0);
    EXPECT_EQ(outcome->output, "");
    EXPECT_EQ(ReadFileBytes(registryPath).toStdString(),
              (RegistryFileHeader() + "\nOther.Control\\CLSID=x\n").toStdString());
  }
}

// Root registering with a user's configuration folder (sudo -E) meets every symbolic link
// on the registry's way under the rule its last part meets: one of the user's, whether the
// registry's own folder or one above it, is not followed, so the user never chooses a
// folder of root's for root to make the registry and its lock file in. The change and the
// read fail with one line naming the link, and nothing is made in root's folder. Root's own
// link is followed as before.
TEST_F(ControlRegistryTest, RootFollowsNoUsersFolderLinkOnTheRegistrysWay) {
  if (geteuid() != 0) GTEST_SKIP() << "only root reaches a folder only root may write through another's link";
  const std::optional<umbrane::testing::OrdinaryUser> user = umbrane::testing::TakeOrdinaryUser();
  if (!user) GTEST_SKIP() << "no ordinary user to own the links";
  struct Case {
    const char* what;
    const char* linkPath;     // below the scratch folder, in a folder of the user's
    const char* registryPath;  // below the scratch folder
    bool usersLink;
  };
  const Case cases[] = {
      {"the user's link as the registry's folder", "config1/inproc-controls", "config1/inproc-controls/registry.txt",
       true},
      {"the user's link as a folder above it", "home2/.config", "home2/.config/inproc-controls/registry.txt", true},
      {"root's own link", "config3/inproc-controls", "config3/inproc-controls/registry.txt", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString link = folder_.filePath(c.linkPath);
    const QString usersFolder = QFileInfo(link).path();
    const QString rootsFolder = link + "-of-root";
    ASSERT_TRUE(QDir().mkpath(usersFolder));
    ASSERT_TRUE(umbrane::testing::GiveTo(*user, usersFolder.toStdString()));
    ASSERT_TRUE(QDir().mkpath(rootsFolder));
    ASSERT_EQ(chmod(QFile::encodeName(rootsFolder).constData(), 0700), 0);
    ASSERT_EQ(symlink(QFile::encodeName(rootsFolder).constData(), QFile::encodeName(link).constData()), 0);
    if (c.usersLink) {
      ASSERT_EQ(lchown(QFile::encodeName(link).constData(), user->uid, user->gid), 0);
    }
    const ControlRegistryFile registry(folder_.filePath(c.registryPath));
    QString failure;
    const bool registered = registry.SetRecords(RecordsOf({"Dayplate.CalencerOCX", kSomeClass, "/x.so"}), &failure);
    if (!c.usersLink) {
      EXPECT_TRUE(registered) << failure.toStdString();
      EXPECT_EQ(FolderEntries(rootsFolder).join(' ').toStdString(), "registry.txt registry.txt.lock");
      continue;
    }
    const std::string refusal = "the symbolic link " + link.toStdString() + " is another user's and is not followed";
    EXPECT_FALSE(registered);
    EXPECT_EQ(failure.toStdString(), "cannot reach the folder of " + registry.Path().toStdString() + " (" + refusal + ")");
    EXPECT_FALSE(registry.Content(&failure).has_value());
    EXPECT_EQ(failure.toStdString(), "the registry " + registry.Path().toStdString() + " cannot be read (" + refusal + ")");
    EXPECT_EQ(FolderEntries(rootsFolder).join(' ').toStdString(), "") << "something was made in root's folder";
  }
}

// How many times the file at `path` is opened from now on, as the kernel tells them (inotify),
// whoever opens it and through whatever name; nothing when the kernel cannot be asked.
class OpensWatched {
 public:
  explicit OpensWatched(const QString& path) : watch_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    if (watch_ >= 0 && inotify_add_watch(watch_, QFile::encodeName(path).constData(), IN_OPEN) < 0) {
      close(watch_);
      watch_ = -1;
    }
  }
  ~OpensWatched() {
    if (watch_ >= 0) close(watch_);
  }
  OpensWatched(const OpensWatched&) = delete;
  OpensWatched& operator=(const OpensWatched&) = delete;

  bool Watching() const { return watch_ >= 0; }
  // The opens since the last call. An open is told as it happens, so none is still on its way.
  int Opens() {
    int opens = 0;
    alignas(inotify_event) char events[4096];
    for (ssize_t got; (got = read(watch_, events, sizeof events)) > 0;) {
      for (const char* at = events; at < events + got;) {
        const auto* event = reinterpret_cast<const inotify_event*>(at);
        if (event->mask & IN_OPEN) ++opens;
        at += sizeof(inotify_event) + event->len;
      }
    }
    return opens;
  }

 private:
  int watch_;
};

// The registry's own name meets the rule every link on its way meets: as root, a user's link
// there to a file of root's is refused by the read and by the change, each with one line
// naming the link, before anything is opened through it (a device node it named would act on
// the open alone), and root's file stays byte for byte. Root's own link there is followed,
// into another folder, for the read and the change alike, as the opens the same watch counts
// show.
TEST_F(ControlRegistryTest, RootOpensNothingThroughAUsersLinkAtTheRegistrysName) {
  if (geteuid() != 0) GTEST_SKIP() << "only root may read the file only root may read";
  const std::optional<umbrane::testing::OrdinaryUser> user = umbrane::testing::TakeOrdinaryUser();
  if (!user) GTEST_SKIP() << "no ordinary user to own the link";
  const QByteArray rootsBytes = RegistryFileHeader() + "\nOther.Control\\CLSID=x\n";
  for (const bool usersLink : {true, false}) {
    SCOPED_TRACE(usersLink ? "the user's link" : "root's link");
    const QString top = folder_.filePath(usersLink ? "users" : "roots");
    const QString usersFolder = top + "/inproc-controls";
    const QString rootsFolder = top + "/root-only";
    const QString rootsFile = rootsFolder + "/registry-of-root.txt";
    ASSERT_TRUE(QDir().mkpath(usersFolder));
    ASSERT_TRUE(umbrane::testing::GiveTo(*user, usersFolder.toStdString()));
    ASSERT_TRUE(QDir().mkpath(rootsFolder));
    ASSERT_EQ(chmod(QFile::encodeName(rootsFolder).constData(), 0700), 0);
    WriteFileBytes(rootsFile, rootsBytes);
    ASSERT_EQ(chmod(QFile::encodeName(rootsFile).constData(), 0600), 0);
    const QString link = usersFolder + "/registry.txt";
    ASSERT_EQ(symlink("../root-only/registry-of-root.txt", QFile::encodeName(link).constData()), 0);
    if (usersLink) {
      ASSERT_EQ(lchown(QFile::encodeName(link).constData(), user->uid, user->gid), 0);
    }
    OpensWatched opens(rootsFile);
    if (!opens.Watching()) GTEST_SKIP() << "the kernel tells no opens here (no inotify)";

    const ControlRegistryFile registry(link);
    QString readFailure, changeFailure;
    const std::optional<QByteArray> content = registry.Content(&readFailure);
    const int opensByTheRead = opens.Opens();
    const bool changed = registry.SetRecords(RecordsOf({"Dayplate.CalencerOCX", kSomeClass, "/x.so"}), &changeFailure);
    const int opensByTheChange = opens.Opens();
    if (usersLink) {
      const std::string refusal = "the registry " + link.toStdString() + " cannot be read (the symbolic link " +
                                  link.toStdString() + " is another user's and is not followed)";
      EXPECT_FALSE(content.has_value());
      EXPECT_EQ(readFailure.toStdString(), refusal);
      EXPECT_FALSE(changed);
      EXPECT_EQ(changeFailure.toStdString(), refusal + "; it is left as it is");
      EXPECT_EQ(opensByTheRead, 0) << "root's file was opened by the read";
      EXPECT_EQ(opensByTheChange, 0) << "root's file was opened by the change";
      EXPECT_EQ(ReadFileBytes(rootsFile), rootsBytes);
    } else {
      EXPECT_EQ(content.value_or("(not read)"), rootsBytes) << readFailure.toStdString();
      EXPECT_TRUE(changed) << changeFailure.toStdString();
      EXPECT_GE(opensByTheRead, 1);
      EXPECT_GE(opensByTheChange, 1);
      EXPECT_TRUE(FindRegisteredClass(registry, "Dayplate.CalencerOCX").has_value());
    }
    EXPECT_EQ(umbrane::testing::LinkTarget(link.toStdString()), "../root-only/registry-of-root.txt");
  }
}

// A pipe nobody writes to in the registry's place is refused at once, not waited on, and
// stays a pipe.
TEST_F(ControlRegistryTest, APipeInPlaceOfTheRegistryIsRefusedWithoutWaiting) {
  ASSERT_TRUE(QDir().mkpath(folder_.filePath("sub")));
  ASSERT_EQ(mkfifo(QFile::encodeName(path_).constData(), 0600), 0);
  QString failure;
  EXPECT_FALSE(registry_.SetRecords(RecordsOf({"Dayplate.CalencerOCX", kSomeClass, "/x.so"}), &failure));
  EXPECT_TRUE(failure.contains("not a regular file")) << failure.toStdString();
  EXPECT_FALSE(registry_.Value("Other.Control\\CLSID").has_value());
  struct stat status {};
  ASSERT_EQ(lstat(QFile::encodeName(path_).constData(), &status), 0);
  EXPECT_TRUE(S_ISFIFO(status.st_mode));
}

// An edit is written only when the whole file stays within the largest size a read takes.
// Otherwise the file would turn into one that every later read refuses, the unregistering
// that could shrink it again included: the edit writes nothing and says why.
TEST_F(ControlRegistryTest, AnEditNeverGrowsTheRegistryPastTheLargestSize) {
  ASSERT_TRUE(QDir().mkpath(folder_.filePath("sub")));
  const ClassRegistration ours{"Dayplate.CalencerOCX", kSomeClass, "/x/libdayplate.so"};
  const qint64 growth = WithRegistryRecords(kOtherControl, RecordsOf(ours)).size() - kOtherControl.size();
  struct Case {
    const char* what;
    qint64 size;
    bool registered;
  };
  const Case cases[] = {
      {"registered, exactly at the largest size", kMaxRegistryBytes - growth, true},
      {"one byte more than fits", kMaxRegistryBytes - growth + 1, false},
      {"at the largest size already", kMaxRegistryBytes, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QByteArray before = RegistryOfSize(c.size);
    WriteFileBytes(path_, before);
    QString failure;
    EXPECT_EQ(registry_.SetRecords(RecordsOf(ours), &failure), c.registered) << failure.toStdString();
    if (c.registered) {
      EXPECT_EQ(QFileInfo(path_).size(), kMaxRegistryBytes);
      EXPECT_TRUE(FindRegisteredClass(registry_, "Dayplate.CalencerOCX").has_value());
      ASSERT_TRUE(registry_.RemoveRecords(KeysOf("Dayplate.CalencerOCX", kSomeClass), &failure));
    } else {
      EXPECT_EQ(failure, "the registry " + path_ + " would grow past its largest size (1048576 bytes); it is left as it is");
    }
    EXPECT_EQ(ReadFileBytes(path_), before);
    EXPECT_TRUE(FindRegisteredClass(registry_, "Other.Control").has_value());
  }
}

// An address-space limit leaves a sanitizer no room for its shadow memory.
constexpr bool kSanitized = umbrane::testing::kSanitizedBuild;

// Far above what a change takes (the test process with Qt holds some tens of MiB), far below
// a lock file read whole that stands in for gigabytes.
constexpr rlim_t kChangeAddressSpace = rlim_t(256) << 20;

// What stands at the lock file's place in a row of the table below.
struct LockPlace {
  const char* name;
  std::function<void(const std::string& lock)> make;
  const char* why;  // in the failure, after the lock file's name
  bool sparseGigabytes = false;

  friend void PrintTo(const LockPlace& place, std::ostream* out) { *out << place.name; }
};

const LockPlace kLockPlaces[] = {
    {"APipeNobodyWritesTo", [](const std::string& lock) { ASSERT_EQ(mkfifo(lock.c_str(), 0600), 0); },
     "is not a regular file"},
    {"AFolder", [](const std::string& lock) { ASSERT_EQ(mkdir(lock.c_str(), 0700), 0); }, "is not a regular file"},
    {"ALinkToALockFile", [](const std::string& lock) { ASSERT_EQ(symlink("../elsewhere.lock", lock.c_str()), 0); },
     "is not a regular file"},
    {"AFileOneByteOverTheBound",
     [](const std::string& lock) {
       WriteFileBytes(QString::fromStdString(lock), QByteArray(kMaxLockFileBytes + 1, 'x'));
     },
     "is larger than 1024 bytes"},
    {"ASparseFileOf4GiB",
     [](const std::string& lock) {
       WriteFileBytes(QString::fromStdString(lock), "");
       ASSERT_EQ(truncate(lock.c_str(), qint64(4) << 30), 0);
     },
     "is larger than 1024 bytes", true},
};

// A registry with another control's records, and one row's node at a path beside it, made
// before the test and looked at after it. The changes run in a child process held to a
// bounded address space, so a lock that read the sparse file whole would fail the test at
// once instead of taking the machine's memory, and ended by its alarm after the hang guard,
// so a change that waited on a pipe for ever would fail the test instead of hanging it.
class ControlRegistryNodeTest : public ControlRegistryTest, public testing::WithParamInterface<LockPlace> {
 protected:
  void SetUp() override {
    if (GetParam().sparseGigabytes && kSanitized) {
      GTEST_SKIP() << "under a sanitizer the address space cannot be bounded, and a lock that read this file "
                      "whole would take gigabytes";
    }
    ASSERT_TRUE(QDir().mkpath(folder_.filePath("sub")));
    WriteFileBytes(path_, kOtherControl);
    WriteFileBytes(folder_.filePath("elsewhere.lock"), "1\nother\nhost\n");
  }

  void MakeNodeAt(const QString& path) {
    node_ = path.toStdString();
    ASSERT_NO_FATAL_FAILURE(GetParam().make(node_));
    before_ = umbrane::testing::StateOf(node_);
    ASSERT_TRUE(before_.has_value());
    if (S_ISFIFO(before_->mode)) guard_.emplace(node_);
  }

  static std::optional<umbrane::testing::ChildOutcome> RunBounded(const std::function<int()>& changes) {
    const std::function<bool()> bounded = [] {
      umbrane::testing::EndAfterTheHangGuard();
      return kSanitized || umbrane::testing::AddressSpaceLimit(kChangeAddressSpace)();
    };
    return umbrane::testing::RunInChild(bounded, [&changes] {
      // Let out of the child, an exception would carry on there as a second run of the tests.
      try {
        return changes();
      } catch (const std::bad_alloc&) {
        return kOutOfItsMemory;
      }
    });
  }

  // Nobody waited on the node, and it is as it was.
  void ExpectNodeUntouched() {
    if (guard_) {
      EXPECT_FALSE(guard_->Waited());
    }
    guard_.reset();
    EXPECT_EQ(umbrane::testing::StateOf(node_), before_);
  }

  static constexpr int kOutOfItsMemory = 2;
  static constexpr const char* kExitCodes =
      "2: a change ran out of its bounded memory; -1: the child ended by a signal (its alarm, when it waited past "
      "the hang guard)";

 private:
  std::string node_;
  std::optional<umbrane::testing::NodeState> before_;
  std::optional<umbrane::testing::PipeWaitGuard> guard_;
};

// Taking the lock opens an existing lock file, so what stands in its place is looked at
// first, without opening it: anything but a regular file of a lock file's size fails the
// change at once with one line naming it, and is left as it is, as is the registry. The
// same look refuses the change up front (ContentToChange).
TEST_P(ControlRegistryNodeTest, ALockPlaceThatHoldsNoLockFileFailsTheChangeAtOnce) {
  const QString lockPath = path_ + ".lock";
  ASSERT_NO_FATAL_FAILURE(MakeNodeAt(lockPath));
  constexpr int kWentAhead = 1;
  const std::optional<umbrane::testing::ChildOutcome> outcome = RunBounded([this] {
    QString registering, unregistering, reading;
    const bool registered = registry_.SetRecords(RecordsOf({"Dayplate.CalencerOCX", kSomeClass, "/x.so"}), &registering);
    const bool unregistered = registry_.RemoveRecords({"Other.Control\\CLSID"}, &unregistering);
    const bool read = registry_.ContentToChange(&reading).has_value();
    std::fputs((registering + '\n' + unregistering + '\n' + reading + '\n').toUtf8().constData(), stdout);
    return registered || unregistered || read ? kWentAhead : 0;
  });
  ASSERT_TRUE(outcome.has_value()) << "the changes could not be run in a child process";
  const std::string expected =
      ("the lock file " + lockPath + " " + GetParam().why + "; the registry is left as it is\n").toStdString();
  EXPECT_EQ(outcome->exitCode, 0) << kWentAhead << ": a change went ahead; " << kExitCodes;
  EXPECT_EQ(outcome->output, expected + expected + expected);
  ExpectNodeUntouched();
  EXPECT_EQ(ReadFileBytes(path_), kOtherControl);
}

// The lock file an earlier release's change leaves when it is killed: its holder's process
// id (of a program that has ended), program and host name, padded to the largest lock file.
void LeaveEarlierReleasesLockOfAnEndedProgram(const QString& lockPath) {
  const pid_t ended = fork();
  if (ended == 0) _exit(0);
  ASSERT_GT(ended, 0);
  ASSERT_EQ(waitpid(ended, nullptr, 0), ended);
  const QByteArray heldBy = QByteArray::number(ended) + "\n";
  const QByteArray host = "\n" + QSysInfo::machineHostName().toUtf8() + "\n";
  WriteFileBytes(lockPath, heldBy + QByteArray(kMaxLockFileBytes - heldBy.size() - host.size(), 'p') + host);
}

// The lock uses its lock file and no other name: what stands beside it, where a lock that
// judged stale locks by their file would move one aside ("<lock>.rmlock"), is never opened,
// waited on or touched, also when a killed change of an earlier release left its lock
// behind. The change takes that lock at once and goes ahead.
TEST_P(ControlRegistryNodeTest, ANodeBesideTheLockIsNeverTouched) {
  ASSERT_NO_FATAL_FAILURE(LeaveEarlierReleasesLockOfAnEndedProgram(path_ + ".lock"));
  ASSERT_NO_FATAL_FAILURE(MakeNodeAt(path_ + ".lock.rmlock"));
  const std::optional<umbrane::testing::ChildOutcome> outcome = RunBounded([this] {
    QString failure;
    const bool registered = registry_.SetRecords(RecordsOf({"Dayplate.CalencerOCX", kSomeClass, "/x.so"}), &failure);
    std::fputs(failure.toUtf8().constData(), stdout);
    return registered ? 0 : 1;
  });
  ASSERT_TRUE(outcome.has_value()) << "the change could not be run in a child process";
  EXPECT_EQ(outcome->exitCode, 0) << "1: the change failed; " << kExitCodes;
  EXPECT_EQ(outcome->output, "");
  ExpectNodeUntouched();
  EXPECT_TRUE(FindRegisteredClass(registry_, "Dayplate.CalencerOCX").has_value());
  EXPECT_TRUE(FindRegisteredClass(registry_, "Other.Control").has_value());
  EXPECT_EQ(FolderEntries(folder_.filePath("sub")).join(' ').toStdString(),
            "registry.txt registry.txt.lock registry.txt.lock.rmlock");
}

INSTANTIATE_TEST_SUITE_P(LockPlaces, ControlRegistryNodeTest, testing::ValuesIn(kLockPlaces),
                         [](const testing::TestParamInfo<LockPlace>& row) { return std::string(row.param.name); });

// A lock left by a program that ended while it held it is taken at once, whatever its
// file holds (nothing, or an earlier release's holder of the largest size).
TEST_F(ControlRegistryTest, ALockLeftByAnEndedProgramIsTakenAtOnce) {
  ASSERT_TRUE(QDir().mkpath(folder_.filePath("sub")));
  const QString lockPath = path_ + ".lock";
  const auto endedChange = [this] { ASSERT_TRUE(LeaveLockOfAnEndedProgram(path_)); };
  const auto earlierRelease = [&lockPath] {
    ASSERT_NO_FATAL_FAILURE(LeaveEarlierReleasesLockOfAnEndedProgram(lockPath));
    ASSERT_EQ(QFileInfo(lockPath).size(), kMaxLockFileBytes);
  };
  struct Case {
    const char* what;
    std::function<void()> leave;
  };
  const Case cases[] = {
      {"a change that ended holding it", endedChange},
      {"an earlier release's lock file of the largest size", earlierRelease},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFileBytes(path_, kOtherControl);
    ASSERT_NO_FATAL_FAILURE(c.leave());
    ASSERT_TRUE(QFileInfo::exists(lockPath));
    QString failure;
    EXPECT_TRUE(registry_.SetRecords(RecordsOf({"Dayplate.CalencerOCX", kSomeClass, "/x.so"}), &failure))
        << failure.toStdString();
    EXPECT_TRUE(FindRegisteredClass(registry_, "Other.Control").has_value());
    EXPECT_EQ(FolderEntries(folder_.filePath("sub")).join(' ').toStdString(), "registry.txt registry.txt.lock");
  }
}

// "Locked by another program" is kept for a lock that a live program really holds: the
// change waits for the lock's patience, then gives up and leaves the registry alone.
TEST_F(ControlRegistryTest, ALockALiveProgramHoldsIsNamedAsSuch) {
  ASSERT_TRUE(QDir().mkpath(folder_.filePath("sub")));
  WriteFileBytes(path_, kOtherControl);
  const LockHeldByAnotherProcess held(path_);
  ASSERT_TRUE(held.Holding());
  QString failure;
  EXPECT_FALSE(registry_.SetRecords(RecordsOf({"Dayplate.CalencerOCX", kSomeClass, "/x.so"}), &failure));
  EXPECT_EQ(failure, path_ + " is locked by another program");
  EXPECT_EQ(ReadFileBytes(path_), kOtherControl);
}

// What a write may take in the tests of a write that fails: the file-size limit of the child
// process a change runs in.
constexpr rlim_t kFileSizeLimit = 1024;

// A registry of 58 records in 1,151 bytes: over the file-size limit, so that rewriting it
// fails, whether a change adds records or takes one away.
QByteArray RegistryOverTheFileSizeLimit() {
  QByteArray registry = kOtherControl;
  for (int control = 0; control < 56; ++control) {
    registry += QString::asprintf("Control.%02d=/%02d.so\n", control, control).toLatin1();
  }
  return registry;
}

// Runs the change in a child process that may write no file past kFileSizeLimit, which prints
// the change's failure as it is; exit code 0 when the change failed.
std::optional<umbrane::testing::ChildOutcome> ChangeUnderTheFileSizeLimit(
    const std::function<bool(QString* failure)>& change) {
  return umbrane::testing::RunInChild(umbrane::testing::FileSizeLimit(kFileSizeLimit), [&change] {
    QString failure;
    const bool changed = change(&failure);
    std::fputs(failure.toUtf8().constData(), stdout);
    return changed ? 1 : 0;
  });
}

// A write of the registry that fails, as on a full disk, fails the change: registering and
// unregistering both say so in one line and leave the registry byte for byte, with no
// temporary file of the write left beside it (only the lock file, which stays).
TEST_F(ControlRegistryTest, AWriteThatFailsLeavesTheRegistryByteForByte) {
  ASSERT_TRUE(QDir().mkpath(folder_.filePath("sub")));
  const QByteArray before = RegistryOverTheFileSizeLimit();
  const QList<QByteArray> unregistered = {"Other.Control\\CLSID"};
  ASSERT_GT(WithoutRegistryRecords(before, unregistered)->size(), qsizetype(kFileSizeLimit));
  WriteFileBytes(path_, before);
  const std::string expected =
      (messagetext::NameInMessage(path_) + " cannot be written (File too large); it is left as it is").toStdString();
  struct Case {
    const char* what;
    std::function<bool(QString*)> change;
  };
  const Case cases[] = {
      {"registering",
       [this](QString* failure) {
         return registry_.SetRecords(RecordsOf({"Dayplate.CalencerOCX", kSomeClass, "/x.so"}), failure);
       }},
      {"unregistering", [&](QString* failure) { return registry_.RemoveRecords(unregistered, failure); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<umbrane::testing::ChildOutcome> outcome = ChangeUnderTheFileSizeLimit(c.change);
    ASSERT_TRUE(outcome.has_value()) << "the change could not be run under a file-size limit";
    EXPECT_EQ(outcome->exitCode, 0) << "1: the change went ahead; -1: the child ended by a signal";
    EXPECT_EQ(outcome->output, expected);
    EXPECT_EQ(ReadFileBytes(path_), before);
    EXPECT_EQ(FolderEntries(folder_.filePath("sub")).join(' ').toStdString(), "registry.txt registry.txt.lock");
  }
}

// Fills the folder's file system to the last `room` bytes with a file of its own.
bool FillAllBut(const QString& folder, off_t room) {
  const QByteArray filler = QFile::encodeName(folder + "/filler");
  const int file = open(filler.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (file < 0) return false;
  const QByteArray page(4096, 'f');
  off_t written = 0;
  for (ssize_t got; (got = write(file, page.constData(), static_cast<size_t>(page.size()))) > 0;) written += got;
  const bool full = errno == ENOSPC && written >= room && ftruncate(file, written - room) == 0;
  return close(file) == 0 && full;
}

// Takes every file entry the folder's file system has left, with empty files in a folder of
// their own.
bool FillAllEntries(const QString& folder) {
  const QByteArray fillers = QFile::encodeName(folder + "/fillers");
  if (mkdir(fillers.constData(), 0700) != 0) return false;
  for (int made = 0;; ++made) {
    const QByteArray name = fillers + '/' + QByteArray::number(made);
    const int file = open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (file < 0) return errno == ENOSPC && made > 0;
    close(file);
  }
}

// A change on a disk that takes no more bytes, no more files, or nothing at all: the lock
// file or the new registry cannot be made. The change says so with the system's reason,
// and the registry stays byte for byte with nothing of the change beside it but the lock
// file, which stays. A lock left by a program that ended is taken at once on such a disk
// too, and the change fails only where the disk stops it. The disk is a small file system
// mounted for a child process alone; where none can be mounted (not root) the test skips.
TEST_F(ControlRegistryTest, AChangeOnAFullDiskSaysSoAndLeavesTheRegistry) {
  const QString disk = folder_.filePath("disk");
  ASSERT_TRUE(QDir().mkpath(disk));
  const QString path = disk + "/registry.txt";
  const QByteArray before = RegistryOverTheFileSizeLimit();
  const auto noRoom = [&disk] { return FillAllBut(disk, 0); };
  const auto noEntry = [&disk] { return FillAllEntries(disk); };
  const auto readOnly = [&disk] {
    return mount(nullptr, QFile::encodeName(disk).constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
  };
  const QString writeFails = path + " cannot be written (No space left on device); it is left as it is";
  const QString noLockFile = "the lock file " + path + ".lock cannot be created";
  struct Case {
    const char* what;
    std::size_t files;  // the file system's file entries, 0 for as many as its size allows
    bool endedHolder;   // a program that ended while it held the lock left its lock file
    std::function<bool()> fill;
    QString failure;
    const char* entries;  // what the disk holds after the change
  };
  const Case cases[] = {
      {"no room at all", 0, false, noRoom, writeFails, "filler registry.txt registry.txt.lock"},
      {"no room at all, a lock left", 0, true, noRoom, writeFails, "filler registry.txt registry.txt.lock"},
      {"no file entry left", 64, false, noEntry, noLockFile + " (No space left on device)", "fillers registry.txt"},
      {"no file entry left, a lock left", 64, true, noEntry,
       "no file can be made in " + disk + " (No space left on device); it is left as it is",
       "fillers registry.txt registry.txt.lock"},
      {"a read-only file system", 0, false, readOnly, noLockFile + " (Read-only file system)", "registry.txt"},
      {"a read-only file system, a lock left", 0, true, readOnly,
       "the lock file " + path + ".lock cannot be opened (Read-only file system)", "registry.txt registry.txt.lock"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<umbrane::testing::ChildOutcome> outcome = umbrane::testing::RunInChild(
        umbrane::testing::SmallFileSystemAt(disk.toStdString(), 64 * 1024, c.files), [&] {
          WriteFileBytes(path, before);
          if (c.endedHolder && !LeaveLockOfAnEndedProgram(path)) return 4;
          if (!c.fill()) return 2;
          QString failure;
          const ControlRegistryFile registry(path);
          const bool changed = registry.SetRecords(RecordsOf({"Dayplate.CalencerOCX", kSomeClass, "/x.so"}), &failure);
          std::fputs((failure + '\n' + FolderEntries(disk).join(' ') + '\n').toUtf8().constData(), stdout);
          return changed ? 1 : ReadFileBytes(path) == before ? 0 : 3;
        });
    if (!outcome) GTEST_SKIP() << "no file system of the test's own can be mounted here: that needs root";
    EXPECT_EQ(outcome->exitCode, 0) << "1: the change went ahead; 2: the disk could not be filled; 3: the registry "
                                       "changed; 4: no lock could be left behind";
    EXPECT_EQ(outcome->output, (c.failure + '\n' + c.entries + '\n').toStdString());
  }
  EXPECT_TRUE(QDir(disk).isEmpty()) << "the small file system was seen outside its child";
}

// A folder whose name holds a line end, a character that is no ASCII, a bidirectional
// override, a terminal's escape sequence and the markers a message's other values are
// filled in at ("%1", "%2"), and how every message spells it: a message that filled in the
// name before its other values would put them in the name. A registry's
// path is text, so a byte that is no UTF-8 cannot reach the registry at all.
const char kUnusualFolder[] = "a\nb\xC3\xA9\xE2\x80\xAE\x1B[31m p%1q%2r";
const char kUnusualFolderInMessages[] = "a\\nb\xC3\xA9\\xE2\\x80\\xAE\\x1B[31m p%1q%2r";

// One place where the registry names a file in a failure, the way to get there in a folder
// of that name, and the whole failure expected, "%1" standing for the folder as messages
// spell it.
struct MessageSite {
  const char* name;
  std::function<void(const QString& folder, QString* failure)> provoke;
  const char* expected;

  friend void PrintTo(const MessageSite& site, std::ostream* out) { *out << site.name; }
};

const ClassRegistration kOurs{"Dayplate.CalencerOCX", kSomeClass, "/x/libdayplate.so"};

ControlRegistryFile RegistryIn(const QString& folder) { return ControlRegistryFile(folder + "/registry.txt"); }

void MakePipe(const QString& path) { ASSERT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0); }

const MessageSite kMessageSites[] = {
    {"ReadingARegistryThatIsAPipe",
     [](const QString& folder, QString* failure) {
       ASSERT_NO_FATAL_FAILURE(MakePipe(folder + "/registry.txt"));
       EXPECT_FALSE(RegistryIn(folder).Content(failure).has_value());
     },
     "the registry %1/registry.txt cannot be read (not a regular file)"},
    {"ChangingARegistryThatIsAPipe",
     [](const QString& folder, QString* failure) {
       ASSERT_NO_FATAL_FAILURE(MakePipe(folder + "/registry.txt"));
       EXPECT_FALSE(RegistryIn(folder).SetRecords(RecordsOf(kOurs), failure));
     },
     "the registry %1/registry.txt cannot be read (not a regular file); it is left as it is"},
    {"ALockPlaceThatIsAFolder",
     [](const QString& folder, QString* failure) {
       ASSERT_TRUE(QDir().mkdir(folder + "/registry.txt.lock"));
       EXPECT_FALSE(RegistryIn(folder).SetRecords(RecordsOf(kOurs), failure));
     },
     "the lock file %1/registry.txt.lock is not a regular file; the registry is left as it is"},
    {"ALockFileOverItsBound",
     [](const QString& folder, QString* failure) {
       WriteFileBytes(folder + "/registry.txt.lock", QByteArray(kMaxLockFileBytes + 1, 'x'));
       EXPECT_FALSE(RegistryIn(folder).SetRecords(RecordsOf(kOurs), failure));
     },
     "the lock file %1/registry.txt.lock is larger than 1024 bytes; the registry is left as it is"},
    {"AnEditPastTheLargestSize",
     [](const QString& folder, QString* failure) {
       WriteFileBytes(folder + "/registry.txt", RegistryOfSize(kMaxRegistryBytes));
       EXPECT_FALSE(RegistryIn(folder).SetRecords(RecordsOf(kOurs), failure));
     },
     "the registry %1/registry.txt would grow past its largest size (1048576 bytes); it is left as it is"},
    {"ALockALiveProgramHolds",
     [](const QString& folder, QString* failure) {
       const LockHeldByAnotherProcess held(folder + "/registry.txt");
       ASSERT_TRUE(held.Holding());
       EXPECT_FALSE(RegistryIn(folder).SetRecords(RecordsOf(kOurs), failure));
     },
     "%1/registry.txt is locked by another program"},
    {"AFolderThatRefusesTheLockFile",
     [](const QString& folder, QString* failure) {
       const std::optional<umbrane::testing::OrdinaryUser> user = umbrane::testing::TakeOrdinaryUser();
       if (!user) GTEST_SKIP() << "no ordinary user to run the registration as: root may create a file anywhere";
       for (const QString& path : {QFileInfo(folder).path(), folder}) {
         ASSERT_TRUE(umbrane::testing::GiveTo(*user, path.toStdString()));
       }
       ASSERT_EQ(chmod(QFile::encodeName(folder).constData(), 0555), 0);
       const std::optional<umbrane::testing::ChildOutcome> outcome = umbrane::testing::RunAs(*user, [&] {
         QString refused;
         const bool registered = RegistryIn(folder).SetRecords(RecordsOf(kOurs), &refused);
         std::fputs(refused.toUtf8().constData(), stdout);
         return registered ? 1 : 0;
       });
       chmod(QFile::encodeName(folder).constData(), 0755);  // so the scratch folder can be removed
       ASSERT_TRUE(outcome.has_value()) << "the registration could not be run as an ordinary user";
       EXPECT_EQ(outcome->exitCode, 0);
       *failure = QString::fromUtf8(outcome->output);
     },
     "the lock file %1/registry.txt.lock cannot be created (Permission denied)"},
    {"AFolderThatCannotBeMade",
     [](const QString& folder, QString* failure) {
       WriteFileBytes(folder + "/blocked", "a file where the registry's folder would be");
       EXPECT_FALSE(ControlRegistryFile(folder + "/blocked/registry.txt").SetRecords(RecordsOf(kOurs), failure));
     },
     "cannot create the folder of %1/blocked/registry.txt (Not a directory)"},
    {"AClassThatIsNotRegistered",
     [](const QString& folder, QString* failure) {
       EXPECT_FALSE(FindRegisteredClass(RegistryIn(folder), kOurs.progId, failure).has_value());
     },
     "Dayplate.CalencerOCX is not registered in %1/registry.txt"},
    {"AWriteThatFails",
     [](const QString& folder, QString* failure) {
       WriteFileBytes(folder + "/registry.txt", RegistryOverTheFileSizeLimit());
       const std::optional<umbrane::testing::ChildOutcome> outcome = ChangeUnderTheFileSizeLimit(
           [&folder](QString* refused) { return RegistryIn(folder).SetRecords(RecordsOf(kOurs), refused); });
       ASSERT_TRUE(outcome.has_value()) << "the change could not be run under a file-size limit";
       EXPECT_EQ(outcome->exitCode, 0);
       *failure = QString::fromUtf8(outcome->output);
     },
     "%1/registry.txt cannot be written (File too large); it is left as it is"},
};

class ControlRegistryMessageTest : public ControlRegistryTest, public testing::WithParamInterface<MessageSite> {};

// Every failure names its file in one line, escaped as every message of the program escapes
// a name, so that no name can break a log line, reorder it on screen or send a terminal
// commands.
TEST_P(ControlRegistryMessageTest, AFailureNamesItsFileEscapedOnOneLine) {
  const QString folder = folder_.filePath(QString::fromUtf8(kUnusualFolder));
  ASSERT_TRUE(QDir().mkpath(folder));
  QString failure;
  GetParam().provoke(folder, &failure);
  if (IsSkipped() || HasFatalFailure()) return;
  const QString folderInMessages =
      messagetext::NameInMessage(folder_.path()) + '/' + QString::fromUtf8(kUnusualFolderInMessages);
  EXPECT_EQ(failure.toStdString(), QString::fromUtf8(GetParam().expected).arg(folderInMessages).toStdString());
}

INSTANTIATE_TEST_SUITE_P(MessageSites, ControlRegistryMessageTest, testing::ValuesIn(kMessageSites),
                         [](const testing::TestParamInfo<MessageSite>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace dayplate
