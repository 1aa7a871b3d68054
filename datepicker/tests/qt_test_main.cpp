// Widgets need an application object: create it before GoogleTest runs the tests. The
// tests never need a screen, also when ctest lists them outside the test environment.
#include <QApplication>
#include <gtest/gtest.h>

#include "safefile/testing/scratch_user_folders.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  const umbrane::testing::ScratchUserFolders folders;  // outlives the application
  QApplication application(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
