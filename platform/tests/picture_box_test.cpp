#include <QTest>
#include <gtest/gtest.h>

#include "core/testing/hang_guard.h"
#include "platform/container_units.h"
#include "platform/picture_box.h"
#include "event_log.h"

namespace umbrane {
namespace {

using testing::EventLog;

// The plan view's scale: 884 x 678 pixels, site 50 px left of centre, y up.
void UsePlanScale(PictureBox& box) {
  box.SetInnerSize(884, 678);
  box.canvas().Scale(50 - 884 / 2.0, 678 / 2.0, 884, -678);
}

TEST(PictureBox, QtMouseInputArrivesInTheRuntimeOrderAndUserScale) {
  PictureBox box;
  UsePlanScale(box);
  box.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&box, testing::kHangGuardMilliseconds));
  EventLog log;
  testing::RecordMouseEvents(box, log);
  // Qt gives a widget press, release, double-click, release for a double-click.
  QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(392, 339));
  QTest::mouseDClick(&box, Qt::LeftButton, {}, QPoint(392, 339));
  QTest::mouseRelease(&box, Qt::LeftButton, {}, QPoint(392, 339));
  EXPECT_EQ(log, (EventLog{"down 1 (0,0)", "up 1 (0,0)", "click", "dblclick", "up 1 (0,0)"}));
}

TEST(PictureBox, MovesArriveWithoutButtonsAndPositionsFollowTheScale) {
  PictureBox box;
  UsePlanScale(box);
  box.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&box, testing::kHangGuardMilliseconds));
  EventLog log;
  testing::RecordMouseEvents(box, log);
  QTest::mouseMove(&box, QPoint(402, 329));
  QTest::mousePress(&box, Qt::RightButton, {}, QPoint(1, 1));  // (0, 0) would mean the centre
  // Outside the box while the button is down: still ours, in user units past the edge.
  QTest::mouseRelease(&box, Qt::RightButton, {}, QPoint(-8, 700));
  ASSERT_GE(log.size(), 4u);
  EXPECT_EQ(log[log.size() - 4], "move 0 (10,10)");
  EXPECT_EQ(log[log.size() - 3], "down 2 (-391,338)");
  EXPECT_EQ(log[log.size() - 2], "up 2 (-400,-361)");
  EXPECT_EQ(log.back(), "click");
}

// The window going inactive or out of sight ends a press held on a box inside it, once.
TEST(PictureBox, APressHeldWhenItsWindowGoesInactiveOrHiddenEnds) {
  QWidget window;
  auto* box = new PictureBox(&window);
  UsePlanScale(*box);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, testing::kHangGuardMilliseconds));
  EventLog log;
  testing::RecordMouseEvents(*box, log);
  QTest::mousePress(box, Qt::LeftButton, {}, QPoint(392, 339));
  QEvent deactivate(QEvent::WindowDeactivate);
  QCoreApplication::sendEvent(&window, &deactivate);
  QCoreApplication::sendEvent(&window, &deactivate);
  EXPECT_EQ(log, (EventLog{"down 1 (0,0)", "lost 1"}));
  QTest::mouseRelease(box, Qt::LeftButton, {}, QPoint(392, 339));
  log.clear();
  QTest::mousePress(box, Qt::RightButton, {}, QPoint(392, 339));
  window.hide();
  EXPECT_EQ(log, (EventLog{"down 2 (0,0)", "lost 2"}));
}

TEST(PictureBox, BorderTakesTwoPixelsEachSide) {
  PictureBox box(nullptr, BoxBorder::kFixedSingle3D);
  box.resize(785, 657);
  box.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&box, testing::kHangGuardMilliseconds));
  EXPECT_EQ(box.canvas().PixelWidth(), 781);
  EXPECT_EQ(box.canvas().PixelHeight(), 653);
  EXPECT_EQ(box.ToUser(QPointF(2, 2)), QPointF(0, 0));
}

TEST(PictureBox, CanvasFollowsAGeometrySetBeforeTheBoxIsShown) {
  QWidget form;
  PictureBox box(&form, BoxBorder::kFixedSingle3D);
  box.setGeometry(4, 0, 377, 353);  // not shown: Qt holds the resize event back
  EXPECT_EQ(box.canvas().PixelWidth(), 373);
  EXPECT_EQ(box.canvas().PixelHeight(), 349);
  box.canvas().Scale(-100, 100, 200, -200);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form, testing::kHangGuardMilliseconds));
  EXPECT_DOUBLE_EQ(box.canvas().ScaleWidth(), 200);  // the late resize event changes nothing
  EXPECT_DOUBLE_EQ(box.canvas().ScaleHeight(), -200);
}

TEST(PictureBox, ShowsTheCanvasImage) {
  PictureBox box;
  box.SetInnerSize(40, 30);
  box.canvas().FilledBox(10, 10, 19, 19, Rgb(255, 0, 0));
  const QImage shown = box.grab().toImage();
  EXPECT_EQ(shown.pixelColor(15, 15), QColor(255, 0, 0));
  EXPECT_EQ(shown.pixelColor(5, 5), QColor(255, 255, 255));
}

TEST(ContainerUnits, ChildInAPictureBoxIsPlacedInItsUserScale) {
  PictureBox box;
  UsePlanScale(box);
  QWidget panel(&box);
  // Left 0, Top 0 puts the panel's top-left corner on the site.
  MoveInContainerUnits(&panel, 0, 0, 133, 37);
  EXPECT_EQ(panel.geometry(), QRect(392, 339, 133, 37));
  MoveInContainerUnits(&panel, -100, 50);
  EXPECT_EQ(panel.geometry(), QRect(292, 289, 133, 37));
  const QRectF back = GeometryInContainerUnits(&panel);
  EXPECT_DOUBLE_EQ(back.x(), -100);
  EXPECT_DOUBLE_EQ(back.y(), 50);
  EXPECT_DOUBLE_EQ(back.width(), 133);
}

TEST(ContainerUnits, TwipsAndPlainContainers) {
  QWidget form;
  QWidget child(&form);
  MoveInTwips(&child, 6500, 300, 3375, 2715);
  EXPECT_EQ(child.geometry(), QRect(433, 20, 225, 181));
  MoveInContainerUnits(&child, 8, 224, 129, 65);
  EXPECT_EQ(child.geometry(), QRect(8, 224, 129, 65));
}

}  // namespace
}  // namespace umbrane
