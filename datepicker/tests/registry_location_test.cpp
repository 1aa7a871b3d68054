// Where the registry is, for every side that asks, by the user's settings.
#include "datepicker/registry/registry_location.h"

#include "datepicker/registry/control_registry.h"
#include "datepicker/tests/temporary_user_config.h"
#include "datepicker/tests/user_without_account.h"

#include <QByteArray>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdio>
#include <optional>
#include <string>

#include "core/testing/child_process.h"
#include "core/testing/ordinary_user.h"

namespace dayplate {
namespace {

// The registry is where the configuration folder the base-directory rules name says, or
// nowhere: a relative XDG_CONFIG_HOME is ignored for $HOME/.config, and a folder whose name
// is not UTF-8 is refused with one line rather than decoded into another folder's name. A
// folder's name ending in a slash (the root folder's own) is joined to the next part with
// one slash, as every message then spells it.
TEST(RegistryLocationTest, TheRegistryIsWhereTheUsersSettingsSayOrNowhere) {
  const QByteArray inHome = "/users/h/.config/inproc-controls/registry.txt";
  struct Case {
    const char* what;
    std::optional<QByteArray> configHome;  // nothing: unset
    QByteArray home;
    QByteArray path;  // empty when refused
    const char* failure;
  };
  const Case cases[] = {
      {"an absolute folder", QByteArray("/c/settings"), "/users/h", "/c/settings/inproc-controls/registry.txt", ""},
      {"a folder named with the markers of a message", QByteArray("/c/p%1q%2r"), "/users/h",
       "/c/p%1q%2r/inproc-controls/registry.txt", ""},
      {"none set", std::nullopt, "/users/h", inHome, ""},
      {"set empty", QByteArray(""), "/users/h", inHome, ""},
      {"a relative folder", QByteArray("relcfg"), "/users/h", inHome, ""},
      {"a relative folder from the working one", QByteArray("./relcfg"), "/users/h", inHome, ""},
      {"a relative folder that is not UTF-8, ignored", QByteArray("caf\xE9"), "/users/h", inHome, ""},
      {"an absolute folder that is not UTF-8", QByteArray("/c/caf\xE9\n"), "/users/h", "",
       "the configuration folder /c/caf\\xE9\\n (from XDG_CONFIG_HOME) is not UTF-8 text, so no registry is kept "
       "in it"},
      {"an absolute folder holding the markers of a message that is not UTF-8", QByteArray("/c/p%1q%2r\xE9"),
       "/users/h", "",
       "the configuration folder /c/p%1q%2r\\xE9 (from XDG_CONFIG_HOME) is not UTF-8 text, so no registry is kept in "
       "it"},
      {"the root folder", QByteArray("/"), "/users/h", "/inproc-controls/registry.txt", ""},
      {"none set, the home the root folder", std::nullopt, "/", "/.config/inproc-controls/registry.txt", ""},
      {"none set, a home ending in slashes", std::nullopt, "/users/h//", inHome, ""},
      {"a home that is not UTF-8", std::nullopt, "/users/caf\xE9", "",
       "the configuration folder /users/caf\\xE9/.config (from HOME) is not UTF-8 text, so no registry is kept in "
       "it"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ChangedEnvironment environment({{"XDG_CONFIG_HOME", c.configHome}, {"HOME", c.home}});
    QString failure;
    const std::optional<QString> path = UserRegistryPath(&failure);
    EXPECT_EQ(path.value_or(QString()).toUtf8().toStdString(), c.path.toStdString());
    EXPECT_EQ(failure.toStdString(), c.failure);
    EXPECT_EQ(ControlRegistryFile::DefaultPath(), path.value_or(QString()));
  }
}

// A HOME that is not an absolute path (unset, empty or relative) names no folder a program
// started elsewhere would find: the home the password database gives the account is taken
// instead, never the root folder or one below the working folder.
TEST(RegistryLocationTest, AHomeThatIsNoAbsolutePathGivesWayToTheAccountsHome) {
  const passwd* account = getpwuid(getuid());
  if (account == nullptr || account->pw_dir == nullptr || account->pw_dir[0] != '/') {
    GTEST_SKIP() << "the account running the test has no absolute home in the password database";
  }
  const std::string inAccountsHome = std::string(account->pw_dir) + "/.config/inproc-controls/registry.txt";
  struct Case {
    const char* what;
    std::optional<QByteArray> configHome;
    std::optional<QByteArray> home;
  };
  const Case cases[] = {
      {"HOME unset", std::nullopt, std::nullopt},
      {"HOME empty", std::nullopt, QByteArray("")},
      {"HOME relative", std::nullopt, QByteArray("users/h")},
      {"HOME relative from the working folder", std::nullopt, QByteArray("./h")},
      {"HOME relative and not UTF-8", std::nullopt, QByteArray("caf\xE9")},
      {"HOME and the configuration folder relative", QByteArray("relcfg"), QByteArray("h")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ChangedEnvironment environment({{"XDG_CONFIG_HOME", c.configHome}, {"HOME", c.home}});
    QString failure;
    EXPECT_EQ(UserRegistryPath(&failure).value_or(QString()).toStdString(), inAccountsHome);
    EXPECT_EQ(failure.toStdString(), "");
  }
}

// Without a configuration folder, an absolute HOME or an account with a home, the registry
// is nowhere, and one line says so. Run as a user id without an account, in a child process.
TEST(RegistryLocationTest, WithoutAnyHomeTheRegistryIsNowhere) {
  const std::optional<umbrane::testing::OrdinaryUser> user = UserWithoutAccount();
  if (!user) GTEST_SKIP() << kUserWithoutAccountNeedsRoot;
  for (const std::optional<QByteArray>& home : {std::optional<QByteArray>(), std::optional<QByteArray>(""),
                                                 std::optional<QByteArray>("users/h")}) {
    SCOPED_TRACE(home ? "HOME \"" + home->toStdString() + '"' : "HOME unset");
    const ChangedEnvironment environment({{"XDG_CONFIG_HOME", std::nullopt}, {"HOME", home}});
    const std::optional<umbrane::testing::ChildOutcome> outcome = umbrane::testing::RunAs(*user, [] {
      QString failure;
      const std::optional<QString> path = UserRegistryPath(&failure);
      std::fputs(failure.toUtf8().constData(), stdout);
      return path || !ControlRegistryFile::DefaultPath().isEmpty() ? 1 : 0;
    });
    ASSERT_TRUE(outcome.has_value()) << "the test could not run as a user id without an account";
    EXPECT_EQ(outcome->exitCode, 0) << "a registry path was given";
    EXPECT_EQ(outcome->output, kNoConfigurationFolder);
  }
}

// A registry of no path, as DefaultPath gives for a folder that cannot be spelt, changes
// nothing: resolved against the working folder, it would write where the user never said.
TEST(RegistryLocationTest, ARegistryOfNoPathChangesNothing) {
  const ControlRegistryFile nowhere{QString()};
  QString failure;
  EXPECT_FALSE(nowhere.SetRecords({{"Key", "value"}}, &failure));
  EXPECT_EQ(failure.toStdString(), "no registry file is named; nothing was changed");
  EXPECT_FALSE(QFileInfo::exists(".lock"));
}

}  // namespace
}  // namespace dayplate
