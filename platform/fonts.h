// Fonts as the windows name them (a face, a size in points, bold) mapped onto what this
// machine has. The Japanese Gothic faces the windows were designed with are not here:
// "ＭＳ Ｐゴシック" maps to IPAPGothic (proportional) and "ＭＳ ゴシック" to IPAGothic.
#pragma once

#include <QFont>
#include <QString>

namespace umbrane {

inline const QString kDefaultFontName = QStringLiteral("ＭＳ Ｐゴシック");
inline constexpr double kDefaultFontPoints = 9.0;

struct FontSpec {
  QString name = kDefaultFontName;
  double sizePoints = kDefaultFontPoints;  // fractional sizes such as 11.25 are kept
  bool bold = false;

  bool operator==(const FontSpec&) const = default;
};

// The installed face that stands in for a design face name; other names pass unchanged.
QString InstalledFaceFor(const QString& designName);

// A QFont sized in pixels at 96 DPI, so text is the same size on every screen and on
// canvases, which have no screen.
QFont MakeFont(const FontSpec& request);

// Registers the substitutions with Qt (so widgets given a design face name find the
// installed one) and sets the application's default UI font. Call once after the
// QApplication exists.
void InstallJapaneseFonts();

}  // namespace umbrane
