// Window and canvas tests need a QApplication (fonts, widgets) before GoogleTest runs; the
// test preset puts Qt on the offscreen platform.
#include <QApplication>
#include <gtest/gtest.h>

#include "platform/fonts.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  umbrane::InstallJapaneseFonts();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
