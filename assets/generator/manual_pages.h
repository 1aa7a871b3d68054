#pragma once
// The operation manual's pages: one JPEG picture per topic of the two manual viewers, our
// own Japanese text about using this program, laid out on a portrait page.
//
// Page size. The viewer stretches a page to 850 page units wide and 1.2 x its page height
// (1193 or 1109) page units tall, in a page area of 753 x 657 pixels that spans 850 x 900
// units. A page is therefore shown 753 pixels wide and 1.2 x height x 657 / 900 pixels tall
// (1045 or 971), and is rendered at twice that size so it stays sharp when scaled down.

#include <QImage>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QPainter;
class QRectF;

namespace umbrane::generator {

struct ManualBlock {
  enum class Kind {
    Heading,    // a subheading
    Paragraph,  // running text
    Steps,      // numbered steps
    Bullets,    // a list of points
    Note,       // a boxed hint
    Figure,     // a drawing with a caption
  };
  Kind kind = Kind::Paragraph;
  QString text;          // heading, paragraph, note, or figure caption
  QStringList items;     // steps and bullets
  std::function<void(QPainter&, const QRectF&)> drawFigure;
  int figureHeight = 0;  // in page pixels
};

struct ManualPage {
  QString fileName;     // exact name under Pic00/ or Pic01/
  QString topic;        // the viewer's topic caption (its ideographic spaces are dropped)
  int pageHeight = 1193;  // the viewer's page height in page units: 1193 or 1109
  QString manualTitle;  // which manual the page belongs to, shown in the page header
  int pageNumber = 0;
  int pageCount = 0;
  std::vector<ManualBlock> blocks;
};

// The rendered page size for a viewer page height.
QSize ManualPageSize(int pageHeight);

// Lays the page out and draws it. A page whose content does not fit gives a null image and
// says why in `problem`: text is never clipped.
QImage RenderManualPage(const ManualPage& page, QString* problem);

// Shorthands for writing the pages' content.
ManualBlock Heading(const QString& text);
ManualBlock Paragraph(const QString& text);
ManualBlock Steps(const QStringList& items);
ManualBlock Bullets(const QStringList& items);
ManualBlock Note(const QString& text);
ManualBlock Figure(int height, const QString& caption,
                   std::function<void(QPainter&, const QRectF&)> draw);

// manual_text_main.cpp and manual_text_editor.cpp: the two manuals.
std::vector<ManualPage> MainWindowManualPages();
std::vector<ManualPage> EditorManualPages();

}  // namespace umbrane::generator
