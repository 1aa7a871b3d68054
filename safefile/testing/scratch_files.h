#pragma once
// Reading and writing whole files in a test's scratch folder, and listing what it holds, the
// one way every window and settings test does it.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace umbrane::testing {

// The file's bytes; empty when it cannot be read, so a missing file compares as empty.
inline QByteArray ReadFileBytes(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

// Replaces the file's bytes; a file that cannot be opened or written whole fails the test
// (wrap the call in ASSERT_NO_FATAL_FAILURE where the test must stop there).
inline void WriteFileBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  ASSERT_EQ(file.write(bytes), bytes.size());
  ASSERT_TRUE(file.flush());
}

// The names in a folder, in order: hidden ones, pipes, device nodes and dangling links
// included, so a test sees anything a save or a change left beside its file.
inline QStringList FolderEntries(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

}  // namespace umbrane::testing
