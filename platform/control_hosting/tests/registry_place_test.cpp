// register-control and the host that finds the picker agree on where the registry is, by
// the user's settings, whatever folder each was started in: or there is none, and neither
// writes nor reads one.
#include "datepicker/tests/temporary_user_config.h"
#include "datepicker/tests/user_without_account.h"
#include "platform/control_hosting/calencer_ocx_host.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QWidget>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "core/testing/child_process.h"
#include "core/testing/ordinary_user.h"
#include "core/testing/preload.h"

#include "platform/control_hosting/tests/register_control_run.h"
#include "safefile/testing/scratch_files.h"
#include "safefile/tests/root_without_other_identities.h"

namespace umbrane {
namespace {

class RegistryPlaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(scratch_.isValid());
    ASSERT_TRUE(QDir().mkpath(home_));
    ASSERT_TRUE(QDir().mkpath(work_));
  }

  // register-control, run in a folder of its own (not the test's).
  std::optional<testing::RegisterControlRun> RunInWorkFolder(const QByteArrayList& arguments) {
    const QByteArray work = QFile::encodeName(work_);
    return testing::RunRegisterControlInChild(arguments, {}, [work] { return chdir(work.constData()) == 0; });
  }

  QTemporaryDir scratch_;
  QString home_ = scratch_.filePath("home");
  QString work_ = scratch_.filePath("work");
  QWidget container_;
};

// A relative XDG_CONFIG_HOME is invalid and ignored: the tool registers in $HOME/.config,
// not below the folder it was started in, and the host, started elsewhere, finds the
// picker there.
TEST_F(RegistryPlaceTest, ARelativeConfigurationFolderIsIgnoredByTheToolAndTheHostAlike) {
  const dayplate::ChangedEnvironment environment(
      {{"HOME", QFile::encodeName(home_)}, {"XDG_CONFIG_HOME", QByteArray("relcfg")}});
  const auto run = RunInWorkFolder({DAYPLATE_LIBRARY_PATH});
  ASSERT_TRUE(run.has_value());
  EXPECT_EQ(run->exitCode, 0);
  EXPECT_EQ(run->errors.toStdString(), "");
  EXPECT_TRUE(QFileInfo::exists(home_ + "/.config/inproc-controls/registry.txt"));
  EXPECT_EQ(testing::FolderEntries(work_).join(' ').toStdString(), "");

  QString failure;
  EXPECT_NE(CalencerOCXHost::Create(&container_, &failure), nullptr) << failure.toStdString();
}

// An XDG_CONFIG_HOME whose name is not UTF-8 cannot be spelt as a registry's path: the tool
// refuses to register or unregister with one line and writes nothing anywhere (neither in
// the folder named, nor in one its decoded name would give, nor in $HOME/.config), and the
// host starts without the picker, saying why.
TEST_F(RegistryPlaceTest, AConfigurationFolderThatIsNotTextIsRefusedAndNothingIsWritten) {
  const QByteArray chosen = QFile::encodeName(scratch_.path()) + "/caf\xE9\x1B";
  const QByteArray spelled = QFile::encodeName(scratch_.path()) + "/caf\\xE9\\x1B";
  const dayplate::ChangedEnvironment environment({{"HOME", QFile::encodeName(home_)}, {"XDG_CONFIG_HOME", chosen}});
  const QByteArray refusal = "the configuration folder " + spelled +
                             " (from XDG_CONFIG_HOME) is not UTF-8 text, so no registry is kept in it";
  for (const QByteArrayList& arguments : {QByteArrayList{DAYPLATE_LIBRARY_PATH}, {"-u", DAYPLATE_LIBRARY_PATH}}) {
    SCOPED_TRACE(arguments.join(' ').toStdString());
    const auto run = RunInWorkFolder(arguments);
    ASSERT_TRUE(run.has_value());
    EXPECT_EQ(run->exitCode, 1);
    EXPECT_EQ(run->errors.toStdString(), ("register-control: " + refusal + "; nothing was changed\n").toStdString());
    EXPECT_EQ(testing::FolderEntries(scratch_.path()).join(' ').toStdString(), "home work");
    EXPECT_EQ(testing::FolderEntries(home_).join(' ').toStdString(), "");
    EXPECT_EQ(testing::FolderEntries(work_).join(' ').toStdString(), "");
  }

  QString failure;
  EXPECT_EQ(CalencerOCXHost::Create(&container_, &failure), nullptr);
  EXPECT_EQ(failure.toUtf8().toStdString(), refusal.toStdString());
}

// Without a configuration folder, an absolute HOME or an account with a home, the registry
// is nowhere: the tool refuses to register or unregister with one line and writes nothing
// (neither in the root folder nor below the one it was started in), and the host starts
// without the picker, saying why. Run as a user id without an account.
TEST_F(RegistryPlaceTest, WithoutAnyHomeTheToolAndTheHostHaveNoRegistry) {
  const std::optional<testing::OrdinaryUser> user = dayplate::UserWithoutAccount();
  if (!user) GTEST_SKIP() << dayplate::kUserWithoutAccountNeedsRoot;
  ASSERT_TRUE(testing::GiveTo(*user, scratch_.path().toStdString()));
  ASSERT_TRUE(testing::GiveTo(*user, work_.toStdString()));
  const QByteArray work = QFile::encodeName(work_);
  const auto asTheUserInTheWorkFolder = [&user, work] {
    return setgroups(0, nullptr) == 0 && setgid(user->gid) == 0 && setuid(user->uid) == 0 && chdir(work.constData()) == 0;
  };
  for (const std::optional<QByteArray>& home : {std::optional<QByteArray>(), std::optional<QByteArray>(""),
                                                 std::optional<QByteArray>("h")}) {
    for (const QByteArrayList& arguments : {QByteArrayList{DAYPLATE_LIBRARY_PATH}, {"-u", DAYPLATE_LIBRARY_PATH}}) {
      SCOPED_TRACE((home ? "HOME \"" + home->toStdString() + "\" " : std::string("HOME unset ")) +
                   arguments.join(' ').toStdString());
      const auto run = testing::RunRegisterControlInChild(arguments, {{"HOME", home}, {"XDG_CONFIG_HOME", std::nullopt}},
                                                          asTheUserInTheWorkFolder);
      ASSERT_TRUE(run.has_value());
      EXPECT_EQ(run->exitCode, 1);
      EXPECT_EQ(run->errors.toStdString(),
                std::string("register-control: ") + dayplate::kNoConfigurationFolder + "; nothing was changed\n");
      EXPECT_EQ(testing::FolderEntries(work_).join(' ').toStdString(), "");
    }
  }

  const dayplate::ChangedEnvironment environment({{"HOME", std::nullopt}, {"XDG_CONFIG_HOME", std::nullopt}});
  const std::optional<testing::ChildOutcome> host = testing::RunAs(*user, [this] {
    QString failure;
    const bool created = CalencerOCXHost::Create(&container_, &failure) != nullptr;
    std::fputs(failure.toUtf8().constData(), stdout);
    return created ? 1 : 0;
  });
  ASSERT_TRUE(host.has_value()) << "the host could not be run as a user id without an account";
  EXPECT_EQ(host->exitCode, 0) << "the picker was created";
  EXPECT_EQ(host->output, dayplate::kNoConfigurationFolder);
}

// A child's setting up that makes it the ordinary user the test runs the tool as: "nobody"
// when the test runs as root, else the user the test runs as, who stays so.
std::function<bool()> AsUser(const testing::OrdinaryUser& user) {
  return [user] {
    return geteuid() != 0 || (setgroups(0, nullptr) == 0 && setgid(user.gid) == 0 && setuid(user.uid) == 0);
  };
}

std::string OwnerOf(const QString& path) {
  struct stat status {};
  if (lstat(QFile::encodeName(path).constData(), &status) != 0) return "nothing";
  return std::to_string(status.st_uid) + ':' + std::to_string(status.st_gid);
}

// A configuration folder whose registry's folder cannot be made says why, in the system's
// words, and spells the path with one slash where the home's name ends in one.
TEST_F(RegistryPlaceTest, AFolderThatCannotBeMadeIsNamedWithTheSystemsReason) {
  const std::optional<testing::OrdinaryUser> user = testing::TakeOrdinaryUser();
  if (!user) GTEST_SKIP() << "no ordinary user to run the tool as: root may create a folder anywhere";
  const QByteArray scratch = QFile::encodeName(scratch_.path());
  const QByteArray home = QFile::encodeName(home_);
  ASSERT_EQ(chmod(scratch.constData(), 0755), 0);
  ASSERT_TRUE(testing::GiveTo(*user, home_.toStdString()));
  ASSERT_EQ(chmod(home.constData(), 0555), 0);
  const auto run = testing::RunRegisterControlInChild({DAYPLATE_LIBRARY_PATH},
                                                      {{"HOME", home + '/'}, {"XDG_CONFIG_HOME", std::nullopt}}, AsUser(*user));
  chmod(home.constData(), 0755);  // so the scratch folder can be removed
  ASSERT_TRUE(run.has_value());
  EXPECT_EQ(run->exitCode, 1);
  EXPECT_EQ(run->errors.toStdString(), ("register-control: Dayplate: registration failed: cannot create the folder of " + home +
                                        "/.config/inproc-controls/registry.txt (Permission denied)\n")
                                           .toStdString());
  EXPECT_EQ(testing::FolderEntries(home_).join(' ').toStdString(), "");
}

// Root registering with a user's configuration folder (sudo -E) whose registry folder is the
// user's link to a folder only root may write: the link is not followed, one line says so,
// and nothing is made in root's folder.
TEST_F(RegistryPlaceTest, RootRegisteringThroughAUsersFolderLinkIsRefusedInOneLine) {
  if (geteuid() != 0) GTEST_SKIP() << "only root may write the folder the link leads to";
  const std::optional<testing::OrdinaryUser> user = testing::TakeOrdinaryUser();
  if (!user) GTEST_SKIP() << "no ordinary user to own the link";
  const QString configuration = scratch_.filePath("config");
  const QString roots = scratch_.filePath("roots");
  const QByteArray link = QFile::encodeName(configuration + "/inproc-controls");
  ASSERT_TRUE(QDir().mkpath(configuration));
  ASSERT_TRUE(testing::GiveTo(*user, configuration.toStdString()));
  ASSERT_TRUE(QDir().mkpath(roots));
  ASSERT_EQ(symlink(QFile::encodeName(roots).constData(), link.constData()), 0);
  ASSERT_EQ(lchown(link.constData(), user->uid, user->gid), 0);
  for (const QByteArrayList& arguments : {QByteArrayList{DAYPLATE_LIBRARY_PATH}, {"-u", DAYPLATE_LIBRARY_PATH}}) {
    SCOPED_TRACE(arguments.join(' ').toStdString());
    const auto run = testing::RunRegisterControlInChild(arguments, {{"XDG_CONFIG_HOME", QFile::encodeName(configuration)}});
    ASSERT_TRUE(run.has_value());
    EXPECT_EQ(run->exitCode, 1);
    EXPECT_EQ(run->errors.toStdString(), ("register-control: the registry " + link +
                                          "/registry.txt cannot be read (the symbolic link " + link +
                                          " is another user's and is not followed); it is left as it is\n")
                                             .toStdString());
    EXPECT_EQ(testing::FolderEntries(roots).join(' ').toStdString(), "") << "something was made in root's folder";
  }
}

// Root's registration for a user whose giving of the folder's owner to what it made fails
// (here a preload fails fchown, as a file system that keeps no owners may): the change fails
// in one line, and nothing it made is left behind as root's in the user's folder, where it
// would refuse the user's own changes (a lock file) or pass for the user's (a registry).
TEST_F(RegistryPlaceTest, RootsFailedGivingOfTheFoldersOwnerLeavesNothingOfRootsBehind) {
  if (geteuid() != 0) GTEST_SKIP() << "only root gives what it makes to the folder's owner";
  const std::optional<testing::OrdinaryUser> user = testing::TakeOrdinaryUser();
  if (!user) GTEST_SKIP() << "no ordinary user to register for";
  const std::string users = std::to_string(user->uid) + ':' + std::to_string(user->gid);
  struct Case {
    const char* what;
    bool lockFileThere;
    std::string failure;  // after the registry's path
  };
  const Case cases[] = {
      {"a new lock file", false, ".lock cannot be created (Operation not permitted)"},
      {"a new registry", true, " cannot be given its folder's owner (Operation not permitted); it is left as it is"},
  };
  const std::string failingSaveCalls = testing::PreloadWith(FAILING_SAVE_CALLS_PRELOAD_PATH);
  int row = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString configuration = scratch_.filePath("config" + QString::number(++row));
    const QString folder = configuration + "/inproc-controls";
    const QString registry = folder + "/registry.txt";
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const QString& path : {configuration, folder}) ASSERT_TRUE(testing::GiveTo(*user, path.toStdString()));
    if (c.lockFileThere) {
      ASSERT_NO_FATAL_FAILURE(testing::WriteFileBytes(registry + ".lock", ""));
      ASSERT_TRUE(testing::GiveTo(*user, (registry + ".lock").toStdString()));
    }
    const auto run = testing::RunRegisterControlInChild(
        {DAYPLATE_LIBRARY_PATH}, {{"XDG_CONFIG_HOME", QFile::encodeName(configuration)},
                                  {"LD_PRELOAD", QByteArray::fromStdString(failingSaveCalls)},
                                  {"UMBRANE_FAILING_CALL", QByteArray("fchown")},
                                  {"UMBRANE_FAILING_ERROR", QByteArray::number(EPERM)},
                                  {"UMBRANE_FAILING_FOLDER", QFile::encodeName(folder)}});
    ASSERT_TRUE(run.has_value());
    EXPECT_EQ(run->exitCode, 1);
    EXPECT_EQ(run->errors.toStdString(), "register-control: Dayplate: registration failed: " +
                                             (c.lockFileThere ? "" : std::string("the lock file ")) +
                                             registry.toStdString() + c.failure + '\n');
    const QStringList left = testing::FolderEntries(folder);
    EXPECT_EQ(left.join(' ').toStdString(), c.lockFileThere ? "registry.txt.lock" : "");
    for (const QString& name : left) EXPECT_EQ(OwnerOf(folder + '/' + name), users) << name.toStdString();
  }
}

// Root registering for a user whose configuration folder is not there yet makes it, and the
// registry's folder in it, as the user, so they are the user's from their first moment. Root
// that may not act as the user (a container that gave it no right to) would make them as
// root's, which would stay in the user's home and fail the user's own next change: it makes
// nothing, and says why in one line; the user's own registration then succeeds.
TEST_F(RegistryPlaceTest, RootThatCannotActAsTheUserLeavesNothingOfRootsInTheirHome) {
  if (geteuid() != 0) GTEST_SKIP() << "only root makes folders in another user's home";
  const std::optional<testing::OrdinaryUser> user = testing::TakeOrdinaryUser();
  if (!user) GTEST_SKIP() << "no ordinary user to register for";
  if (!testing::RunInChild(testing::WithoutTheRightToActAsAnotherUser, [] { return 0; })) {
    GTEST_SKIP() << "root here may not give up its right to act as another user";
  }
  ASSERT_EQ(chmod(QFile::encodeName(scratch_.path()).constData(), 0755), 0);
  ASSERT_TRUE(testing::GiveTo(*user, home_.toStdString()));
  const QByteArray configuration = QFile::encodeName(home_ + "/config");
  const std::map<QByteArray, std::optional<QByteArray>> usersConfiguration{
      {"HOME", QFile::encodeName(home_)}, {"XDG_CONFIG_HOME", configuration}};

  const auto byRoot = testing::RunRegisterControlInChild({DAYPLATE_LIBRARY_PATH}, usersConfiguration,
                                                         testing::WithoutTheRightToActAsAnotherUser);
  ASSERT_TRUE(byRoot.has_value());
  EXPECT_EQ(byRoot->exitCode, 1);
  EXPECT_EQ(byRoot->errors.toStdString(), ("register-control: Dayplate: registration failed: cannot create the folder of " +
                                           configuration + "/inproc-controls/registry.txt (" +
                                           std::strerror(EPERM) + ")\n")
                                              .toStdString());
  EXPECT_EQ(testing::FolderEntries(home_).join(' ').toStdString(), "") << "root left something in the user's home";

  const auto byTheUser = testing::RunRegisterControlInChild({DAYPLATE_LIBRARY_PATH}, usersConfiguration, AsUser(*user));
  ASSERT_TRUE(byTheUser.has_value());
  EXPECT_EQ(byTheUser->exitCode, 0) << byTheUser->errors.toStdString();
  for (const QString& made : {home_ + "/config", home_ + "/config/inproc-controls",
                              home_ + "/config/inproc-controls/registry.txt"}) {
    EXPECT_EQ(OwnerOf(made), std::to_string(user->uid) + ':' + std::to_string(user->gid)) << made.toStdString();
  }
}

}  // namespace
}  // namespace umbrane
