/*
 * Exercises the control wrappers through their callbacks and their painted pixels. Most tests set
 * a callback that records events, drive the control from code or with simulated input, and compare
 * the record with the exact order expected. Painting is checked on a grabbed image at a few chosen
 * pixels. Buttons and labels in arrays are created with new and belong to their parent window.
 */
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/testing/hang_guard.h"
#include "platform/command_button.h"
#include "platform/control_array.h"
#include "platform/drop_down_list.h"
#include "platform/image_control.h"
#include "platform/label.h"
#include "platform/option_button.h"
#include "platform/scroll_bar.h"
#include "platform/ss_command.h"
#include "platform/ss_panel.h"
#include "platform/text_box.h"

namespace umbrane {
namespace {

TEST(TextBox, ChangeComesForEveryChangeFromCodeOrTypingButNotForTheSameText) {
  TextBox box;
  std::vector<std::string> seen;
  box.Change = [&] { seen.push_back(box.Text().toStdString()); };
  box.SetText(QStringLiteral("35.5"));
  box.SetText(QStringLiteral("35.5"));
  box.SetText(QString());
  QTest::keyClicks(&box, QStringLiteral("12"));
  // The repeated "35.5" adds no entry, while clearing the box does. The two typed keys arrive as
  // two separate changes.
  EXPECT_EQ(seen, (std::vector<std::string>{"35.5", "", "1", "12"}));
}

TEST(TextBox, ASetInsideChangeRaisesANestedChange) {
  TextBox box;
  std::vector<std::string> seen;
  // A range check that resets a bad value to "0"; the reset passes the check.
  box.Change = [&] {
    seen.push_back(box.Text().toStdString());
    if (box.Text().toDouble() > 90) box.SetText(QStringLiteral("0"));
  };
  // 95 is over 90, so the handler sets "0" and Change runs again inside the first call. 0 passes
  // the check, which ends the nesting after two entries.
  box.SetText(QStringLiteral("95"));
  EXPECT_EQ(seen, (std::vector<std::string>{"95", "0"}));
  EXPECT_EQ(box.Text(), QStringLiteral("0"));
}

TEST(TextBox, KeyDownReportsEnterAsThirteen) {
  TextBox box;
  std::vector<int> codes;
  box.KeyDown = [&](int code, int) { codes.push_back(code); };
  QTest::keyClick(&box, Qt::Key_Return);
  QTest::keyClick(&box, Qt::Key_A);
  // Return arrives as 13 and not as Qt's own much larger key code. For the letter A the two codes
  // agree at 65.
  EXPECT_EQ(codes, (std::vector<int>{13, 65}));
}

TEST(DropDownList, ClickOnEveryCodeSetEvenUnchangedAndOutOfRangeIsRefused) {
  DropDownList list;
  // 31 items with indexes 0 to 30, so 31 is the first index refused at the top. At the bottom -1
  // is accepted and means no selection, and -2 is refused.
  for (int i = 0; i <= 30; ++i) list.AddItem(QString::number(i));
  int clicks = 0;
  list.Click = [&] { ++clicks; };
  EXPECT_TRUE(list.SetListIndex(10));
  EXPECT_TRUE(list.SetListIndex(10));
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(list.Text(), QStringLiteral("10"));
  EXPECT_FALSE(list.SetListIndex(31));
  EXPECT_FALSE(list.SetListIndex(-2));
  // A refused index raises no Click and leaves the old choice in place.
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(list.ListIndex(), 10);
  EXPECT_TRUE(list.SetListIndex(-1));
  EXPECT_EQ(list.Text(), QString());
  EXPECT_EQ(list.ListCount(), 31);
  EXPECT_EQ(list.List(30), QStringLiteral("30"));
}

TEST(DropDownList, AUserChoiceRaisesClickOnce) {
  DropDownList list;
  list.AddItem(QStringLiteral("0"));
  list.AddItem(QStringLiteral("1"));
  int clicks = 0;
  list.Click = [&] { ++clicks; };
  list.show();
  QTest::keyClick(&list, Qt::Key_Down);  // the keyboard chooses on a closed list
  // One key press must give one event, although both the control and its user-input path could
  // report it.
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(list.ListIndex(), 1);
}

TEST(HScrollBar, ChangeOnCodeSetsAndReleaseNotWhileDragging) {
  HScrollBar bar;
  bar.SetMin(48);
  bar.SetMax(240);
  bar.SetSmallChange(1);
  bar.SetLargeChange(12);
  std::vector<std::string> events;
  bar.Change = [&] { events.push_back("change " + std::to_string(bar.Value())); };
  bar.Scroll = [&] { events.push_back("scroll"); };
  // The second set to 96 is silent, so one event is expected from the two calls.
  bar.SetValue(96);
  bar.SetValue(96);
  EXPECT_EQ(events, (std::vector<std::string>{"change 96"}));
  events.clear();
  // A thumb drag: moves while down report Scroll only; the release brings one Change.
  bar.setSliderDown(true);
  // While the slider is down and tracking is off, a new position emits sliderMoved and leaves the
  // value alone until the release.
  bar.setSliderPosition(100);
  bar.setSliderPosition(120);
  EXPECT_EQ(events, (std::vector<std::string>{"scroll", "scroll"}));
  bar.setSliderDown(false);
  EXPECT_EQ(events.back(), "change 120");
  events.clear();
  bar.triggerAction(QAbstractSlider::SliderSingleStepAdd);
  bar.triggerAction(QAbstractSlider::SliderPageStepSub);
  // From 120 the arrow adds the small change of 1, giving 121, and the track click takes off the
  // large change of 12, giving 109.
  EXPECT_EQ(events, (std::vector<std::string>{"change 121", "change 109"}));
}

TEST(OptionButton, ExcludeEachOtherWithinTheirContainer) {
  // Each container is declared before its buttons and so is destroyed after them. In the other
  // order the parent would try to delete children that live on the stack.
  QWidget frame;
  OptionButton small(&frame, QStringLiteral("小"));
  OptionButton large(&frame, QStringLiteral("大"));
  QWidget other;
  OptionButton elsewhere(&other);
  small.SetValue(true);
  elsewhere.SetValue(true);
  large.SetValue(true);
  EXPECT_FALSE(small.Value());
  EXPECT_TRUE(large.Value());
  // It has another parent, so turning on `large` releases `small` but not this one.
  EXPECT_TRUE(elsewhere.Value());
}

TEST(CommandButtons, ClickMnemonicPictureAndPointerCrossings) {
  QWidget window;
  SSCommand save(&window, QStringLiteral("画面の保存(&S)"));
  ControlArray<SSCommand> moves;
  for (int i = 0; i < 4; ++i) moves.Add(new SSCommand(&window));
  std::vector<std::string> events;
  save.Click = [&] { events.push_back("save"); };
  save.MouseEnter = [&] { events.push_back("enter"); };
  save.MouseLeave = [&] { events.push_back("leave"); };
  // One handler serves the whole array and learns from the index which button was clicked.
  moves.Connect(&SSCommand::Click, [&](int index) { events.push_back("move " + std::to_string(index)); });
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, testing::kHangGuardMilliseconds));
  QTest::mouseClick(&save, Qt::LeftButton);
  EXPECT_EQ(save.shortcut(), QKeySequence(Qt::ALT | Qt::Key_S));  // the caption's mnemonic
  moves[2]->click();
  // The crossing events are sent straight to the button, so the test does not depend on where the
  // real pointer is.
  QEnterEvent enterEvent(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
  QApplication::sendEvent(&save, &enterEvent);
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(&save, &leave);
  EXPECT_EQ(events, (std::vector<std::string>{"save", "move 2", "enter", "leave"}));
  QImage arrow(24, 24, QImage::Format_RGB32);
  arrow.fill(Qt::black);
  moves[0]->SetPicture(arrow);
  // The icon size follows the picture, so the arrow is shown at its own 24 by 24 pixels.
  EXPECT_EQ(moves[0]->iconSize(), QSize(24, 24));
  EXPECT_EQ(moves[0]->Caption(), QString());
}

// A picture wider than the face (the demo buttons' 80 x 42 photo on a 61 x 41 button) is cut
// evenly at both sides, not squeezed; the caption stays on a light band at the bottom.
TEST(CommandButtons, AFacePictureCoversTheFaceBehindTheCaption) {
  SSCommand button(nullptr, QStringLiteral("デモ-1"));
  button.resize(61, 41);
  QImage photo(80, 42, QImage::Format_RGB32);
  photo.fill(Qt::blue);
  for (int y = 0; y < 42; ++y) {
    // Filling 41 rows from 42 scales the photo by about 0.98, to some 78 columns for a face of 61.
    // About 8 go at each side, more than this red strip of 5. Squeezed into 61 columns instead,
    // the strip would still reach pixel 3.
    for (int x = 0; x < 5; ++x) photo.setPixel(x, y, qRgb(255, 0, 0));  // cut away
  }
  button.SetFacePicture(photo);
  const QImage face = button.grab().toImage();
  EXPECT_EQ(face.pixel(3, 5), qRgb(0, 0, 255)) << "the left strip is cut, not squeezed in";
  EXPECT_EQ(face.pixel(30, 10), qRgb(0, 0, 255));
  // Row 36 is near the bottom of the 41 rows. The photo is pure blue there, with no red at all, so
  // a high red value can only come from the band.
  EXPECT_GT(qRed(face.pixel(4, 36)), 150) << "the caption's band is light";
  EXPECT_EQ(button.Caption(), QStringLiteral("デモ-1"));
}

TEST(Label, TransparentLabelShowsItsContainerAndLabelArraysPassTheIndex) {
  QWidget window;
  window.setAutoFillBackground(true);
  QPalette black;
  black.setColor(QPalette::Window, Qt::black);
  window.setPalette(black);
  window.resize(100, 40);
  // The caption is empty, so no text can cover the pixel that is checked in the middle.
  Label version(&window, QString());
  version.setGeometry(0, 0, 100, 40);
  version.SetTransparent(true);
  version.SetForeColor(Rgb(255, 255, 0));
  const QImage shown = window.grab().toImage();
  // The label covers the whole window, so black here is the window's own background showing
  // through.
  EXPECT_EQ(shown.pixelColor(50, 20), QColor(0, 0, 0));

  ControlArray<Label> names;
  names.Add(new Label(&window, QStringLiteral("a")));
  names.Add(new Label(&window, QStringLiteral("b")));
  int clicked = -1;
  names.Connect(&Label::Click, [&](int index) { clicked = index; });
  QTest::mouseClick(names[1], Qt::LeftButton);
  EXPECT_EQ(clicked, 1);
}

TEST(ImageControl, StretchesItsPictureOverItsSize) {
  ImageControl image;
  image.resize(464, 318);
  QImage picture(600, 455, QImage::Format_RGB32);
  picture.fill(QColor(0, 0, 128));
  image.SetPicture(picture);
  const QImage shown = image.grab().toImage();
  // The last pixel of a 464 by 318 control. Together with the first pixel it shows that the
  // picture reaches both ends.
  EXPECT_EQ(shown.pixelColor(463, 317), QColor(0, 0, 128));
  EXPECT_EQ(shown.pixelColor(0, 0), QColor(0, 0, 128));
}

TEST(SSPanel, ShowsItsCaptionOverItsBackColour) {
  SSPanel panel(nullptr, QStringLiteral("デモ中"));
  panel.resize(133, 37);
  panel.SetBackColor(Rgb(255, 255, 255));
  const QImage shown = panel.grab().toImage();
  int dark = 0;
  // The scan keeps 10 columns and 5 rows away from the edges, so the bevel is left out. On a white
  // back colour any dark pixel inside must belong to the caption.
  for (int x = 10; x < 123; ++x)
    for (int y = 5; y < 32; ++y) dark += qGray(shown.pixel(x, y)) < 128;
  // A low limit, since the exact number of dark pixels depends on the font.
  EXPECT_GT(dark, 20);
}

}  // namespace
}  // namespace umbrane
