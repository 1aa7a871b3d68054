// The shared file library's tests make files, pipes and temporary folders: they do so in
// scratch user folders of their own, like every other Qt test, removed when they end.
#include <gtest/gtest.h>

#include "safefile/testing/scratch_user_folders.h"

int main(int argc, char** argv) {
  const umbrane::testing::ScratchUserFolders folders;
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
