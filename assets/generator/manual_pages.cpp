/*
 * Typesets one manual page into an image, block by block from the top. RenderManualPage makes the
 * picture, has PagePainter paint header and footer, and hands it the blocks in order; they share a
 * cursor, `y_`, which moves down past what was drawn. WrappedText breaks and measures running text
 * before it is painted. Layout trouble does not stop the painting: the first problem is kept, and
 * at the end the caller gets a null image and that message. The short functions at the end build
 * the blocks.
 */
#include "assets/generator/manual_pages.h"

#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <QtMath>

#include <memory>

#include "assets/generator/japanese_fonts.h"
#include "assets/generator/new_picture.h"

namespace umbrane::generator {
namespace {

// Everything below is in page pixels at the rendered (double) size.
constexpr int kPageWidth = 1506;
constexpr int kSideMargin = 96;
// 1506 less two margins of 96 gives 1314 pixels for text and figures.
constexpr int kContentWidth = kPageWidth - 2 * kSideMargin;
constexpr int kBodyTop = 262;
// Kept free at the bottom; content that ends below its upper edge is reported by
// PagePainter::Problem.
constexpr int kFooterHeight = 110;

constexpr int kBodyFontSize = 34;
constexpr int kHeadingFontSize = 40;
constexpr int kNoteFontSize = 32;
constexpr int kCaptionFontSize = 28;
constexpr qreal kLineSpacing = 1.62;

const QColor kTitleColour(30, 50, 120);
const QColor kAccentColour(40, 90, 190);
const QColor kTextColour(25, 25, 30);
const QColor kMutedColour(105, 110, 125);

// Wrapped text whose lines all fit the given width; a line that cannot fit (a word longer
// than the width) makes the whole page fail rather than run past the margin.
class WrappedText {
 public:
  WrappedText(const QString& text, const QFont& font, qreal width) : layout_(text, font) {
    RequireTheFontDraws(font, text);
    QTextOption option;
    // Breaks inside a word where no word boundary fits, so Fits() has to catch only what stays too
    // wide even then.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout_.setTextOption(option);
    const QFontMetricsF metrics(font);
    // Needs a font whose size was set in pixels, since Qt reports -1 for one set in points. A body
    // line takes 34 * 1.62, about 55 pixels.
    const qreal lineHeight = font.pixelSize() * kLineSpacing;
    // Centre the glyphs vertically in the taller line box.
    const qreal glyphOffset = (lineHeight - metrics.height()) / 2;
    layout_.beginLayout();
    qreal y = 0;
    for (QTextLine line = layout_.createLine(); line.isValid(); line = layout_.createLine()) {
      // The width decides how many characters this line takes, so it must be set before the line
      // is measured and before the next one is created.
      line.setLineWidth(width);
      line.setPosition(QPointF(0, y + glyphOffset));
      // Half a pixel is allowed for rounding. One line that is too wide marks the whole text.
      fits_ = fits_ && line.naturalTextWidth() <= width + 0.5;
      y += lineHeight;
    }
    layout_.endLayout();
    height_ = y;
  }

  qreal Height() const { return height_; }
  bool Fits() const { return fits_; }
  void Draw(QPainter& painter, QPointF topLeft) const { layout_.draw(&painter, topLeft); }

 private:
  QTextLayout layout_;
  qreal height_ = 0;
  bool fits_ = true;
};

// Paints on an image and keeps a reference to the page, so both must outlive it. Call PaintFrame,
// then PaintBlock in reading order, then Problem.
class PagePainter {
 public:
  PagePainter(QImage& image, const ManualPage& page)
      : painter_(&image), page_(page), bottom_(image.height() - kFooterHeight) {
    painter_.setRenderHint(QPainter::Antialiasing);
    painter_.setRenderHint(QPainter::TextAntialiasing);
    painter_.setRenderHint(QPainter::SmoothPixmapTransform);
  }

  void PaintFrame() {
    const int width = kPageWidth;
    painter_.fillRect(QRect(0, 0, width, 212), QColor(236, 241, 252));
    painter_.fillRect(QRect(0, 212, width, 5), kAccentColour);
    painter_.fillRect(QRect(kSideMargin - 34, 92, 12, 90), kAccentColour);
    painter_.setFont(ProportionalFont(26));
    painter_.setPen(kMutedColour);
    DrawText(painter_, QRect(kSideMargin, 30, kContentWidth, 40), Qt::AlignLeft | Qt::AlignVCenter,
             page_.manualTitle);
    painter_.setFont(ProportionalFont(54, true));
    painter_.setPen(kTitleColour);
    // Takes out the full-width spaces before measuring and drawing, as the title has to fit on a
    // single line.
    const QString title = QString(page_.topic).remove(QChar(0x3000));
    const QRect titleBox(kSideMargin, 84, kContentWidth, 106);
    if (QFontMetrics(painter_.font()).horizontalAdvance(title) > kContentWidth) {
      Fail("the title is wider than the page: " + title);
    }
    DrawText(painter_, titleBox, Qt::AlignLeft | Qt::AlignVCenter, title);

    const int footerTop = bottom_ + 30;
    painter_.setPen(QPen(QColor(200, 205, 215), 2));
    painter_.drawLine(kSideMargin, footerTop, kPageWidth - kSideMargin, footerTop);
    painter_.setFont(ProportionalFont(24));
    painter_.setPen(kMutedColour);
    DrawText(painter_, QRect(kSideMargin, footerTop + 8, kContentWidth, 40),
             Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Umbrane 操作マニュアル"));
    DrawText(painter_, QRect(kSideMargin, footerTop + 8, kContentWidth, 40),
             Qt::AlignRight | Qt::AlignVCenter,
             QStringLiteral("%1 / %2").arg(page_.pageNumber).arg(page_.pageCount));
  }

  void PaintBlock(const ManualBlock& block) {
    switch (block.kind) {
      case ManualBlock::Kind::Heading:
        PaintHeading(block.text);
        break;
      case ManualBlock::Kind::Paragraph:
        PaintText(block.text, ProportionalFont(kBodyFontSize), kSideMargin, kContentWidth);
        y_ += 20;
        break;
      case ManualBlock::Kind::Steps:
        PaintList(block.items, true);
        break;
      case ManualBlock::Kind::Bullets:
        PaintList(block.items, false);
        break;
      case ManualBlock::Kind::Note:
        PaintNote(block.text);
        break;
      case ManualBlock::Kind::Figure:
        PaintFigure(block);
        break;
    }
  }

  // Meaningful only after the last block. A recorded failure goes before the height check, and the
  // gap after the last block counts as content.
  QString Problem() const {
    if (!problem_.isEmpty()) return problem_;
    if (y_ > bottom_) {
      return QStringLiteral("the content is %1 pixels too tall for the page").arg(y_ - bottom_);
    }
    return {};
  }

 private:
  // Keeps the first problem; later ones are dropped, so correcting one may bring up the next.
  void Fail(const QString& problem) {
    if (problem_.isEmpty()) problem_ = problem;
  }

  void PaintText(const QString& text, const QFont& font, qreal left, qreal width,
                 const QColor& colour = kTextColour) {
    const WrappedText wrapped(text, font, width);
    if (!wrapped.Fits()) Fail("a line is wider than the page: " + text);
    painter_.setPen(colour);
    wrapped.Draw(painter_, QPointF(left, y_));
    y_ += wrapped.Height();
  }

  void PaintHeading(const QString& text) {
    y_ += 22;
    const QFont font = ProportionalFont(kHeadingFontSize, true);
    const qreal height = kHeadingFontSize * kLineSpacing;
    painter_.fillRect(QRectF(kSideMargin, y_ + height * 0.2, 10, height * 0.6), kAccentColour);
    const qreal before = y_;
    PaintText(text, font, kSideMargin + 26, kContentWidth - 26, kTitleColour);
    painter_.setPen(QPen(QColor(200, 210, 230), 2));
    painter_.drawLine(QPointF(kSideMargin, y_ + 2), QPointF(kPageWidth - kSideMargin, y_ + 2));
    // One line takes 64.8 pixels and two take 129.6, so anything beyond a pixel of tolerance means
    // that the heading was wrapped.
    if (y_ - before > height + 1) Fail("a heading takes more than one line: " + text);
    y_ += 16;
  }

  void PaintList(const QStringList& items, bool numbered) {
    const qreal indent = 62;
    const QFont font = ProportionalFont(kBodyFontSize);
    // Must use the same formula as WrappedText, or the mark no longer sits level with the item's
    // first line. It is drawn before the text because PaintText moves `y_`.
    const qreal lineHeight = kBodyFontSize * kLineSpacing;
    for (int index = 0; index < items.size(); ++index) {
      const QPointF markCentre(kSideMargin + 24, y_ + lineHeight / 2);
      if (numbered) {
        painter_.setPen(Qt::NoPen);
        painter_.setBrush(kAccentColour);
        painter_.drawEllipse(markCentre, 20, 20);
        painter_.setFont(ProportionalFont(26, true));
        painter_.setPen(Qt::white);
        DrawText(painter_, QRectF(markCentre.x() - 20, markCentre.y() - 20, 40, 40),
                 Qt::AlignCenter, QString::number(index + 1));
      } else {
        painter_.setPen(Qt::NoPen);
        painter_.setBrush(kAccentColour);
        painter_.drawRect(QRectF(markCentre.x() - 7, markCentre.y() - 7, 14, 14));
      }
      PaintText(items.at(index), font, kSideMargin + indent, kContentWidth - indent);
      y_ += 8;
    }
    y_ += 14;
  }

  void PaintNote(const QString& text) {
    const qreal padding = 26;
    const QFont font = ProportionalFont(kNoteFontSize);
    const qreal labelHeight = 44;
    // Wrapped before anything is drawn: the box needs the text's height and has to be painted
    // under it. The text gets 1250 pixels.
    const WrappedText wrapped(text, font, kContentWidth - 2 * padding - 12);
    if (!wrapped.Fits()) Fail("a note line is wider than the page: " + text);
    const QRectF box(kSideMargin, y_, kContentWidth, labelHeight + wrapped.Height() + 2 * padding);
    painter_.setPen(QPen(QColor(230, 170, 60), 2));
    painter_.setBrush(QColor(255, 248, 225));
    painter_.drawRoundedRect(box, 14, 14);
    painter_.setFont(ProportionalFont(28, true));
    painter_.setPen(QColor(190, 110, 0));
    DrawText(painter_, QRectF(box.left() + padding + 12, box.top() + padding - 6, 400, labelHeight),
             Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("ポイント"));
    painter_.setPen(kTextColour);
    wrapped.Draw(painter_, QPointF(box.left() + padding + 12, box.top() + padding + labelHeight));
    y_ = box.bottom() + 26;
  }

  void PaintFigure(const ManualBlock& block) {
    const QRectF area(kSideMargin, y_, kContentWidth, block.figureHeight);
    // Undone after the drawing, so neither the clip nor the pens, fonts and transformations of the
    // figure reach the next block.
    painter_.save();
    painter_.setPen(QPen(QColor(205, 210, 220), 2));
    painter_.setBrush(QColor(250, 251, 253));
    painter_.drawRect(area);
    painter_.setClipRect(area.adjusted(1, 1, -1, -1));
    // The figure gets 12 pixels less on each side and is therefore 1290 wide. Without a drawing
    // function only the empty frame appears.
    if (block.drawFigure) block.drawFigure(painter_, area.adjusted(12, 12, -12, -12));
    painter_.restore();
    y_ = area.bottom() + 10;
    if (!block.text.isEmpty()) {
      const WrappedText caption(block.text, ProportionalFont(kCaptionFontSize), kContentWidth);
      if (!caption.Fits()) Fail("a caption line is wider than the page: " + block.text);
      painter_.setPen(kMutedColour);
      caption.Draw(painter_, QPointF(kSideMargin, y_));
      y_ += caption.Height();
    }
    y_ += 22;
  }

  QPainter painter_;
  const ManualPage& page_;
  const int bottom_;
  qreal y_ = kBodyTop;
  QString problem_;
};

}  // namespace

QSize ManualPageSize(int pageHeight) {
  // Shown at 753 pixels across 850 units and 657 pixels down 900 units; drawn at twice that.
  const double shownHeight = 1.2 * pageHeight * 657.0 / 900.0;
  return QSize(kPageWidth, static_cast<int>(std::lround(2 * shownHeight)));
}

// Returns a null image when the page does not fit and writes the reason to `problem`, which may be
// null. On success `problem` is left untouched.
QImage RenderManualPage(const ManualPage& page, QString* problem) {
  QImage image = NewPicture(ManualPageSize(page.pageHeight), QImage::Format_RGB32);
  image.fill(Qt::white);
  QString found;
  {
    // The inner block ends the painter before the image is returned; Qt wants painting finished
    // before the image is used elsewhere.
    PagePainter painter(image, page);
    painter.PaintFrame();
    for (const ManualBlock& block : page.blocks) painter.PaintBlock(block);
    found = painter.Problem();
  }
  if (!found.isEmpty()) {
    if (problem) *problem = found;
    return {};
  }
  return image;
}

ManualBlock Heading(const QString& text) {
  // The braces fill ManualBlock by position, so this and the builders below depend on the order of
  // its fields.
  return {ManualBlock::Kind::Heading, text, {}, {}, 0};
}

ManualBlock Paragraph(const QString& text) {
  return {ManualBlock::Kind::Paragraph, text, {}, {}, 0};
}

ManualBlock Steps(const QStringList& items) {
  return {ManualBlock::Kind::Steps, {}, items, {}, 0};
}

ManualBlock Bullets(const QStringList& items) {
  return {ManualBlock::Kind::Bullets, {}, items, {}, 0};
}

ManualBlock Note(const QString& text) { return {ManualBlock::Kind::Note, text, {}, {}, 0}; }

ManualBlock Figure(int height, const QString& caption,
                   std::function<void(QPainter&, const QRectF&)> draw) {
  // The caption travels in the text field, and an empty one makes PaintFigure leave the caption
  // out.
  return {ManualBlock::Kind::Figure, caption, {}, std::move(draw), height};
}

}  // namespace umbrane::generator
