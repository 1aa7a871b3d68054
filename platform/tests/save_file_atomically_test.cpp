/*
 * Checks SaveFileAtomically on real files in temporary folders: which leftovers a save clears,
 * what a failed save leaves, and how permissions and links survive. The tests end by comparing the
 * folder's listing from Entries with the expected names, so a leftover temporary file shows up as
 * an extra entry.
 */
#include "platform/save_file_atomically.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/tests/scratch_files.h"

namespace umbrane {
namespace {

using testing::ReadFileBytes;
using testing::WriteFileBytes;

// QDir::System brings in broken links as well, and sorting by name makes the lists comparable.
QStringList Entries(const QTemporaryDir& folder) {
  return QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDir::Name);
}

// A save killed before its rename left a full-size temporary file; the next save of the
// same target removes it, and nothing that merely looks alike.
TEST(SaveFileAtomically, TheNextSaveRemovesLeftoversOfItsOwnTargetOnly) {
  QTemporaryDir folder;
  const QString target = folder.filePath("plan.dat");
  WriteFileBytes(target, "old");
  WriteFileBytes(folder.filePath("plan.dat.saving-Ab12Cd"), QByteArray(200000, 'x'));
  WriteFileBytes(folder.filePath("plan.dat.saving-zzzzzz"), "");
  // Near misses of the target's name, ".saving-" and six letters or digits: another target,
  // another suffix, five characters, seven, an underscore, a longer prefix.
  const QStringList kept = {
      "other.dat.saving-Ab12Cd", "plan.dat.backup", "plan.dat.saving-Ab12C", "plan.dat.saving-Ab12Cde",
      "plan.dat.saving-Ab_2Cd", "xplan.dat.saving-Ab12Cd",
  };
  for (const QString& name : kept) WriteFileBytes(folder.filePath(name), "someone's");
  // "Folder" has six letters and so fits the pattern, but a directory must stay.
  ASSERT_TRUE(QDir(folder.path()).mkdir("plan.dat.saving-Folder"));

  ASSERT_TRUE(SaveFileAtomically(target, "new"));
  EXPECT_EQ(ReadFileBytes(target), "new");
  QStringList expected = kept;
  expected << "plan.dat" << "plan.dat.saving-Folder";
  expected.sort();
  EXPECT_EQ(Entries(folder), expected);
  for (const QString& name : kept) EXPECT_EQ(ReadFileBytes(folder.filePath(name)), "someone's") << name.toStdString();
}

TEST(SaveFileAtomically, AFailedSaveKeepsTheOldFileAndLeavesNothingBehind) {
  QTemporaryDir folder;
  EXPECT_FALSE(SaveFileAtomically(folder.filePath("missing/plan.dat"), "new"));
  ASSERT_TRUE(QDir(folder.path()).mkdir("plan.dat"));
  EXPECT_FALSE(SaveFileAtomically(folder.filePath("plan.dat"), "new"));
  EXPECT_FALSE(SaveFileAtomically(QString(), "new"));
  EXPECT_EQ(Entries(folder), QStringList{"plan.dat"});
}

TEST(SaveFileAtomically, KeepsTheOldFilesPermissionsAndWritesThroughALink) {
  QTemporaryDir folder;
  const QString target = folder.filePath("plan.dat");
  WriteFileBytes(target, "old");
  // A new file under the common umask 022 would get 0640 only if the mode were carried over.
  ASSERT_EQ(chmod(QFile::encodeName(target).constData(), 0640), 0);
  const QString link = folder.filePath("link.dat");
  ASSERT_EQ(symlink("plan.dat", QFile::encodeName(link).constData()), 0);

  ASSERT_TRUE(SaveFileAtomically(link, "new"));
  EXPECT_EQ(ReadFileBytes(target), "new");
  // Renaming onto the link's own name would have replaced it with a regular file.
  EXPECT_TRUE(QFileInfo(link).isSymLink());
  struct stat status {};
  ASSERT_EQ(stat(QFile::encodeName(target).constData(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0640u);
  EXPECT_EQ(Entries(folder), (QStringList{"link.dat", "plan.dat"}));
}

}  // namespace
}  // namespace umbrane
