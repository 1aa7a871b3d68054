#include "datepicker/registry/registry_location.h"

#include "messagetext/name_in_message.h"

#include <QByteArray>
#include <QFile>
#include <QtGlobal>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <vector>

namespace dayplate {

namespace {

// The configuration folder's bytes, and where they came from, for the message that refuses
// them.
struct FolderSource {
  QByteArray bytes;
  const char* source;
};

// The home the password database gives the account of the real user; empty when it has
// none, or none that is an absolute path. A program run with sudo, -E or not, has root as
// its real user, so this is root's home there, never the home of the user who ran sudo.
QByteArray AccountsHome() {
  std::vector<char> buffer(1024);
  passwd entry{};
  passwd* found = nullptr;
  int error;
  while ((error = getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found)) == ERANGE) {
    buffer.resize(buffer.size() * 2);
  }
  if (error != 0 || found == nullptr || found->pw_dir == nullptr || found->pw_dir[0] != '/') return QByteArray();
  return QByteArray(found->pw_dir);
}

// `name` in `folder`, with one slash between them however many the folder's name ends in:
// a HOME of "/" names "/.config", not "//.config".
QByteArray InFolder(QByteArray folder, const char* name) {
  while (folder.endsWith('/')) folder.chop(1);
  return folder + '/' + name;
}

// Nothing when no folder can be named: a HOME that is not an absolute path would put the
// registry below whatever folder a program was started in (or, empty, in the root folder),
// where a program started elsewhere never looks.
std::optional<FolderSource> ConfigurationFolder() {
  const QByteArray chosen = qgetenv("XDG_CONFIG_HOME");
  if (chosen.startsWith('/')) return FolderSource{chosen, "XDG_CONFIG_HOME"};
  const QByteArray home = qgetenv("HOME");
  if (home.startsWith('/')) return FolderSource{InFolder(home, ".config"), "HOME"};
  const QByteArray accountsHome = AccountsHome();
  if (!accountsHome.isEmpty()) return FolderSource{InFolder(accountsHome, ".config"), "the account's home"};
  return std::nullopt;
}

}  // namespace

std::optional<QString> UserRegistryPath(QString* failure) {
  const std::optional<FolderSource> folder = ConfigurationFolder();
  if (!folder) {
    if (failure != nullptr) {
      *failure = QStringLiteral(
          "no configuration folder is known (HOME is not an absolute path and the account has no home), so no "
          "registry is kept");
    }
    return std::nullopt;
  }
  const QString text = QFile::decodeName(folder->bytes);
  if (QFile::encodeName(text) != folder->bytes) {
    if (failure != nullptr) {
      *failure = QStringLiteral("the configuration folder %1 (from %2) is not UTF-8 text, so no registry is kept in it")
                     .arg(messagetext::NameInMessage(folder->bytes), QLatin1String(folder->source));
    }
    return std::nullopt;
  }
  return QFile::decodeName(InFolder(folder->bytes, "inproc-controls/registry.txt"));
}

}  // namespace dayplate
