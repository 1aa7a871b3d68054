// Drags on the editor's picture, driven through the picture's own mouse input as the user's
// mouse reaches it: however a drag ends (the left release, a popup menu opened by a right
// click, another window taking the mouse, a release the picture never saw), it ends where
// the pointer last was with the button held, the picture shows what a full redraw shows,
// and the next move without a button moves nothing.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>

#include "core/program_flags.h"
#include "lineeditor/tests/editor_window_fixture.h"
#include "platform/menus.h"
#include "platform/user_scale.h"

namespace umbrane {
namespace {

using testing::kMoveOffset;
using testing::kNoOffset;
using testing::kSquareRoof;

enum class DragEnd { kLeftRelease, kRightClickPopup, kWindowDeactivated, kReleaseUnseen };

const char* NameOf(DragEnd end) {
  switch (end) {
    case DragEnd::kLeftRelease: return "left release";
    case DragEnd::kRightClickPopup: return "right click opening the edit menu";
    case DragEnd::kWindowDeactivated: return "another window taking the mouse";
    case DragEnd::kReleaseUnseen: return "release the picture never saw";
  }
  return "";
}

constexpr DragEnd kDragEnds[] = {DragEnd::kLeftRelease, DragEnd::kRightClickPopup, DragEnd::kWindowDeactivated,
                                 DragEnd::kReleaseUnseen};

class DragEndTest : public testing::EditorWindowFixture {
 protected:
  void SetUp() override {
    EditorWindowFixture::SetUp();
    // Shown, so that the window's deactivation reaches the picture as it does on screen.
    gTempLineDataReady = 0;
    editor->Show(&host.owner);
    SetPopupPresenter([this](QMenu& menu) {
      EXPECT_EQ(&menu, editor->EditPhotoLineMenu);
      draggingWhenThePopupOpened.push_back(state.mDragging);  // then dismissed with Esc
    });
  }
  void TearDown() override {
    SetPopupPresenter({});
    EditorWindowFixture::TearDown();
  }

  // A Qt mouse event at the pixel under a point of the picture's user scale, with the move
  // pointer's tip on that point.
  void Send(QEvent::Type type, QPointF tip, Qt::MouseButton button, Qt::MouseButtons held) {
    PictureBox* picture = editor->PhotoPic;
    const UserScale& scale = picture->canvas().Scaling();
    const QPointF at = QPointF(scale.ToDeviceXExact(tip.x() + kMoveOffset.dx) + 0.5,
                               scale.ToDeviceYExact(tip.y() + kMoveOffset.dy) + 0.5) +
                       QPointF(picture->CanvasOrigin());
    QMouseEvent event(type, at, picture->mapToGlobal(at), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(picture, &event);
  }
  void PressLeft(QPointF tip) { Send(QEvent::MouseButtonPress, tip, Qt::LeftButton, Qt::LeftButton); }
  void DragTo(QPointF tip) { Send(QEvent::MouseMove, tip, Qt::NoButton, Qt::LeftButton); }
  void MoveWithoutButton(QPointF tip) { Send(QEvent::MouseMove, tip, Qt::NoButton, Qt::NoButton); }

  void EndDrag(DragEnd end, QPointF tip) {
    switch (end) {
      case DragEnd::kLeftRelease:
        Send(QEvent::MouseButtonRelease, tip, Qt::LeftButton, Qt::NoButton);
        return;
      case DragEnd::kRightClickPopup:
        // The popup swallows the left release: the picture never gets it.
        Send(QEvent::MouseButtonPress, tip, Qt::RightButton, Qt::LeftButton | Qt::RightButton);
        Send(QEvent::MouseButtonRelease, tip, Qt::RightButton, Qt::LeftButton);
        return;
      case DragEnd::kWindowDeactivated: {
        QEvent deactivate(QEvent::WindowDeactivate);
        QCoreApplication::sendEvent(editor.get(), &deactivate);
        return;
      }
      case DragEnd::kReleaseUnseen:
        return;  // the move without a button that follows is all the picture sees
    }
  }

  std::vector<int> draggingWhenThePopupOpened;
};

TEST_F(DragEndTest, ASlopeViewDragEndsWhereTheButtonWasLastHeld) {
  TraceSquareRoofWithWall();  // the roof selected, its wall line highlighted
  ChooseMode(4);
  const QImage selected = Picture();
  const QPointF vertex(kSquareRoof[1][0], kSquareRoof[1][1]);  // slot 1, no wall line on it
  for (DragEnd end : kDragEnds) {
    SCOPED_TRACE(NameOf(end));
    draggingWhenThePopupOpened.clear();
    PressLeft(vertex);
    ASSERT_EQ(state.mDragging, 1);
    ASSERT_EQ(state.mDrag.mDragVertex, 1);
    DragTo(vertex + QPointF(20, 25));
    DragTo(vertex + QPointF(30, 35));
    const float heldX = state.lines.gTopAreaX[1];
    const float heldY = state.lines.gTopAreaY[1];
    EXPECT_FLOAT_EQ(heldX, vertex.x() + 30);
    EXPECT_FLOAT_EQ(heldY, vertex.y() + 35);

    EndDrag(end, vertex + QPointF(30, 35));
    MoveWithoutButton(vertex + QPointF(90, -70));
    MoveWithoutButton(vertex + QPointF(-60, 10));
    EXPECT_EQ(state.mDragging, -1);
    EXPECT_EQ(state.lines.gTopAreaX[1], heldX);
    EXPECT_EQ(state.lines.gTopAreaY[1], heldY);
    if (end == DragEnd::kRightClickPopup) {
      EXPECT_EQ(draggingWhenThePopupOpened, std::vector<int>{-1});
    }
    // The picture agrees with the tables: it is what the full redraw of the selection draws.
    const QImage ended = Picture();
    editor->ShowSlopeLineMap(0, 0);
    EXPECT_TRUE(ended == Picture()) << "the picture is not the full redraw's";

    // Dragged back by the next drag, the picture of the selection returns.
    PressLeft(vertex + QPointF(30, 35));
    DragTo(vertex);
    Send(QEvent::MouseButtonRelease, vertex, Qt::LeftButton, Qt::NoButton);
    EXPECT_TRUE(Picture() == selected) << "the selection's picture did not come back";
  }
}

TEST_F(DragEndTest, AFlatViewDragEndsWithThePictureOfAFullRedraw) {
  TraceSquareRoof();
  editor->PressViewRibbon(1);
  ASSERT_EQ(state.mViewMode, kFlatView);
  const float rate = state.pFlatMapRate;
  const int start = state.lines.gEachTopAreaStartNum[0];
  // Selected with a double-click in its middle.
  float middleX = 0.0f;
  float middleY = 0.0f;
  for (int slot = start; slot < start + 4; ++slot) {
    middleX += state.lines.gFlatTopAreaX[slot] * rate / 4;
    middleY += state.lines.gFlatTopAreaY[slot] * rate / 4;
  }
  DoubleClick(middleX, middleY, kNoOffset);
  ASSERT_EQ(state.pActiveTopArea, 0);
  ChooseMode(4);
  const QPointF corner(state.lines.gFlatTopAreaX[start + 2] * rate, state.lines.gFlatTopAreaY[start + 2] * rate);
  for (DragEnd end : kDragEnds) {
    SCOPED_TRACE(NameOf(end));
    draggingWhenThePopupOpened.clear();
    const float cornerX = state.lines.gFlatTopAreaX[start + 2];
    PressLeft(corner);
    ASSERT_EQ(state.mDragging, 1);
    ASSERT_EQ(state.mDrag.mDragVertex, start + 2);
    DragTo(corner + QPointF(25, -15));
    DragTo(corner + QPointF(40, -30));
    const float heldX = state.lines.gFlatTopAreaX[start + 2];
    const float heldY = state.lines.gFlatTopAreaY[start + 2];
    EXPECT_GT(heldX, cornerX);

    EndDrag(end, corner + QPointF(40, -30));
    MoveWithoutButton(corner + QPointF(-80, 60));
    EXPECT_EQ(state.mDragging, -1);
    EXPECT_EQ(state.lines.gFlatTopAreaX[start + 2], heldX);
    EXPECT_EQ(state.lines.gFlatTopAreaY[start + 2], heldY);
    if (end == DragEnd::kRightClickPopup) {
      EXPECT_EQ(draggingWhenThePopupOpened, std::vector<int>{-1});
    }
    // No trace of the drag's own drawing: the height label at the footprint's new middle,
    // no doubled edges or circles, as the view drawn again at its zoom shows it.
    const QImage ended = Picture();
    editor->DrawFlatMap(0);
    editor->DrawFlatScaleBar(TheFlatZoom().gFlatScaleNum);
    editor->DrawNorthArrow();
    EXPECT_TRUE(ended == Picture()) << "the picture is not the full redraw's";

    PressLeft(corner + QPointF(40, -30));
    DragTo(corner);
    Send(QEvent::MouseButtonRelease, corner, Qt::LeftButton, Qt::NoButton);
  }
}

// The drag ends before the edit menu opens: an entry chosen there acts on the dragged
// point where it was left, and a later move in move mode drags nothing.
TEST_F(DragEndTest, AnEntryChosenFromTheMenuOfARightClickFindsTheDragEnded) {
  TraceSquareRoofWithWall();
  ChooseMode(4);
  SetPopupPresenter([this](QMenu& menu) {
    draggingWhenThePopupOpened.push_back(state.mDragging);
    EXPECT_EQ(&menu, editor->EditPhotoLineMenu);
    editor->InputModeMenu[4]->Action()->trigger();  // move mode chosen again
  });
  const QPointF vertex(kSquareRoof[2][0], kSquareRoof[2][1]);
  PressLeft(vertex);
  DragTo(vertex + QPointF(12, -8));
  EndDrag(DragEnd::kRightClickPopup, vertex + QPointF(12, -8));
  EXPECT_EQ(draggingWhenThePopupOpened, std::vector<int>{-1});
  MoveWithoutButton(vertex + QPointF(70, 70));
  EXPECT_FLOAT_EQ(state.lines.gTopAreaX[2], vertex.x() + 12);
  EXPECT_FLOAT_EQ(state.lines.gTopAreaY[2], vertex.y() - 8);
}

}  // namespace
}  // namespace umbrane
