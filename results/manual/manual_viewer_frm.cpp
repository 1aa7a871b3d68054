/*
 * Shows a manual as a column of clickable topic labels beside one stretched page picture that
 * scrolls in its frame. The constructor builds the book and makes a label for each topic;
 * Form_Load builds the book again, fills in the captions and resets the page area. A topic click
 * reads the picture, stores the topic index, puts the page at the top and sets the scroll range
 * from the topic's page height. Scroll changes then go through PlacePage, which takes the height
 * from book_ and mSelectedTopic, so those two must agree whenever it runs.
 */
#include "results/manual/manual_viewer_frm.h"

#include <QImage>
#include <QImageReader>

#include "platform/container_units.h"
#include "platform/image_control.h"
#include "platform/label.h"
#include "platform/picture_box.h"
#include "platform/scroll_bar.h"
#include "platform/ss_command.h"
#include "platform/units.h"

namespace umbrane {
namespace {

constexpr OleColor kWindowGrey = 0xE0E0E0;
constexpr OleColor kTopicText = 0xFF0000;
constexpr OleColor kSelectedTopicText = 0x40C0;
constexpr OleColor kTitleText = 0xC000C0;
constexpr OleColor kMissingPageText = 0x606060;

// A page that cannot be read gives a null picture; the viewer then keeps what it showed.
QImage ReadPagePicture(const QString& path) {
  QImageReader reader(path);
  return reader.read();
}


}  // namespace

// The book is already built here because CreateControls needs the topic count and label places.
// Form_Load replaces it and indexes it by label, so setUpPages must not return fewer topics on its
// second call.
ManualViewerForm::ManualViewerForm(manual::ManualBook (*setUpPages)(), FixedPathResolver resolvePath,
                                   QWidget* parent)
    : Form(parent), setUpPages_(setUpPages), resolvePath_(std::move(resolvePath)), book_(setUpPages()) {
  setAttribute(Qt::WA_DeleteOnClose);  // reopening starts with no page and no topic
  SetCaption(QStringLiteral("操作マニュアル"));
  SetBackColor(kWindowGrey);
  SetClientSizeTwips(15270, 10725);
  SetBorderStyle(FormBorder::kFixedDialog);
  CreateControls();
}

ManualViewerForm::~ManualViewerForm() = default;

void ManualViewerForm::CreateControls() {
  Label1 = new Label(this, QStringLiteral("操作マニュアル"));
  Label1->SetFontSpec(FontSpec{.sizePoints = 18.0, .bold = false});
  Label1->SetForeColor(kTitleText);
  Label1->SetTransparent(true);
  MoveInTwips(Label1, 0, 0, 3255, 375);

  for (const manual::ManualTopic& topic : book_.topics) {
    auto* label = new Label(this);
    label->SetFontSpec(FontSpec{.sizePoints = 12.0, .bold = true});
    label->SetForeColor(kTopicText);
    label->SetBackColor(kWindowGrey);
    // Wrapping is needed for captions whose U+3000 run moves the rest to a second line.
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setCursor(Qt::PointingHandCursor);
    MoveInTwips(label, topic.place.left, topic.place.top, topic.place.width, topic.place.height);
    ItemName1Lbl.Add(label);
  }
  // Labels are added in book order, so the index passed to the handler is also the topic's index
  // in book_.
  ItemName1Lbl.Connect(&Label::Click, [this](int index) { ItemName1Lbl_Click(index); });

  BackPic = new PictureBox(this, BoxBorder::kFixedSingle3D);
  MoveInTwips(BackPic, 3360, 480, 11715, 9975);
  BackPic->SetInnerSize(BackPic->width() - 2 * BackPic->BorderWidth(), BackPic->height() - 2 * BackPic->BorderWidth());
  DocPic = new PictureBox(BackPic, BoxBorder::kNone);
  MoveInTwips(DocPic, 0, 0, 11295, 9855);
  DocImg = new ImageControl(DocPic);
  DocImg->SetStretch(true);
  VScroll1 = new HScrollBar(BackPic);
  VScroll1->setOrientation(Qt::Vertical);
  // Down the whole height of the page area: the designed 8895 twips stop short of its bottom.
  MoveInContainerUnits(VScroll1, 11340.0 / kTwipsPerPixel, 0.0, TwipsToPixels(315), BackPic->canvas().PixelHeight());
  VScroll1->Change = [this] { VScroll1_Change(); };

  CloseCmd = new SSCommand(this, QStringLiteral("閉じる(&C)"));
  MoveInTwips(CloseCmd, 11400, 120, 1335, 375);
  CloseCmd->Click = [this] { CloseCmd_Click(); };
}

void ManualViewerForm::Form_Load() {
  MovePixels(0, 0);
  // PlacePage and the missing-page note both count in these units, so the scale has to be set
  // before either runs.
  DocPic->canvas().Scale(0.0, 0.0, manual::kPageWidthUnits, manual::kPageAreaHeightUnits);
  book_ = setUpPages_();
  for (int i = 0; i < ItemName1Lbl.Count(); ++i) {
    ItemName1Lbl[i]->SetCaption(QString::fromStdString(book_.topics[static_cast<std::size_t>(i)].caption));
    ItemName1Lbl[i]->SetForeColor(kTopicText);
  }
  // With -1 PlacePage uses a height of 0 and the first click has no earlier highlight to undo.
  mSelectedTopic = -1;
  // No page yet: nothing to scroll.
  VScroll1->SetMin(0);
  VScroll1->SetMax(0);
  VScroll1->SetValue(0);
  DocImg->hide();
  PlacePage(0.0);
}

void ManualViewerForm::PlacePage(double top) {
  const float pageHeight =
      mSelectedTopic >= 0 ? book_.topics[static_cast<std::size_t>(mSelectedTopic)].pageHeight : 0.0F;
  // top is 0 or negative. A page of height 1109 is drawn 1330.8 units tall; at scroll value 14 its
  // top is at -700, so its last 630.8 units show in the 900-unit area.
  MoveInContainerUnits(DocImg, 0.0, top, manual::kPageWidthUnits, manual::PageImageHeight(pageHeight));
}

void ManualViewerForm::ItemName1Lbl_Click(int index) {
  if (index < 0 || index >= ItemName1Lbl.Count()) return;
  // The old highlight is undone before the new one is set, so clicking the selected topic again
  // leaves it highlighted.
  if (mSelectedTopic >= 0) ItemName1Lbl[mSelectedTopic]->SetForeColor(kTopicText);
  ItemName1Lbl[index]->SetForeColor(kSelectedTopicText);

  // A missing or unreadable page must not leave another topic's page under this topic's
  // highlight: the page area says what is missing instead.
  const QString relativePath = QString::fromStdString(manual::PageRelativePath(book_, index));
  // Without a resolver the path is empty, the read gives a null picture and the click takes the
  // missing-page branch.
  const QImage page = ReadPagePicture(resolvePath_ ? resolvePath_(relativePath) : QString());
  Canvas& area = DocPic->canvas();
  // Clearing comes before either outcome, so a note printed for an earlier topic does not stay on
  // the canvas.
  area.Cls();
  if (page.isNull()) {
    DocImg->hide();
    area.SetFontSize(12.0);
    area.SetForeColor(kMissingPageText);
    area.CurrentX = 40.0;
    area.CurrentY = 40.0;
    // "/" rather than "\", which Japanese fonts draw as a yen sign.
    QString shownPath = relativePath.mid(1);
    // With the leading backslash already dropped, "\Pic01\Manua41.jpg" is shown as
    // "Pic01/Manua41.jpg".
    shownPath.replace(QLatin1Char('\\'), QLatin1Char('/'));
    area.Print(QStringLiteral("このページの画像がありません（%1）").arg(shownPath));
  } else {
    DocImg->SetPicture(page);
    DocImg->show();
  }

  // The index is stored before PlacePage, which looks up the new topic's height through it. This
  // happens for a missing page too, so highlight, selection and scroll range stay in step.
  mSelectedTopic = static_cast<std::int16_t>(index);
  PlacePage(0.0);
  // The range comes from the book and not from the picture: height 1109 gives 709 * 0.02 = 14.18,
  // so 14.
  VScroll1->SetMax(manual::ScrollMaximum(book_.topics[static_cast<std::size_t>(index)].pageHeight));
  VScroll1->SetMin(0);
  VScroll1->SetValue(0);
}

void ManualViewerForm::VScroll1_Change() { PlacePage(manual::PageTopForScroll(VScroll1->Value())); }

void ManualViewerForm::CloseCmd_Click() { close(); }

Manual3Frm::Manual3Frm(FixedPathResolver resolvePath, QWidget* parent)
    : ManualViewerForm(&manual::SetUpManual3Pages, std::move(resolvePath), parent) {}

Manual4Frm::Manual4Frm(FixedPathResolver resolvePath, QWidget* parent)
    : ManualViewerForm(&manual::SetUpManual4Pages, std::move(resolvePath), parent) {}

}  // namespace umbrane
