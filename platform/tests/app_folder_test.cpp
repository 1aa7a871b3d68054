#include "platform/app_folder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace umbrane {
namespace {

TEST(FixedDataPath, JoinsWithSlashAndFindsNamesInAnyLetterCase) {
  QTemporaryDir folder;
  ASSERT_TRUE(QDir(folder.path()).mkpath("Data0"));
  ASSERT_TRUE(QFile(folder.path() + "/Data0/SETTING.DAT").open(QIODevice::WriteOnly));
  EXPECT_EQ(ResolveFixedDataPath(folder.path(), "\\data0\\Setting.dat"), folder.path() + "/Data0/SETTING.DAT");

  ASSERT_TRUE(QDir(folder.path()).mkpath("ico"));
  // A file that does not exist keeps its written name inside the folder that does.
  EXPECT_EQ(ResolveFixedDataPath(folder.path(), "\\ico\\CROSS01.CUR"), folder.path() + "/ico/CROSS01.CUR");
  EXPECT_EQ(ResolveFixedDataPath(folder.path() + "/", "/ico/x"), folder.path() + "/ico/x");
}

}  // namespace
}  // namespace umbrane
