// The demonstrations' pictures of menus and pointers: the plan view's right-button menu
// with the entry of the computation about to run highlighted, the editor's file menu with
// its image entry highlighted, and the arrows and ellipse that point the viewer at a
// control. The menu texts are the program's own menu captions.

#include <QPainter>
#include <QPainterPath>

#include <vector>

#include "assets/generator/generated_pictures.h"
#include "assets/generator/japanese_fonts.h"
#include "assets/generator/new_picture.h"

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
  bool submenu = false;
};

// The pictures are shown at their own size, so the menus are drawn compactly enough to fit
// whole: every entry and separator of the real menu appears.
struct MenuStyle {
  int width;
  int fontSize;
  int textIndent;
  int entryHeight;
  int separatorHeight;
};

MenuLine Entry(const QString& caption) { return {caption, {}, true, false}; }
MenuLine Separator() { return {{}, {}, true, false}; }
MenuLine DisabledEntry(const QString& caption, const QString& shortcut) {
  return {caption, shortcut, false, false};
}
MenuLine SubmenuEntry(const QString& caption) { return {caption, {}, true, true}; }

int LineHeight(const MenuLine& line, const MenuStyle& style) {
  return line.caption.isEmpty() ? style.separatorHeight : style.entryHeight;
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
QRect PaintMenu(QImage& image, const std::vector<MenuLine>& lines, int highlighted,
                const MenuStyle& style) {
  int height = 4;
  for (const MenuLine& line : lines) height += LineHeight(line, style);
  const int width = style.width;
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  // A soft shadow on the right and below, as a popup has.
  painter.fillRect(QRect(3, 3, width, height), QColor(0, 0, 0, 60));
  painter.fillRect(QRect(0, 0, width, height), kMenuBackground);
  painter.setPen(kMenuBorder);
  painter.drawRect(QRect(0, 0, width - 1, height - 1));
  painter.setFont(ProportionalFont(style.fontSize));
  QRect highlightRect;
  int y = 2;
  for (int index = 0; index < static_cast<int>(lines.size()); ++index) {
    const MenuLine& line = lines[static_cast<std::size_t>(index)];
    if (line.caption.isEmpty()) {
      painter.setPen(QColor(200, 200, 200));
      painter.drawLine(6, y + style.separatorHeight / 2, width - 7, y + style.separatorHeight / 2);
      y += style.separatorHeight;
      continue;
    }
    const QRect row(2, y, width - 4, style.entryHeight);
    const QColor textColour =
        index == highlighted ? QColor(Qt::white) : (line.enabled ? kText : kDisabledText);
    if (index == highlighted) {
      painter.fillRect(row, kHighlight);
      highlightRect = row;
    }
    painter.setPen(textColour);
    DrawText(painter, row.adjusted(style.textIndent, 0, -8, 0), Qt::AlignLeft | Qt::AlignVCenter,
             line.caption);
    if (!line.shortcut.isEmpty()) {
      DrawText(painter, row.adjusted(style.textIndent, 0, -8, 0), Qt::AlignRight | Qt::AlignVCenter,
               line.shortcut);
    }
    if (line.submenu) {
      const QPointF tip(row.right() - 6, row.center().y() + 0.5);
      painter.setPen(Qt::NoPen);
      painter.setBrush(textColour);
      painter.drawPolygon(QPolygonF({tip, tip + QPointF(-4, -4), tip + QPointF(-4, 4)}));
    }
    y += style.entryHeight;
  }
  return highlightRect;
}

QImage TransparentImage(int width, int height) {
  QImage image = NewPicture(QSize(width, height), QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  return image;
}

}  // namespace

QImage DrawPopupMenuPicture(HighlightedComputation entry) {
  // The plan view's right-button menu "編集(&E)" as it pops up: its visible entries between
  // separators, the access keys shown underlined-style in brackets.
  const std::vector<MenuLine> lines = {
      Separator(),
      Entry("高さ(H)"),
      Separator(),
      DisabledEntry("削除(D)", "Ctrl+D"),
      Separator(),
      Separator(),
      Entry("ポイントでの日照予測"),
      Separator(),
      Entry("日照予測エリアで指定時間での日照予測"),
      Separator(),
      Entry("日照予測エリアでの1日平均日照予測"),
      Separator(),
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
  const QRect target = PaintMenu(image, lines, highlighted, {264, 12, 14, 19, 5});
  QPainter painter(&image);
  // The pointer rests on the entry, right of its text.
  PaintPointerArrow(painter, QPointF(target.right() - 14, target.center().y()), 1.0);
  return image;
}

QImage DrawEditorFileMenuPicture() {
  // The editor's "ファイル(&F)" menu with the image entry highlighted: 150 x 139.
  QImage image = TransparentImage(150, 139);
  QPainter painter(&image);
  painter.fillRect(QRect(0, 0, 150, 20), QColor(230, 230, 236));
  painter.setFont(ProportionalFont(13));
  painter.setPen(kText);
  DrawText(painter, QRect(6, 0, 80, 20), Qt::AlignLeft | Qt::AlignVCenter,
           QStringLiteral("ファイル(F)"));
  painter.end();

  QImage menu = TransparentImage(150, 119);
  const std::vector<MenuLine> lines = {
      Separator(),
      Entry("画像ファイル読込み(P)"),
      Separator(),
      SubmenuEntry("サンプル画像"),
      Separator(),
      Entry("データ読込み(D)"),
      Separator(),
      SubmenuEntry("サンプルデータ"),
      Separator(),
      Entry("データ保存(S)"),
      Separator(),
  };
  const QRect target = PaintMenu(menu, lines, 1, {146, 11, 8, 17, 5});
  painter.begin(&image);
  painter.drawImage(QPoint(0, 20), menu);
  PaintPointerArrow(painter, QPointF(target.right() - 12, 20 + target.center().y()), 1.0);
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
