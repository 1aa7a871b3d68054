#pragma once
// Making a file in a test's scratch folder look older than it is, for the tests of how a
// save treats the leftovers of earlier ones. Header-only.

#include <QFile>
#include <QString>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace umbrane::testing {

// Sets a file's modification time this many seconds back.
inline void AgeBy(const QString& path, int seconds) {
  struct stat status {};
  ASSERT_EQ(stat(QFile::encodeName(path).constData(), &status), 0);
  const struct timespec times[2] = {{status.st_mtime - seconds, 0}, {status.st_mtime - seconds, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

}  // namespace umbrane::testing
