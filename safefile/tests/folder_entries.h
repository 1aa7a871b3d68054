#pragma once
// What a test's scratch folder holds, for the save's tests that nothing is left beside the
// file a save writes or refuses to write. Header-only.

#include <QDir>
#include <QStringList>
#include <QTemporaryDir>

namespace safefile {

// The folder's names in order, pipes, device nodes and dangling links included.
inline QStringList Entries(const QTemporaryDir& folder) {
  return QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDir::Name);
}

}  // namespace safefile
