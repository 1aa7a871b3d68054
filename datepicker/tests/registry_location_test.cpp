// Where the registry is, for every side that asks, by the user's settings.
#include "datepicker/interface/registry_location.h"

#include "datepicker/interface/control_registry.h"
#include "datepicker/tests/temporary_user_config.h"

#include <QByteArray>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace dayplate {
namespace {

// The registry is where the configuration folder the base-directory rules name says, or
// nowhere: a relative XDG_CONFIG_HOME is ignored for $HOME/.config, and a folder whose name
// is not UTF-8 is refused with one line rather than decoded into another folder's name.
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
