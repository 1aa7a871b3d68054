/*
 * Runs the settings writer against real files in a throwaway directory, comparing exact bytes and,
 * in the first test, reading them back. The fixture's tests start with data0 in place; the last
 * test leaves it out, because the writer must fail there and not create the folder.
 */
#include "mainwindow/settings_file.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "safefile/testing/scratch_files.h"

namespace umbrane {
namespace {

using testing::ReadFileBytes;
using testing::WriteFileBytes;

class SettingsFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.isValid());
    ASSERT_TRUE(QDir(folder_.path()).mkdir("data0"));
    path_ = folder_.path() + "/data0/Setting.dat";
  }
  QTemporaryDir folder_;
  QString path_;
};

TEST_F(SettingsFileTest, WritesFiveNumberLinesWithCrLf) {
  // The three values land on lines one, two and four; the 0 lines between and after them read back
  // as heightOffset and thresholdGDOP.
  ASSERT_TRUE(WriteSettingsFile(path_, {35.5f, 139.5f, 12}));
  EXPECT_EQ(ReadFileBytes(path_), QByteArray(" 35.5 \r\n 139.5 \r\n 0 \r\n 12 \r\n 0 \r\n"));

  const SettingsFileContents read = ReadSettingsFile(path_.toStdString());
  EXPECT_EQ(read.latitude, 35.5f);
  EXPECT_EQ(read.longitude, 139.5f);
  EXPECT_EQ(read.heightOffset, 0.0f);
  EXPECT_EQ(read.elevationMask, 12.0f);
  EXPECT_EQ(read.thresholdGDOP, 0.0);
}

TEST_F(SettingsFileTest, ReplacesAnExistingFileWhole) {
  // The old 200 bytes outlast the 26 new ones, so a write that did not truncate would fail the
  // comparison.
  WriteFileBytes(path_, QByteArray(200, 'x'));
  ASSERT_TRUE(WriteSettingsFile(path_, {1.0f, 2.0f, 10}));
  EXPECT_EQ(ReadFileBytes(path_), QByteArray(" 1 \r\n 2 \r\n 0 \r\n 10 \r\n 0 \r\n"));
  // No temporary file is left beside it.
  EXPECT_EQ(QDir(folder_.path() + "/data0").entryList(QDir::Files).size(), 1);
}

TEST(SettingsFileWrite, MissingFolderWritesNothingAndCreatesNothing) {
  QTemporaryDir folder;
  const QString path = folder.path() + "/data0/Setting.dat";
  EXPECT_FALSE(WriteSettingsFile(path, {35.5f, 139.5f, 12}));
  EXPECT_FALSE(QDir(folder.path() + "/data0").exists());
}

}  // namespace
}  // namespace umbrane
