/*
 * Converts colours, lengths and font sizes between the form's units and Qt's, each function
 * standing alone.
 */
#include "datepicker/ole_look.h"

#include <QStringList>
#include <cmath>

namespace dayplate {

QColor ToQColor(OleColor color) {
  // Red is the lowest byte, so 0xC00000 becomes a blue of 192; the top byte is ignored.
  return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                static_cast<int>((color >> 16) & 0xFF));
}

OleColor ToOleColor(const QColor& color) {
  return static_cast<OleColor>(color.red()) | (static_cast<OleColor>(color.green()) << 8) |
         (static_cast<OleColor>(color.blue()) << 16);
}

int TwipsToPixels(int twips) { return static_cast<int>(std::nearbyint(twips / 15.0)); }

QFont GothicFont(double points, bool bold) {
  QFont font;
  font.setFamilies({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"),
                    QStringLiteral("IPAGothic")});
  // A point is 1/72 inch, so 9 points become 12 pixels.
  font.setPixelSize(static_cast<int>(std::nearbyint(points * 96.0 / 72.0)));
  font.setBold(bold);
  return font;
}

}  // namespace dayplate
