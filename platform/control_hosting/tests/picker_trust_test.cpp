// Root hosting the date picker with a user's configuration (sudo keeps HOME and
// XDG_CONFIG_HOME) loads nothing that user may change: neither a registry of theirs nor a
// library it names. The user's own registry and library are still loaded for the user.
#include "datepicker/interface/calencer_ocx_interface.h"
#include "datepicker/registry/control_registry.h"
#include "platform/control_hosting/calencer_ocx_host.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QWidget>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "core/testing/ordinary_user.h"
#include "core/testing/scratch_folder.h"
#include "safefile/testing/scratch_files.h"

namespace umbrane {
namespace {

// A registry naming `library` as the picker's.
QByteArray RegistryNaming(const std::string& library) {
  const InprocGuid classId = CALENCER_OCX_CLSID_INIT;
  return dayplate::WithRegistryRecords(
      QByteArray(), dayplate::RecordsOf({CALENCER_OCX_PROGID, classId, QByteArray::fromStdString(library)}));
}

class PickerTrustTest : public testing::ScratchFolderTest {
 protected:
  void SetUp() override {
    ScratchFolderTest::SetUp();
    ASSERT_EQ(chmod(folder_.c_str(), 0755), 0);
  }

  // A folder `name` beneath the scratch folder holding a registry naming `library` and a copy
  // of the library, both as `owner` (0755 and 0644); the registry's path.
  std::string Configuration(const std::string& name, const testing::OrdinaryUser& owner, const std::string& library) {
    const std::string folder = folder_ + "/" + name;
    std::filesystem::create_directories(folder + "/lib");
    std::filesystem::copy_file(DAYPLATE_LIBRARY_PATH, folder + "/lib/libdayplate.so");
    const std::string registry = folder + "/registry.txt";
    testing::WriteFileBytes(QString::fromStdString(registry), RegistryNaming(library));
    for (const std::string& path : {folder, folder + "/lib", folder + "/lib/libdayplate.so", registry}) {
      chmod(path.c_str(), std::filesystem::is_directory(path) ? 0755 : 0644);
      EXPECT_TRUE(testing::GiveTo(owner, path)) << path;
    }
    return registry;
  }

  QWidget container_;
};

// Root's host with a registry of the user's, or with its own registry naming a library of the
// user's: no picker, the reason naming the file and what another user may change, and the
// user's library never mapped (its constructors never ran as root). A root-owned sticky
// folder on the way, as /tmp is, is no reason.
TEST_F(PickerTrustTest, RootLoadsNoPickerAnotherUserMayChange) {
  if (geteuid() != 0) GTEST_SKIP() << "only root may make a file of another user's";
  const std::optional<testing::OrdinaryUser> user = testing::TakeOrdinaryUser();
  if (!user) GTEST_SKIP() << "there is no user nobody to give the files to";
  const testing::OrdinaryUser root{0, 0};
  const std::string usersLibrary = folder_ + "/user/lib/libdayplate.so";
  const std::string usersRegistry = Configuration("user", *user, DAYPLATE_LIBRARY_PATH);
  const std::string rootsRegistry = Configuration("root", root, usersLibrary);
  ASSERT_EQ(mkdir((folder_ + "/sticky").c_str(), 0700), 0);
  ASSERT_EQ(chmod((folder_ + "/sticky").c_str(), 01777), 0);
  const std::string stickyRegistry =
      Configuration("sticky/root", root, folder_ + "/sticky/root/lib/libdayplate.so");
  const std::string uid = std::to_string(user->uid);

  QString failure;
  EXPECT_EQ(CalencerOCXHost::Create(&container_, &failure, QString::fromStdString(usersRegistry)), nullptr);
  EXPECT_EQ(failure.toStdString(), "another user may change the registry " + usersRegistry + ": the folder " +
                                       folder_ + "/user is another user's (uid " + uid + ")");
  failure.clear();
  EXPECT_EQ(CalencerOCXHost::Create(&container_, &failure, QString::fromStdString(rootsRegistry)), nullptr);
  EXPECT_EQ(failure.toStdString(), std::string(CALENCER_OCX_PROGID) + " cannot be loaded: another user may change the library " +
                                       usersLibrary + ": the folder " + folder_ + "/user is another user's (uid " + uid + ")");
  EXPECT_EQ(dlopen(usersLibrary.c_str(), RTLD_NOW | RTLD_NOLOAD), nullptr) << "the user's library was loaded";
  EXPECT_TRUE(container_.children().isEmpty());

  failure.clear();
  EXPECT_NE(CalencerOCXHost::Create(&container_, &failure, QString::fromStdString(stickyRegistry)), nullptr)
      << failure.toStdString();
}

// The same rule serves an ordinary user: the user's own registry and library are loaded. Run
// as nobody when the test runs as root.
TEST_F(PickerTrustTest, TheUsersOwnPickerIsLoadedForTheUser) {
  const std::optional<testing::OrdinaryUser> user = testing::TakeOrdinaryUser();
  if (!user) GTEST_SKIP() << "there is no user nobody to run the host as";
  const std::string registry = Configuration("user", *user, folder_ + "/user/lib/libdayplate.so");
  const auto host = testing::RunAs(*user, [&] {
    QString failure;
    const bool created = CalencerOCXHost::Create(&container_, &failure, QString::fromStdString(registry)) != nullptr;
    std::fputs(failure.toUtf8().constData(), stdout);
    return created ? 0 : 1;
  });
  ASSERT_TRUE(host.has_value()) << "the host could not be run as the user";
  EXPECT_EQ(host->exitCode, 0) << host->output;
}

}  // namespace
}  // namespace umbrane
