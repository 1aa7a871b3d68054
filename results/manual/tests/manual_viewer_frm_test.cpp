/*
 * Drives the viewer windows through label clicks and scroll values and reads back what they show.
 * The fixture writes a small application folder with two good pages, one broken one and the rest
 * absent, and Open shows a Manual4Frm whose resolver points there. The tests then compare
 * highlight, picture, page geometry and scroll range after each action. The last test uses
 * Manual3Frm with a resolver that just records the path it is asked for.
 */
#include "results/manual/manual_viewer_frm.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPointer>
#include <QTemporaryDir>

#include "platform/colors.h"
#include "platform/container_units.h"
#include "platform/image_control.h"
#include "platform/label.h"
#include "platform/picture_box.h"
#include "platform/scroll_bar.h"

namespace umbrane {
namespace {

constexpr OleColor kTopicText = 0xFF0000;
constexpr OleColor kSelectedTopicText = 0x40C0;

// An application folder with a few pages of the editor's manual; Manua41.jpg is missing
// and Manua44.jpg is not a picture.
class ManualViewerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(appFolder_.isValid());
    QDir(appFolder_.path()).mkpath(QStringLiteral("Pic01"));
    WritePage(QStringLiteral("Manua40.jpg"), Qt::red);
    WritePage(QStringLiteral("Manua43.jpg"), Qt::green);
    // The file is closed when this object goes out of scope at the end of SetUp, so the text is on
    // disk before a test reads it.
    QFile broken(appFolder_.filePath(QStringLiteral("Pic01/Manua44.jpg")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
  }
  void TearDown() override {
    // The window deletes itself on close; the QPointer is then null and a second delete is
    // avoided.
    if (window_) delete window_.data();
  }
  void WritePage(const QString& name, Qt::GlobalColor colour) {
    // The odd size gives one exact middle pixel, (56, 78), which PageCentre samples.
    QImage page(113, 157, QImage::Format_RGB32);
    page.fill(colour);
    ASSERT_TRUE(page.save(appFolder_.filePath(QStringLiteral("Pic01/") + name), "JPG"));
  }
  void Open() {
    const QString root = appFolder_.path();
    // The root is captured by value because the resolver lives on in the window after Open
    // returns. The relative path brings its own leading separator, so none is added.
    window_ = new Manual4Frm([root](const QString& relative) {
      QString path = relative;
      path.replace(QLatin1Char('\\'), QLatin1Char('/'));
      return root + path;
    });
    window_->Show();
  }
  OleColor TopicColour(int index) {
    return FromQColor(window_->ItemName1Lbl[index]->palette().color(QPalette::WindowText));
  }
  QRgb PageCentre() { return window_->DocImg->Picture().pixel(56, 78); }

  QTemporaryDir appFolder_;
  QPointer<Manual4Frm> window_;
};

TEST_F(ManualViewerTest, OpensWithTheTopicListAndNoPage) {
  Open();
  EXPECT_EQ(window_->Caption(), QStringLiteral("操作マニュアル"));
  ASSERT_EQ(window_->ItemName1Lbl.Count(), 9);
  EXPECT_EQ(window_->ItemName1Lbl[2]->Caption(), QStringLiteral("３・日照シミュレーション　　　　プログラムでの取り扱い"));
  // The topic's top is 2940 twips, which at 15 twips per pixel is 196.
  EXPECT_EQ(window_->ItemName1Lbl[3]->geometry(), QRect(8, 196, 201, 33));
  EXPECT_EQ(window_->SelectedTopic(), -1);
  EXPECT_FALSE(window_->DocImg->isVisible());
  for (int i = 0; i < 9; ++i) EXPECT_EQ(TopicColour(i), kTopicText);
}

// The scroll bar runs down the whole page area, from its top to its bottom edge.
TEST_F(ManualViewerTest, TheScrollBarReachesTheBottomOfThePageArea) {
  Open();
  const PictureBox& area = *window_->BackPic;
  // Both rectangles are in BackPic's coordinates, and QRect's bottom() and right() name the last
  // pixel inside, so equal values mean flush edges.
  const QRect inner(area.CanvasOrigin(), QSize(area.canvas().PixelWidth(), area.canvas().PixelHeight()));
  const QRect bar = window_->VScroll1->geometry();
  EXPECT_EQ(bar.top(), inner.top());
  EXPECT_EQ(bar.bottom(), inner.bottom());
  EXPECT_EQ(bar.right(), inner.right());
  // 315 twips at 15 per pixel.
  EXPECT_EQ(bar.width(), 21);
}

TEST_F(ManualViewerTest, TopicClickLoadsItsPageSizesItAndSetsTheScrollRange) {
  Open();
  window_->ItemName1Lbl[3]->Click();
  EXPECT_TRUE(window_->DocImg->isVisible());
  // JPEG is lossy, so the test asks for a strong green channel and not for the exact colour.
  EXPECT_GT(qGreen(PageCentre()), 200);
  const QRectF page = GeometryInContainerUnits(window_->DocImg);
  // Controls sit on whole pixels. DocPic is 753 by 657 pixels for 850 by 900 units, about 1.13
  // units per pixel across and 1.37 down, hence the 1.5 tolerance.
  EXPECT_NEAR(page.width(), 850.0, 1.5);
  EXPECT_NEAR(page.height(), 1330.8, 1.5);
  EXPECT_NEAR(page.top(), 0.0, 1.0);
  EXPECT_EQ(window_->VScroll1->Max(), 14);
  EXPECT_EQ(window_->VScroll1->Value(), 0);
  EXPECT_EQ(TopicColour(3), kSelectedTopicText);

  window_->VScroll1->SetValue(14);
  // 14 steps of 50 units.
  EXPECT_NEAR(GeometryInContainerUnits(window_->DocImg).top(), -700.0, 1.5);

  // Another topic: only it is highlighted, the page goes back to the top.
  window_->ItemName1Lbl[0]->Click();
  EXPECT_GT(qRed(PageCentre()), 200);
  EXPECT_EQ(window_->VScroll1->Max(), 16);
  EXPECT_EQ(window_->VScroll1->Value(), 0);
  EXPECT_NEAR(GeometryInContainerUnits(window_->DocImg).height(), 1431.6, 1.5);
  EXPECT_EQ(TopicColour(0), kSelectedTopicText);
  EXPECT_EQ(TopicColour(3), kTopicText);
}

TEST_F(ManualViewerTest, AMissingOrBrokenPageShowsNoOtherTopicsPageButTheTopicStillTakesEffect) {
  Open();
  // Taken before any click, as the reference for a canvas with no note on it.
  const QImage blankArea = window_->DocPic->canvas().Image().copy();
  window_->ItemName1Lbl[1]->Click();  // missing
  EXPECT_FALSE(window_->DocImg->isVisible());
  EXPECT_NE(window_->DocPic->canvas().Image(), blankArea) << "the page area says the page is missing";
  EXPECT_EQ(window_->SelectedTopic(), 1);
  // The range follows the topic's page height in the book, so it is set even though no picture was
  // read.
  EXPECT_EQ(window_->VScroll1->Max(), 16);

  window_->ItemName1Lbl[0]->Click();
  EXPECT_TRUE(window_->DocImg->isVisible());
  EXPECT_EQ(window_->DocPic->canvas().Image(), blankArea) << "the note goes with the next page";
  // Scrolled away from the top first, so that the later check for 0 proves the click reset the
  // bar.
  window_->VScroll1->SetValue(5);
  window_->ItemName1Lbl[4]->Click();  // not a picture
  EXPECT_FALSE(window_->DocImg->isVisible()) << "topic 0's page does not stand under topic 4";
  EXPECT_EQ(window_->SelectedTopic(), 4);
  EXPECT_EQ(window_->VScroll1->Max(), 14);
  EXPECT_EQ(window_->VScroll1->Value(), 0);
  EXPECT_EQ(TopicColour(4), kSelectedTopicText);
  EXPECT_EQ(TopicColour(0), kTopicText);
}

TEST_F(ManualViewerTest, ShowingAnOpenViewerAgainKeepsItsPage) {
  Open();
  window_->ItemName1Lbl[3]->Click();
  window_->VScroll1->SetValue(6);
  // Form_Load would set the topic back to -1 and the bar to 0, so the values below survive only if
  // a second Show does not run it again.
  window_->Show();
  EXPECT_EQ(window_->SelectedTopic(), 3);
  EXPECT_EQ(window_->VScroll1->Value(), 6);
  EXPECT_EQ(TopicColour(3), kSelectedTopicText);
}

TEST(ManualViewers, MainWindowManualListsItsSixTopicsFromPic00) {
  // The resolver writes to this local by reference, so the window must be gone before the test
  // returns. Its empty answer leads to the missing-page branch, and no page files are needed.
  QString asked;
  auto* window = new Manual3Frm([&asked](const QString& relative) {
    asked = relative;
    return QString();
  });
  window->Show();
  ASSERT_EQ(window->ItemName1Lbl.Count(), 6);
  window->ItemName1Lbl[5]->Click();
  EXPECT_EQ(asked, QStringLiteral("\\Pic00\\Manual25.jpg"));
  delete window;
}

}  // namespace
}  // namespace umbrane
