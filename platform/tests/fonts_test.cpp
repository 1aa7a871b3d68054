/*
 * Checks that design font names reach installed Japanese faces and that text drawn with them
 * leaves ink. The first test follows a name through InstalledFaceFor and MakeFont; the second
 * looks for glyphs and then prints on a Canvas and counts changed pixels. Both need the IPA fonts
 * on the machine.
 */
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include "platform/canvas.h"
#include "platform/fonts.h"

namespace umbrane {
namespace {

TEST(Fonts, DesignFacesMapToTheIpaFaces) {
  EXPECT_EQ(InstalledFaceFor(QStringLiteral("ＭＳ Ｐゴシック")), QStringLiteral("IPAPGothic"));
  EXPECT_EQ(InstalledFaceFor(QStringLiteral("ＭＳ ゴシック")), QStringLiteral("IPAGothic"));
  EXPECT_EQ(InstalledFaceFor(QStringLiteral("Arial")), QStringLiteral("Arial"));
  // QFontInfo reports the face Qt really found, not the one asked for.
  EXPECT_EQ(QFontInfo(MakeFont({QStringLiteral("ＭＳ Ｐゴシック"), 12, false})).family(),
            QStringLiteral("IPAPGothic"));
  EXPECT_EQ(QFontInfo(MakeFont({QStringLiteral("ＭＳ ゴシック"), 12, false})).family(),
            QStringLiteral("IPAGothic"));
  // 11.25 points * 96 / 72 = 15 pixels.
  EXPECT_EQ(MakeFont({QStringLiteral("ＭＳ Ｐゴシック"), 11.25, true}).pixelSize(), 15);
  EXPECT_TRUE(MakeFont({QStringLiteral("ＭＳ Ｐゴシック"), 11.25, true}).bold());
}

TEST(Fonts, JapaneseCaptionRendersWithGlyphs) {
  const QFont font = MakeFont({QStringLiteral("ＭＳ Ｐゴシック"), 12, false});
  const QString caption = QStringLiteral("日照障害予測 ﾋﾞﾙ ３D ≧＞");
  for (const QChar ch : caption) {
    if (ch.isSpace()) continue;
    // Asks the face itself, since drawing alone could succeed with glyphs borrowed from another
    // font.
    EXPECT_TRUE(QFontMetrics(font).inFont(ch)) << static_cast<int>(ch.unicode());
  }
  Canvas canvas(260, 30);
  canvas.SetFont({QStringLiteral("ＭＳ Ｐゴシック"), 12, false});
  canvas.Print(caption);
  int ink = 0;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 260; ++x) ink += canvas.Image().pixel(x, y) != 0xFFFFFFFFu;
  // The canvas starts white, so any other pixel counts as ink.
  EXPECT_GT(ink, 200);
}

}  // namespace
}  // namespace umbrane
