// GoogleTest entry for tests that need a QApplication (widgets, fonts, events).
#include <QApplication>
#include <gtest/gtest.h>

#include "platform/fonts.h"
#include "safefile/testing/scratch_user_folders.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  const umbrane::testing::ScratchUserFolders folders;  // outlives the application
  QApplication application(argc, argv);
  umbrane::InstallJapaneseFonts();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
