#include "datepicker/interface/registry_location.h"

#include "safefile/name_in_message.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QtGlobal>

namespace dayplate {

namespace {

// The configuration folder's bytes, and the variable they came from, for the message that
// refuses them.
struct FolderSource {
  QByteArray bytes;
  const char* variable;
};

FolderSource ConfigurationFolder() {
  const QByteArray chosen = qgetenv("XDG_CONFIG_HOME");
  if (chosen.startsWith('/')) return {chosen, "XDG_CONFIG_HOME"};
  const QByteArray home = qgetenv("HOME");
  // With no home named, Qt's own home (the root folder) is the one every side agrees on.
  if (home.isEmpty()) return {QFile::encodeName(QDir::homePath()) + "/.config", "HOME"};
  return {home + "/.config", "HOME"};
}

}  // namespace

std::optional<QString> UserRegistryPath(QString* failure) {
  const FolderSource folder = ConfigurationFolder();
  const QString text = QFile::decodeName(folder.bytes);
  if (QFile::encodeName(text) != folder.bytes) {
    if (failure != nullptr) {
      *failure = QStringLiteral("the configuration folder %1 (from %2) is not UTF-8 text, so no registry is kept in it")
                     .arg(safefile::NameInMessage(folder.bytes), QLatin1String(folder.variable));
    }
    return std::nullopt;
  }
  return text + QStringLiteral("/inproc-controls/registry.txt");
}

}  // namespace dayplate
