// The generator's check of a text against the face it is drawn with: every character the
// face holds and draws with ink, a blank needing none, is drawable; a character the face
// lacks is named, with its code.
#include <QGuiApplication>
#include <QString>
#include <gtest/gtest.h>

#include <memory>

#include "assets/generator/japanese_fonts.h"
#include "safefile/testing/scratch_user_folders.h"

namespace umbrane::generator {
namespace {

class GeneratorFontCheck : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    folders_ = std::make_unique<umbrane::testing::ScratchUserFolders>();
    application_ = std::make_unique<QGuiApplication>(argc_, argv_);
  }
  static void TearDownTestSuite() {
    application_.reset();
    folders_.reset();
  }

 private:
  static inline int argc_ = 1;
  static inline char name_[] = "font-check";
  static inline char* argv_[] = {name_, nullptr};
  static inline std::unique_ptr<umbrane::testing::ScratchUserFolders> folders_;  // outlives the application
  static inline std::unique_ptr<QGuiApplication> application_;
};

TEST_F(GeneratorFontCheck, NamesACharacterTheFaceCannotDrawAndNoOther) {
  const struct {
    const char* what;
    QFont font;
    QString text;
    QString why;
  } cases[] = {
      {"Japanese of each kind", ProportionalFont(20), QStringLiteral("日照障害のシミュレーション（）、。"), {}},
      {"blanks, which leave no ink", MonospacedFont(20), QStringLiteral("日　照 害\t"), {}},
      {"a character the face lacks", ProportionalFont(20), QStringLiteral("日照😀"),
       QStringLiteral("the font IPAPGothic has no 😀 (U+1F600)")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(WhyTheFontCannotDraw(c.font, c.text).toStdString(), c.why.toStdString());
  }
}

}  // namespace
}  // namespace umbrane::generator
