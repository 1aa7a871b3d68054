#include "assets/generator/japanese_fonts.h"

#include <QFontDatabase>
#include <QStringList>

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

}  // namespace

QFont ProportionalFont(int pixelSize, bool bold) {
  return MakeFont(kProportionalFamily, pixelSize, bold);
}

QFont MonospacedFont(int pixelSize, bool bold) {
  return MakeFont(kMonospacedFamily, pixelSize, bold);
}

bool JapaneseFontsInstalled(QString* missing) {
  const QStringList families = QFontDatabase::families();
  for (const QString& family : {kProportionalFamily, kMonospacedFamily}) {
    if (!families.contains(family)) {
      if (missing) *missing = family;
      return false;
    }
  }
  return true;
}

}  // namespace umbrane::generator
