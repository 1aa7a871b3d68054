// The demonstrations' pictures of menus and pointers: the plan view's right-button menu
// with the entry of the computation about to run highlighted, the editor's file menu with
// its image entry highlighted, and the arrows and ellipse that point the viewer at a
// control. The menu texts are the program's own menu captions.

#include <QPainter>
#include <QPainterPath>

#include <vector>

#include "assets/generator/generated_pictures.h"
#include "assets/generator/japanese_fonts.h"

namespace umbrane::generator {
namespace {

const QColor kMenuBackground(246, 246, 246);
const QColor kMenuBorder(120, 120, 120);
const QColor kHighlight(0, 84, 200);
const QColor kText(20, 20, 20);
const QColor kDisabledText(150, 150, 150);

struct MenuLine {
  QString caption;      // empty: a separator
  QString shortcut;
  bool enabled = true;
};

constexpr int kEntryHeight = 22;
constexpr int kSeparatorHeight = 9;

int LineHeight(const MenuLine& line) {
  return line.caption.isEmpty() ? kSeparatorHeight : kEntryHeight;
}

// The arrow pointer of the pictures, its point at `tip`.
void PaintPointerArrow(QPainter& painter, QPointF tip, qreal scale) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.translate(tip);
  painter.scale(scale, scale);
  QPainterPath arrow;
  arrow.moveTo(0, 0);
  arrow.lineTo(0, 17);
  arrow.lineTo(4, 13);
  arrow.lineTo(7.5, 20.5);
  arrow.lineTo(10.5, 19);
  arrow.lineTo(7, 12);
  arrow.lineTo(12, 12);
  arrow.closeSubpath();
  painter.setPen(QPen(Qt::black, 1.2 / scale, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin));
  painter.setBrush(Qt::white);
  painter.drawPath(arrow);
  painter.restore();
}

// Draws a menu at the top left of `image` and returns the rectangle of the highlighted line.
QRect PaintMenu(QImage& image, const std::vector<MenuLine>& lines, int highlighted, int width) {
  int height = 4;
  for (const MenuLine& line : lines) height += LineHeight(line);
  QPainter painter(&image);
  // A soft shadow on the right and below, as a popup has.
  painter.fillRect(QRect(4, 4, width, height), QColor(0, 0, 0, 60));
  painter.fillRect(QRect(0, 0, width, height), kMenuBackground);
  painter.setPen(kMenuBorder);
  painter.drawRect(QRect(0, 0, width - 1, height - 1));
  painter.setFont(ProportionalFont(13));
  QRect highlightRect;
  int y = 2;
  for (int index = 0; index < static_cast<int>(lines.size()); ++index) {
    const MenuLine& line = lines[static_cast<std::size_t>(index)];
    if (line.caption.isEmpty()) {
      painter.setPen(QColor(200, 200, 200));
      painter.drawLine(6, y + kSeparatorHeight / 2, width - 7, y + kSeparatorHeight / 2);
      y += kSeparatorHeight;
      continue;
    }
    const QRect row(2, y, width - 4, kEntryHeight);
    if (index == highlighted) {
      painter.fillRect(row, kHighlight);
      highlightRect = row;
    }
    painter.setPen(index == highlighted ? Qt::white : (line.enabled ? kText : kDisabledText));
    painter.drawText(row.adjusted(20, 0, -8, 0), Qt::AlignLeft | Qt::AlignVCenter, line.caption);
    if (!line.shortcut.isEmpty()) {
      painter.drawText(row.adjusted(20, 0, -10, 0), Qt::AlignRight | Qt::AlignVCenter,
                       line.shortcut);
    }
    y += kEntryHeight;
  }
  return highlightRect;
}

QImage TransparentImage(int width, int height) {
  QImage image(width, height, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  return image;
}

}  // namespace

QImage DrawPopupMenuPicture(HighlightedComputation entry) {
  // The plan view's right-button menu "編集(&E)" as it pops up: its visible entries between
  // separators, the access keys shown underlined-style in brackets.
  const std::vector<MenuLine> lines = {
      {"", "", true},
      {"高さ(H)", "", true},
      {"", "", true},
      {"削除(D)", "Ctrl+D", false},
      {"", "", true},
      {"", "", true},
      {"ポイントでの日照予測", "", true},
      {"", "", true},
      {"日照予測エリアで指定時間での日照予測", "", true},
      {"", "", true},
      {"日照予測エリアでの1日平均日照予測", "", true},
      {"", "", true},
  };
  int highlighted = 6;
  QSize size(281, 146);
  switch (entry) {
    case HighlightedComputation::Point:
      break;
    case HighlightedComputation::OneTime:
      highlighted = 8;
      size = QSize(282, 145);
      break;
    case HighlightedComputation::DailyMean:
      highlighted = 10;
      size = QSize(281, 161);
      break;
  }
  QImage image = TransparentImage(size.width(), size.height());
  const QRect target = PaintMenu(image, lines, highlighted, 262);
  QPainter painter(&image);
  PaintPointerArrow(painter, QPointF(target.right() - 40, target.center().y()), 1.1);
  return image;
}

QImage DrawEditorFileMenuPicture() {
  // The editor's "ファイル(&F)" menu with the image entry highlighted: 150 x 139.
  QImage image = TransparentImage(150, 139);
  QPainter painter(&image);
  painter.fillRect(QRect(0, 0, 150, 20), QColor(230, 230, 236));
  painter.setFont(ProportionalFont(13));
  painter.setPen(kText);
  painter.drawText(QRect(6, 0, 80, 20), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("ファイル(F)"));
  painter.end();

  QImage menu = TransparentImage(146, 116);
  const std::vector<MenuLine> lines = {
      {"画像ファイル読込み(P)", "", true}, {"", "", true},
      {"サンプル画像", "▸", true},          {"", "", true},
      {"データ読込み(D)", "", true},       {"", "", true},
      {"サンプルデータ", "▸", true},        {"", "", true},
  };
  const QRect target = PaintMenu(menu, lines, 0, 140);
  painter.begin(&image);
  painter.drawImage(QPoint(0, 20), menu);
  PaintPointerArrow(painter, QPointF(target.right() - 18, 20 + target.center().y()), 1.0);
  return image;
}

QImage DrawLargePointerArrowPicture() {
  // 309 x 249: a broad arrow pointing down to the right, towards the altitude frame.
  QImage image = TransparentImage(309, 249);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.translate(30, 30);
  painter.rotate(38);
  QPainterPath arrow;
  arrow.moveTo(0, -22);
  arrow.lineTo(230, -22);
  arrow.lineTo(230, -55);
  arrow.lineTo(310, 0);
  arrow.lineTo(230, 55);
  arrow.lineTo(230, 22);
  arrow.lineTo(0, 22);
  arrow.closeSubpath();
  painter.setPen(QPen(QColor(150, 0, 0), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.setBrush(QColor(235, 40, 40, 220));
  painter.drawPath(arrow);
  return image;
}

QImage DrawMousePointerPicture() {
  // 37 x 49: the plain arrow pointer, enlarged.
  QImage image = TransparentImage(37, 49);
  QPainter painter(&image);
  PaintPointerArrow(painter, QPointF(3, 3), 2.0);
  return image;
}

QImage DrawEllipseOutlinePicture() {
  // 201 x 113: a red ring drawn around a frame of controls.
  QImage image = TransparentImage(201, 113);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(230, 20, 20), 4));
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(QRectF(4, 4, 193, 105));
  return image;
}

}  // namespace umbrane::generator
