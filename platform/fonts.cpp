#include "platform/fonts.h"

#include <QApplication>
#include <QStringList>
#include <algorithm>

#include "platform/units.h"

namespace umbrane {
namespace {

struct FaceMapping {
  const char* designName;
  const char* installedFace;
};

// Full-width design names and their half-width spellings, which files sometimes carry.
constexpr FaceMapping kFaceMappings[] = {
    {"ＭＳ Ｐゴシック", "IPAPGothic"}, {"MS PGothic", "IPAPGothic"},
    {"ＭＳ ゴシック", "IPAGothic"},    {"MS Gothic", "IPAGothic"},
    {"ＭＳ Ｐ明朝", "IPAPGothic"},     {"ＭＳ 明朝", "IPAGothic"},
};

// When the IPA faces are missing, these still carry Japanese glyphs.
const QStringList kFallbackFaces = {QStringLiteral("Noto Sans CJK JP"),
                                    QStringLiteral("IPAGothic")};

}  // namespace

QString InstalledFaceFor(const QString& designName) {
  for (const auto& mapping : kFaceMappings) {
    if (designName == QString::fromUtf8(mapping.designName)) {
      return QString::fromUtf8(mapping.installedFace);
    }
  }
  return designName;
}

QFont MakeFont(const FontSpec& request) {
  QFont font;
  font.setFamilies(QStringList{InstalledFaceFor(request.name)} + kFallbackFaces);
  // Whole pixels: 12 pt = 16 px, 11.25 pt = 15 px, 10 pt = 13 px.
  font.setPixelSize(std::max(1, RoundToDevicePixel(PointsToPixels(request.sizePoints))));
  font.setBold(request.bold);
  font.setStyleStrategy(QFont::PreferDefault);
  return font;
}

void InstallJapaneseFonts() {
  for (const auto& mapping : kFaceMappings) {
    QFont::insertSubstitutions(QString::fromUtf8(mapping.designName),
                               QStringList{QString::fromUtf8(mapping.installedFace)} +
                                   kFallbackFaces);
  }
  QApplication::setFont(MakeFont(FontSpec{}));
}

}  // namespace umbrane
