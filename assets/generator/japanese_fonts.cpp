#include "assets/generator/japanese_fonts.h"

#include <QFontDatabase>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QStringList>

#include "assets/generator/run_end.h"

namespace umbrane::generator {
namespace {

const QString kProportionalFamily = QStringLiteral("IPAPGothic");
const QString kMonospacedFamily = QStringLiteral("IPAGothic");

QFont MakeFont(const QString& family, int pixelSize, bool bold) {
  QFont font(family);
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  font.setKerning(true);
  // Whole-pixel glyph placement keeps the output identical from run to run.
  font.setHintingPreference(QFont::PreferFullHinting);
  font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoFontMerging));
  return font;
}

// Whether a character needs a glyph: a line break or tab in a text lays it out, it is not
// drawn.
bool IsDrawn(char32_t character) { return QChar::category(character) != QChar::Other_Control; }

// Whether the character leaves ink where it is drawn: a blank leaves none in any face.
bool IsBlank(char32_t character) { return QChar::isSpace(character); }

// The character as a line names it: "日 (U+65E5)".
QString Spelled(char32_t character) {
  return QString::fromUcs4(&character, 1) + QStringLiteral(" (U+") +
         QString::number(static_cast<uint>(character), 16).toUpper().rightJustified(4, QLatin1Char('0')) +
         QLatin1Char(')');
}

// Whether `face` draws `character` with ink: an outline, or a bitmap with a pixel set (a face
// may hold bitmaps alone). A face whose outlines are damaged still maps every character to
// a glyph, and draws each as nothing.
bool DrawsWithInk(const QRawFont& face, char32_t character) {
  const QList<quint32> glyphs = face.glyphIndexesForString(QString::fromUcs4(&character, 1));
  // Glyph 0 is the face's mark for a character it lacks.
  if (glyphs.size() != 1 || glyphs.front() == 0) return false;
  if (!face.pathForGlyph(glyphs.front()).isEmpty()) return true;
  const QImage coverage = face.alphaMapForGlyph(glyphs.front(), QRawFont::PixelAntialiasing);
  const qsizetype bytesOfARow = (static_cast<qsizetype>(coverage.width()) * coverage.depth() + 7) / 8;
  for (int y = 0; y < coverage.height(); ++y) {
    const uchar* const row = coverage.constScanLine(y);
    for (qsizetype x = 0; x < bytesOfARow; ++x) {
      if (row[x] != 0) return true;
    }
  }
  return false;
}

}  // namespace

QFont ProportionalFont(int pixelSize, bool bold) {
  return MakeFont(kProportionalFamily, pixelSize, bold);
}

QFont MonospacedFont(int pixelSize, bool bold) {
  return MakeFont(kMonospacedFamily, pixelSize, bold);
}

QString WhyTheFontCannotDraw(const QFont& font, const QString& text) {
  // The face as Qt draws with it, loaded now if it was not yet: for Japanese text and for
  // any other, since Qt keeps a face for each script it meets.
  for (const QFontDatabase::WritingSystem writingSystem : {QFontDatabase::Any, QFontDatabase::Japanese}) {
    const QRawFont loaded = QRawFont::fromFont(font, writingSystem);
    if (!loaded.isValid()) return QStringLiteral("the font ") + font.family() + QStringLiteral(" cannot be loaded");
    if (loaded.familyName() != font.family()) {
      return QStringLiteral("the font ") + font.family() + QStringLiteral(" cannot be loaded; ") + loaded.familyName() +
             QStringLiteral(" would stand in for it");
    }
    for (const char32_t character : text.toUcs4()) {
      if (!IsDrawn(character)) continue;
      if (!loaded.supportsCharacter(character)) {
        return QStringLiteral("the font ") + font.family() + QStringLiteral(" has no ") + Spelled(character);
      }
      if (!IsBlank(character) && !DrawsWithInk(loaded, character)) {
        return QStringLiteral("the font ") + font.family() + QStringLiteral(" draws nothing for ") + Spelled(character) +
               QStringLiteral("; its file may be damaged");
      }
    }
  }
  return {};
}

bool JapaneseFontsReady(QString* problem) {
  const QStringList families = QFontDatabase::families();
  for (const QString& family : {kProportionalFamily, kMonospacedFamily}) {
    if (!families.contains(family)) {
      *problem = "the font " + family + " is not installed (Debian: fonts-ipafont-gothic)";
      return false;
    }
    // Japanese of each kind the pictures hold: kanji, hiragana, katakana, full-width marks.
    for (const bool bold : {false, true}) {
      *problem = WhyTheFontCannotDraw(MakeFont(family, 20, bold), QStringLiteral("日照障害のシミュレーション（）、。"));
      if (!problem->isEmpty()) return false;
    }
  }
  return true;
}

void RequireTheFontDraws(const QFont& font, const QString& text) {
  const QString why = WhyTheFontCannotDraw(font, text);
  if (!why.isEmpty()) throw DrawingFailed(why.toLocal8Bit().toStdString());
}

void DrawText(QPainter& painter, const QRectF& box, int flags, const QString& text) {
  RequireTheFontDraws(painter.font(), text);
  painter.drawText(box, flags, text);
}

void DrawText(QPainter& painter, const QRect& box, int flags, const QString& text) {
  RequireTheFontDraws(painter.font(), text);
  painter.drawText(box, flags, text);
}

}  // namespace umbrane::generator
