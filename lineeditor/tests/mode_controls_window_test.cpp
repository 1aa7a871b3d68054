// After every command the editor's pointer, its pressed mode ribbon and its view agree with
// the input mode and the view in force: the commands that change a mode or a view on the
// way (the clear-all and photo buttons in the flat view, the edit menu's entries, the stop
// entry, a refused switch, a cancelled file command).
#include <gtest/gtest.h>

#include <QAction>
#include <QImage>

#include "lineeditor/tests/editor_window_fixture.h"
#include "platform/command_button.h"
#include "platform/dialogs.h"
#include "platform/menus.h"
#include "platform/text_box.h"

namespace umbrane {
namespace {

using testing::kNoOffset;

const QString kModePointers[] = {
    {},
    QStringLiteral("\\ico\\Magnify.cur"),
    QStringLiteral("\\ico\\RedPen.ICO"),
    QStringLiteral("\\ico\\BluePen.ICO"),
    QStringLiteral("\\ico\\MovePen.ICO"),
    QStringLiteral("\\ico\\AddPen.ICO"),
    QStringLiteral("\\ico\\Remove.ICO"),
    QStringLiteral("\\ico\\ARW10NW2.ICO"),
};

class ModeControlsTest : public testing::EditorWindowFixture {
 protected:
  void SetUp() override {
    EditorWindowFixture::SetUp();
    SetPopupPresenter([this](QMenu&) { ++popups; });  // each popup dismissed
  }
  void TearDown() override {
    SetPopupPresenter({});
    EditorWindowFixture::TearDown();
  }

  // The ribbons and the pointer show `mode`, and it is the mode in force: its ribbon down
  // (none of ribbons 1 to 7 for mode 0) and its pointer on the window and the picture.
  ::testing::AssertionResult ShowMode(int mode) const {
    if (state.mInputMode != mode) return ::testing::AssertionFailure() << "mode " << state.mInputMode << " in force";
    for (int ribbon = 1; ribbon <= 7; ++ribbon) {
      const bool down = editor->InputModeRbn[ribbon]->Value() == kRibbonDown;
      if (down != (ribbon == mode)) return ::testing::AssertionFailure() << "ribbon " << ribbon << (down ? " down" : " up");
    }
    if (mode == 0) {
      if (!ShowDefaultPointer()) return ::testing::AssertionFailure() << "not the default pointer";
      return ::testing::AssertionSuccess();
    }
    return ShowPointer(kModePointers[mode]);
  }
  ::testing::AssertionResult ShowView(EditorViewMode view) const {
    const bool flat = view == kFlatView;
    if (state.mViewMode != view) return ::testing::AssertionFailure() << "view " << state.mViewMode << " in force";
    if ((editor->SlopeOrFlatRbn[1]->Value() == kRibbonDown) != flat ||
        (editor->SlopeOrFlatRbn[0]->Value() == kRibbonDown) == flat) {
      return ::testing::AssertionFailure() << "the view ribbons show the other view";
    }
    if (editor->DispFlatMapMenu->Checked() != flat || editor->DispSlopeMapMenu->Checked() == flat) {
      return ::testing::AssertionFailure() << "the view entries show the other view";
    }
    return ::testing::AssertionSuccess();
  }
  void FlatViewInMoveMode() {
    TraceSquareRoof();
    editor->PressViewRibbon(1);
    ASSERT_EQ(state.mViewMode, kFlatView);
    ChooseMode(4);
    ASSERT_TRUE(ShowMode(4));
  }

  int popups = 0;
};

TEST_F(ModeControlsTest, ClearAllInTheFlatViewStartsAgainInModeZeroOnTheSlopeView) {
  FlatViewInMoveMode();
  editor->ResetDataCmd->click();
  EXPECT_TRUE(ShowView(kSlopeView));
  EXPECT_TRUE(ShowMode(0));
  // A press acts where the arrow points.
  editor->PhotoPic->MouseDown(kLeftButton, 0, 30, 20);
  EXPECT_FLOAT_EQ(state.mLastX, 30.0f);
  EXPECT_FLOAT_EQ(state.mLastY, 20.0f);

  // The one-click mode, kept over view switches, ends as well.
  editor->LoadSamplePhotoMenu_Click();
  ChooseMode(7);
  ASSERT_TRUE(ShowMode(7));
  editor->ResetDataCmd->click();
  EXPECT_TRUE(ShowMode(0));
}

TEST_F(ModeControlsTest, ThePhotoButtonInTheFlatViewGoesBackToTheSlopeViewFirst) {
  TraceSquareRoof();
  editor->ClearPhotoCmd->click();  // the photograph hidden, the lines alone
  ASSERT_EQ(editor->ClearPhotoCmd->Caption(), QStringLiteral("戻す"));
  editor->PressViewRibbon(1);
  ChooseMode(1);
  ASSERT_TRUE(ShowMode(1));

  editor->ClearPhotoCmd->click();
  EXPECT_EQ(editor->ClearPhotoCmd->Caption(), QStringLiteral("画像消去"));
  EXPECT_TRUE(ShowView(kSlopeView));
  EXPECT_TRUE(ShowMode(0));
  // The photograph with its own size and image coordinates, the lines on it.
  const QImage& photo = editor->PhotoPic2.Picture();
  EXPECT_EQ(editor->PhotoPic->canvas().Picture(), photo);
  EXPECT_EQ(editor->PhotoPic->canvas().PixelWidth(), photo.width());
  EXPECT_EQ(editor->PhotoPic->canvas().ScaleWidth(), photo.width());
  const QImage shown = Picture();
  editor->ShowSlopeLineMap(-1, -1);
  EXPECT_TRUE(Picture() == shown);
  // Clicks of the zoom mode no longer draw a plan over it: the slope view has no zoom.
  EXPECT_FALSE(editor->InputModeRbn[1]->isEnabled());
  Press(0, 0, kNoOffset);
  Press(0, 0, kNoOffset, kRightButton);  // the edit menu, as in mode 0
  EXPECT_TRUE(Picture() == shown);
  EXPECT_EQ(popups, 1);

  // Hiding the photograph from the flat view works on the slope view too.
  editor->PressViewRibbon(1);
  editor->ClearPhotoCmd->click();
  EXPECT_EQ(editor->ClearPhotoCmd->Caption(), QStringLiteral("戻す"));
  EXPECT_TRUE(ShowView(kSlopeView));
  EXPECT_TRUE(editor->PhotoPic->canvas().Picture().isNull());
}

TEST_F(ModeControlsTest, MenuEntriesAndTheStopEntryShowTheirModeOnTheRibbons) {
  ChooseMode(2);
  editor->InputModeMenu[4]->Action()->trigger();
  EXPECT_TRUE(ShowMode(4));
  editor->InputModeMenu[3]->Action()->trigger();
  EXPECT_TRUE(ShowMode(3));
  editor->StopDrawLineMenu->Action()->trigger();
  EXPECT_TRUE(ShowMode(0));
  editor->InputModeMenu[6]->Action()->trigger();
  EXPECT_TRUE(ShowMode(6));
  editor->InputModeMenu[0]->Action()->trigger();
  EXPECT_TRUE(ShowMode(0));

  // In the flat view the menu's move entry shows its own pointer, with the move ribbon.
  TraceSquareRoof();
  editor->PressViewRibbon(1);
  editor->InputModeMenu[1]->Action()->trigger();
  EXPECT_TRUE(ShowMode(1));
  editor->InputModeMenu[4]->Action()->trigger();
  EXPECT_EQ(state.mInputMode, 4);
  EXPECT_EQ(editor->InputModeRbn[4]->Value(), kRibbonDown);
  EXPECT_EQ(editor->InputModeRbn[1]->Value(), kRibbonUp);
  EXPECT_TRUE(ShowPointer(QStringLiteral("\\ico\\POINT14.ICO")));
  editor->StopDrawLineMenu->Action()->trigger();
  EXPECT_TRUE(ShowMode(0));
}

TEST_F(ModeControlsTest, ARefusedFlatViewAndCancelledFileCommandsKeepTheModesPointer) {
  ChooseMode(4);
  editor->VerHeightTxt->SetText(QString());
  editor->IncliHeightTxt->SetText(QString());
  editor->PressViewRibbon(1);  // refused: no altitudes
  EXPECT_TRUE(ShowView(kSlopeView));
  EXPECT_TRUE(ShowMode(4));
  editor->DispFlatMapMenu->Action()->trigger();
  EXPECT_TRUE(ShowView(kSlopeView));
  EXPECT_TRUE(ShowMode(4));

  editor->OPenPhotoMenu_Click();  // the open dialog cancelled
  EXPECT_TRUE(ShowMode(4));
  editor->OpenDataMenu_Click();
  EXPECT_TRUE(ShowMode(4));
  dialogs.QueueOpenAnswer(FileDialogResult::Chosen(folder.filePath(QStringLiteral("lines.csv"))));
  editor->OpenDataMenu_Click();  // refused by its extension
  EXPECT_TRUE(ShowMode(4));
}

}  // namespace
}  // namespace umbrane
