/*
 * Checks how a chosen path is split into file name and extension, and when a default extension is
 * added.
 */
#include "datafiles/chosen_file_names.h"

#include <gtest/gtest.h>

namespace umbrane {
namespace {

TEST(ChosenFileNames, NameAndExtensionComeFromTheLastPathPiece) {
  EXPECT_EQ(FileNameOf("/home/u/my.folder/site.dat"), "site.dat");
  EXPECT_EQ(FileNameOf("site.dat"), "site.dat");
  EXPECT_EQ(ExtensionOf("/home/u/my.folder/site.dat"), "dat");
  EXPECT_EQ(ExtensionOf("/home/u/my.folder/site"), "");
  EXPECT_EQ(ExtensionOf("/tmp/a.b.txt"), "txt");
}

TEST(ChosenFileNames, ProjectExtensionsAreLowerCaseDatAndTxt) {
  EXPECT_TRUE(HasProjectExtension("/x/site.dat"));
  EXPECT_TRUE(HasProjectExtension("/x/site.txt"));
  // The match is case-sensitive, and in the last check the point belongs to the folder, so the
  // file has no extension.
  EXPECT_FALSE(HasProjectExtension("/x/site.DAT"));
  EXPECT_FALSE(HasProjectExtension("/x/site.bmp"));
  EXPECT_FALSE(HasProjectExtension("/x.dat/site"));
}

TEST(ChosenFileNames, DefaultExtensionOnlyForNamesWithoutAPoint) {
  EXPECT_EQ(WithDefaultExtension("/x/myproject", "dat"), "/x/myproject.dat");
  EXPECT_EQ(WithDefaultExtension("/x.y/plan", "bmp"), "/x.y/plan.bmp");
  EXPECT_EQ(WithDefaultExtension("/x/plan.png", "bmp"), "/x/plan.png");
  // An extension in another case still counts as one, so nothing is appended.
  EXPECT_EQ(WithDefaultExtension("/x/site.DAT", "dat"), "/x/site.DAT");
}

}  // namespace
}  // namespace umbrane
