#pragma once
// The parts of a path a save works with, taken from its bytes as given: nothing is looked up.

#include <QByteArray>

namespace safefile {

// The folder a path is in: "." for a bare name, "/" for a name in the root folder.
inline QByteArray FolderOf(const QByteArray& path) {
  const qsizetype slash = path.lastIndexOf('/');
  if (slash < 0) return QByteArrayLiteral(".");
  if (slash == 0) return QByteArrayLiteral("/");
  return path.left(slash);
}

inline QByteArray NameOf(const QByteArray& path) { return path.mid(path.lastIndexOf('/') + 1); }

// The path up to and with its last slash, as given; empty for a bare name.
inline QByteArray FolderPartOf(const QByteArray& path) { return path.left(path.lastIndexOf('/') + 1); }

}  // namespace safefile
