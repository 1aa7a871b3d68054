#pragma once
// Reading and writing whole files in a test's scratch folder, the one way every window and
// settings test does it.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

namespace umbrane::testing {

// The file's bytes; empty when it cannot be read, so a missing file compares as empty.
inline QByteArray ReadFileBytes(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

// Replaces the file's bytes; a file that cannot be opened fails the test (wrap the call in
// ASSERT_NO_FATAL_FAILURE where the test must stop there).
inline void WriteFileBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

}  // namespace umbrane::testing
