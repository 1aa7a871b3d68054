// The editor window driven through its picture's mouse events in the slope view: tracing,
// wall lines with their height, selection, drags, insertion and deletion down to removal,
// the input modes with their pointers and refusals, the menus, the photo buttons and the
// edit count; and the flat view's drawing, selection and zoom.
#include <gtest/gtest.h>

#include <QImage>
#include <QMenu>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/testing/building_table_builder.h"
#include "lineeditor/tests/editor_window_fixture.h"
#include "platform/command_button.h"
#include "platform/menus.h"
#include "platform/text_box.h"

namespace umbrane {
namespace {

using testing::kAddDeleteOffset;
using testing::kMoveOffset;
using testing::kNoOffset;
using testing::kPenOffset;
using testing::kSquareRoof;

// Adds nothing of its own; the separate name gives these tests their own suite while the window,
// its state and the mouse helpers come from the shared fixture.
class EditorWindowTest : public testing::EditorWindowFixture {};

// Two refusals end in this same text: a whole roof and a single inserted vertex that no longer
// fit.
const QString kBuildingTableFull = QStringLiteral("最大建物数に達しました。");

// A square is stored as five vertices because the closing copy of the first one is counted, so
// slot 4 must equal corner 0. The outline in progress has to be empty after the commit, or the
// next press would continue the old one.
TEST_F(EditorWindowTest, TracedOutlineClosesIntoARoofAndCountsOneEdit) {
  TraceSquareRoof();
  ASSERT_EQ(state.lines.gEachTopAreaNumber, 1);
  EXPECT_EQ(state.lines.gEachTopAreaPointNum[0], 5);
  EXPECT_FLOAT_EQ(state.lines.gTopAreaX[4], kSquareRoof[0][0]);
  EXPECT_FLOAT_EQ(state.lines.gTopAreaY[4], kSquareRoof[0][1]);
  EXPECT_EQ(state.mOutline.mLineCount, 0);
  EXPECT_EQ(state.mEditCount, 1);
  EXPECT_EQ(state.pActiveTopArea, -1);  // a new roof is not selected
}

// The coordinates given to the mouse helpers name the tool's tip; the offset argument turns them
// into the pointer position. The picture with the band at (30, 10) serves as reference: after a
// detour to (-100, -60) the same band must give the same picture, so a leftover pixel from either
// position fails the comparison.
TEST_F(EditorWindowTest, OutlineBandFollowsThePenTipAndErasesItself) {
  ChooseMode(2);
  Press(-40, 40, kPenOffset);
  EXPECT_FLOAT_EQ(state.mOutline.mLineX[0], -40.0f);  // the pen's tip, not the pointer's centre
  EXPECT_FLOAT_EQ(state.mOutline.mLineY[0], 40.0f);
  const QImage pressed = Picture();
  Move(30, 10, kPenOffset);
  const QImage band = Picture();
  EXPECT_NE(band, pressed);
  Move(-100, -60, kPenOffset);
  Move(30, 10, kPenOffset);
  EXPECT_EQ(Picture(), band);  // the band in between was erased pixel for pixel
  EXPECT_FLOAT_EQ(state.mCurX, 30.0f);
  EXPECT_FLOAT_EQ(state.mCurY, 10.0f);
}

// Follows one wall line through its states: mWallState becomes 1 with the press near a corner,
// stays 1 while the band moves or an end is refused, and returns to 0 once the line is stored. The
// stored line names its roof by index, and its height is shown only because the line was
// completed.
TEST_F(EditorWindowTest, WallLineFromASelectedRoofShowsItsHeight) {
  TraceSquareRoof();
  ChooseMode(3);
  DoubleClick(0, 0, kPenOffset);  // selects the roof under the press
  ASSERT_EQ(state.pActiveTopArea, 0);
  Press(kSquareRoof[3][0] + 2, kSquareRoof[3][1], kPenOffset);  // near a vertex: the wall line starts there
  EXPECT_EQ(state.mWallState, 1);
  // Read after the starting press, so the two moves that follow account for the whole difference.
  const int before = state.mEditCount;
  const QImage started = Picture();
  Move(-40, -80, kPenOffset);
  const QImage band = Picture();
  Move(-40, -100, kPenOffset);
  EXPECT_EQ(state.mEditCount, before + 2);  // every rubber-band move counts
  // Going back to the first band position must reproduce its picture exactly, which shows that the
  // band drawn to -100 was removed completely.
  Move(-40, -80, kPenOffset);
  EXPECT_EQ(Picture(), band);
  EXPECT_NE(band, started);
  // A press near a vertex of the selected roof is no ground end: the band stays.
  Press(kSquareRoof[2][0] - 3, kSquareRoof[2][1], kPenOffset);
  EXPECT_EQ(state.mWallState, 1);
  EXPECT_EQ(state.walls.gWallEdgeNumber, 0);
  Press(-40, -100, kPenOffset);
  ASSERT_EQ(state.walls.gWallEdgeNumber, 1);
  EXPECT_EQ(state.walls.gWallEdgefotEachTopArea[0], 0);
  EXPECT_FLOAT_EQ(state.walls.gFirstWallEdgeX[0], kSquareRoof[3][0]);  // snapped onto the vertex
  EXPECT_FLOAT_EQ(state.walls.gFirstWallEdgeY[0], kSquareRoof[3][1]);
  EXPECT_FLOAT_EQ(state.walls.gSecondWallEdgeY[0], -100.0f);
  EXPECT_EQ(state.mWallState, 0);
  EXPECT_FALSE(editor->HeightTxt->Text().isEmpty());
  // The height must also reach the shared view geometry, not just the text box.
  EXPECT_GT(TheObliqueViewState().geometry.gFlatHeight, 0.0f);
}

// The press lands exactly on a roof corner, so it is the missing selection, not the distance, that
// keeps the wall line from starting.
TEST_F(EditorWindowTest, WallPressesWithoutASelectionDrawNothing) {
  TraceSquareRoof();
  ChooseMode(3);
  const QImage before = Picture();
  Press(kSquareRoof[0][0], kSquareRoof[0][1], kPenOffset);
  Move(0, -100, kPenOffset);
  EXPECT_EQ(state.mWallState, 0);
  EXPECT_EQ(Picture(), before);
}

TEST_F(EditorWindowTest, AStartedWallLineIsDroppedByEveryChangeOfSelection) {
  // A started wall line belongs to the selected roof. If it outlived the selection, the next press
  // could store it for a roof that is no longer selected or no longer exists, so each of these
  // actions has to end both.
  const std::vector<std::pair<std::string, std::function<void()>>> changes = {
      {"double-click outside", [&] { DoubleClick(300, 300, kPenOffset); }},
      {"select ribbon", [&] { ChooseMode(0); }},
      {"stop entry", [&] { editor->StopDrawLineMenu_Click(); }},
      {"roof removal", [&] { editor->Remove1TopAreaMenu_Click(); }},
      {"slope view again", [&] { editor->PressViewRibbon(0); }},
      {"flat view", [&] { editor->PressViewRibbon(1); }},
      {"deletion that removes the roof",
       [&] {
         // The square has four corners: the first deletion leaves a triangle, and the second would
         // leave less than that, so it removes the roof and with it the selection.
         ChooseMode(6);  // keeps the selection and the started line
         DoubleClick(kSquareRoof[1][0], kSquareRoof[1][1], kAddDeleteOffset);
         DoubleClick(kSquareRoof[2][0], kSquareRoof[2][1], kAddDeleteOffset);
         EXPECT_EQ(state.lines.gEachTopAreaNumber, 0);
       }},
  };
  for (const auto& [name, change] : changes) {
    SCOPED_TRACE(name);
    // Emptied tables make the roof traced next number 0 again, whatever the previous row left
    // behind.
    editor->ResetDataCmd_Click();
    TraceSquareRoof();
    ChooseMode(3);
    DoubleClick(0, 0, kPenOffset);
    Press(kSquareRoof[0][0], kSquareRoof[0][1], kPenOffset);
    // Without this check a row could pass although no wall line had been started for the change to
    // drop.
    ASSERT_EQ(state.mWallState, 1);
    change();
    EXPECT_EQ(state.pActiveTopArea, -1);
    EXPECT_EQ(state.mWallState, 0);
  }
}

// Covers three kinds of drag in turn: a plain vertex, a wall line's ground end, and a vertex that
// also carries a wall line's top. Each moves different stored points and treats the height text
// differently.
TEST_F(EditorWindowTest, DragsMoveThePenTipAndGiveBackThePictureOnTheWayBack) {
  TraceSquareRoofWithWall();
  ChooseMode(4);
  const QImage selected = Picture();
  // The first vertex carries the closing copy along.
  Press(kSquareRoof[0][0], kSquareRoof[0][1], kMoveOffset);
  EXPECT_EQ(state.mDragging, -1);  // pressed and released
  // The Press helper also releases the button, so holding it takes the raw event. In the move mode
  // the pointer sits 13 to the right of and 13 below the tip (y grows upwards), hence +13 and -13
  // to put the tip on the corner.
  editor->PhotoPic->MouseDown(1, 0, kSquareRoof[0][0] + 13, kSquareRoof[0][1] - 13);
  ASSERT_EQ(state.mDragging, 1);
  Move(-52.5f, 47.25f, kMoveOffset);
  EXPECT_FLOAT_EQ(state.lines.gTopAreaX[0], -52.5f);
  EXPECT_FLOAT_EQ(state.lines.gTopAreaY[0], 47.25f);
  // Slot 4 is the closing copy; if it stayed behind, the outline would no longer close.
  EXPECT_FLOAT_EQ(state.lines.gTopAreaX[4], -52.5f);
  EXPECT_FLOAT_EQ(state.lines.gTopAreaY[4], 47.25f);
  EXPECT_NE(Picture(), selected);
  // Back on the original corner the picture must equal the one before the drag, which holds only
  // if each intermediate drawing was erased exactly.
  Move(kSquareRoof[0][0], kSquareRoof[0][1], kMoveOffset);
  EXPECT_EQ(Picture(), selected);
  editor->PhotoPic->MouseUp(1, 0, 0, 0);
  EXPECT_EQ(state.mDragging, -1);

  // The wall's ground end: its height is shown after the release.
  editor->HeightTxt->SetText(QString());
  editor->PhotoPic->MouseDown(1, 0, kSquareRoof[3][0] + 13, -100 - 13);
  ASSERT_EQ(state.mDrag.mDragWallFoot, 0);
  Move(-40, -130, kMoveOffset);
  EXPECT_FLOAT_EQ(state.walls.gSecondWallEdgeY[0], -130.0f);
  // Still empty although the foot has already moved to -130: the height waits for the release.
  EXPECT_TRUE(editor->HeightTxt->Text().isEmpty());
  editor->PhotoPic->MouseUp(1, 0, 0, 0);
  const QString footHeight = editor->HeightTxt->Text();
  EXPECT_FALSE(footHeight.isEmpty());

  // The vertex that carries the wall's top: the top follows, the height text stays.
  editor->PhotoPic->MouseDown(1, 0, kSquareRoof[3][0] + 13, kSquareRoof[3][1] - 13);
  ASSERT_EQ(state.mDrag.mDragWallTop, 0);
  Move(-45, -35, kMoveOffset);
  editor->PhotoPic->MouseUp(1, 0, 0, 0);
  EXPECT_FLOAT_EQ(state.walls.gFirstWallEdgeX[0], -45.0f);
  EXPECT_FLOAT_EQ(state.walls.gFirstWallEdgeY[0], -35.0f);
  // The line now spans 95 in y, from -35 to -130, instead of 90, yet the text is not worked out
  // again for this kind of drag.
  EXPECT_EQ(editor->HeightTxt->Text(), footHeight);
}

// The stored count includes the closing copy, so it goes from 5 to 4 for a triangle. Deleting one
// more corner would leave no area, so the whole roof goes, and that still counts as a single edit.
TEST_F(EditorWindowTest, DeletingVerticesDownToThreeRemovesTheRoof) {
  TraceSquareRoof();
  ChooseMode(6);
  DoubleClick(0, 0, kAddDeleteOffset);  // selects
  ASSERT_EQ(state.pActiveTopArea, 0);
  const int before = state.mEditCount;
  DoubleClick(kSquareRoof[1][0], kSquareRoof[1][1], kAddDeleteOffset);
  EXPECT_EQ(state.lines.gEachTopAreaPointNum[0], 4);
  EXPECT_EQ(state.mEditCount, before + 1);
  DoubleClick(kSquareRoof[2][0], kSquareRoof[2][1], kAddDeleteOffset);
  EXPECT_EQ(state.lines.gEachTopAreaNumber, 0);
  EXPECT_EQ(state.pActiveTopArea, -1);
  // The removal entry acts on the selected roof, so it has to go off together with the selection.
  EXPECT_FALSE(editor->Remove1TopAreaMenu->Enabled());
  EXPECT_EQ(state.mEditCount, before + 2);
}

// No selecting double-click is needed here, since tracing with a wall leaves the roof selected and
// choosing the delete mode keeps it so. The foot lies well below the nearest corner, so the hit is
// on the wall line and the five roof vertices must survive.
TEST_F(EditorWindowTest, DeletingAtAWallsGroundEndDeletesThatWallLineOnly) {
  TraceSquareRoofWithWall();
  ChooseMode(6);
  DoubleClick(kSquareRoof[3][0], -100, kAddDeleteOffset);
  EXPECT_EQ(state.walls.gWallEdgeNumber, 0);
  EXPECT_EQ(state.lines.gEachTopAreaPointNum[0], 5);
  EXPECT_EQ(state.pActiveTopArea, 0);
}

TEST_F(EditorWindowTest, AddAndDeleteAwayFromTheRoofClearTheSelectionWithoutRedrawing) {
  TraceSquareRoof();
  for (int mode : {5, 6}) {
    SCOPED_TRACE(mode);
    // Passing through the select mode clears any selection left by the previous round, so the
    // double-click below has to make a new one.
    ChooseMode(0);
    ChooseMode(mode);
    DoubleClick(0, 0, kAddDeleteOffset);
    ASSERT_EQ(state.pActiveTopArea, 0);
    // Only the add mode's selection switches the removal entry on; the delete mode's keeps it.
    if (mode == 5) {
      EXPECT_TRUE(editor->Remove1TopAreaMenu->Enabled());
    }
    const QImage highlighted = Picture();
    DoubleClick(200, -200, kAddDeleteOffset);
    EXPECT_EQ(state.pActiveTopArea, -1);
    EXPECT_FALSE(editor->Remove1TopAreaMenu->Enabled());
    // The selection is gone from the state, but the highlight stays on the picture until something
    // else redraws it. Code that reads the picture as a sign of the selection would be wrong here.
    EXPECT_EQ(Picture(), highlighted);
    EXPECT_EQ(state.lines.gEachTopAreaPointNum[0], 5);
  }
}

// The click at (10, 43) is carried onto the top edge, giving (10, 40). That edge runs from corner
// 0 to corner 1, so the new vertex takes slot 1, the later ones move up, and the stored count
// rises from 5 to 6.
TEST_F(EditorWindowTest, InsertedVertexLiesOnTheEdgeAndCountsAsAnEdit) {
  TraceSquareRoof();
  ChooseMode(5);
  DoubleClick(0, 0, kAddDeleteOffset);
  ASSERT_EQ(state.pActiveTopArea, 0);
  const int before = state.mEditCount;
  DoubleClick(10, 43, kAddDeleteOffset);  // 3 above the top edge
  ASSERT_EQ(state.lines.gEachTopAreaPointNum[0], 6);
  EXPECT_FLOAT_EQ(state.lines.gTopAreaX[1], 10.0f);
  EXPECT_FLOAT_EQ(state.lines.gTopAreaY[1], 40.0f);
  EXPECT_EQ(state.mEditCount, before + 1);
}

// Each row provokes one refusal and must add exactly one message. The rows also check what the
// refused action leaves behind, because a message alone would not show that the tables stayed
// intact.
TEST_F(EditorWindowTest, RefusalsShowTheirMessage) {
  struct Case {
    const char* name;
    std::function<void()> act;
    QString message;
  };
  const std::vector<Case> cases = {
      {"both feet boxes empty",
       [&] {
         editor->VerHeightTxt->SetText(QString());
         editor->IncliHeightTxt->SetText(QString());
         ChooseMode(2);
       },
       QStringLiteral("平面視と傾斜視の画像高度が設定されていません。")},
      {"one feet box empty",
       [&] {
         editor->IncliHeightTxt->SetText(QString());
         ChooseMode(3);
       },
       QStringLiteral("画像の高度が低すぎます。")},
      {"901 ft below 1000 ft",
       [&] {
         // 901 of 1000 is 90.1 percent, just past the limit of 90.
         editor->VerHeightTxt->SetText(QStringLiteral("1000"));
         editor->IncliHeightTxt->SetText(QStringLiteral("901"));
         ChooseMode(7);
       },
       QStringLiteral("傾斜画像の高度は平面画像の90％以下でなければなりません。")},
      {"roof over the table's room",
       [&] {
         const testing::Outline triangle = {{-300, -300}, {-290, -300}, {-300, -290}, {-300, -300}};
         // The loop body is empty because the condition does the work: it appends triangles until
         // the table refuses one with a negative result. They sit far from the square, so they do
         // not catch its clicks.
         while (testing::AppendBuilding(state.lines, triangle, 10.0f, VertexPair::Image) >= 0) {
         }
         TraceSquareRoof();
         // Keeping the refused outline would make the next press in this mode continue it.
         EXPECT_EQ(state.mOutline.mLineCount, 0);  // the outline is dropped
       },
       kBuildingTableFull},
      {"vertex over the table's room",
       [&] {
         // Here the roof has to be stored before the table is filled, since it is the one that the
         // extra vertex is meant for.
         TraceSquareRoof();
         const testing::Outline triangle = {{-300, -300}, {-290, -300}, {-300, -290}, {-300, -300}};
         while (testing::AppendBuilding(state.lines, triangle, 10.0f, VertexPair::Image) >= 0) {
         }
         // Triangles take four slots each with their closing copy, so filling could stop with up
         // to three slots free. Then the insertion would succeed and the row would test nothing;
         // this check rules that out.
         ASSERT_EQ(state.lines.gTopAreaPointTotalNumber, BuildingTable::kVertexSlots);
         ChooseMode(5);
         DoubleClick(0, 0, kAddDeleteOffset);
         // Two above the top edge, close enough to be taken as an insertion on it.
         DoubleClick(0, 42, kAddDeleteOffset);
         EXPECT_EQ(state.lines.gEachTopAreaPointNum[0], 5);
       },
       kBuildingTableFull},
      {"wall line over the table's room",
       [&] {
         TraceSquareRoof();
         // Only the counter is raised to the limit; this is enough to make the next wall line find
         // no room.
         state.walls.gWallEdgeNumber = WallTable::kWallLines;
         ChooseMode(3);
         DoubleClick(0, 0, kPenOffset);
         Press(kSquareRoof[0][0], kSquareRoof[0][1], kPenOffset);
         Press(0, -200, kPenOffset);
         EXPECT_EQ(state.walls.gWallEdgeNumber, WallTable::kWallLines);
         EXPECT_EQ(state.mWallState, 0);
       },
       QStringLiteral("側壁ラインの最大数に達しました。")},
      {"altitude ratio beyond the calibration",
       [&] {
         // A ratio of 100 to 1000 is well under the 90 percent limit, so the drawing modes accept
         // it and the refusal comes only when a height is calculated.
         editor->VerHeightmTxt->SetText(QStringLiteral("1000"));
         editor->IncliHeightmTxt->SetText(QStringLiteral("100"));
         // An old value is planted so that the check below proves it was cleared and not left
         // standing beside a line it does not belong to.
         editor->HeightTxt->SetText(QStringLiteral("12.0"));
         TraceSquareRoofWithWall();
         EXPECT_TRUE(editor->HeightTxt->Text().isEmpty());
         EXPECT_EQ(state.walls.gWallEdgeNumber, 1);  // the line stays; only its height is refused
       },
       QStringLiteral("画像高度の比が計算範囲外です。")},
  };
  for (const Case& refusal : cases) {
    SCOPED_TRACE(refusal.name);
    editor->ResetDataCmd_Click();
    // Clearing the line data leaves the altitude boxes as they are, so it is loading the sample
    // that gives every row usable altitudes after an earlier row emptied or changed them.
    editor->LoadSamplePhotoMenu_Click();
    // The dialog log keeps growing over all rows, so each row compares against the length it
    // started with.
    const std::size_t shown = dialogs.MessageTexts().size();
    refusal.act();
    const std::vector<QString> texts = dialogs.MessageTexts();
    ASSERT_EQ(texts.size(), shown + 1);
    EXPECT_EQ(texts.back(), refusal.message);
  }
}

// Starts from mode 4, which is accepted without altitudes. The first refusal therefore has to fall
// back to mode 0 and must not merely stay in the mode before it.
TEST_F(EditorWindowTest, RefusedDrawingModesReleaseTheirRibbon) {
  editor->VerHeightTxt->SetText(QString());
  editor->IncliHeightTxt->SetText(QString());
  ChooseMode(4);
  for (int mode : {2, 3, 7}) {
    ChooseMode(mode);
    EXPECT_EQ(state.mInputMode, 0) << mode;
    EXPECT_EQ(editor->InputModeRbn[mode]->Value(), kRibbonUp) << mode;
    EXPECT_TRUE(ShowDefaultPointer()) << mode;
  }
  // The menu's entries choose without the check.
  const std::vector<QString> texts = dialogs.MessageTexts();
  // One message for each of the three refused ribbons, and none for mode 4.
  ASSERT_EQ(texts.size(), 3u);
  for (const QString& text : texts) EXPECT_EQ(text, QStringLiteral("平面視と傾斜視の画像高度が設定されていません。"));
  // The same mode that its ribbon refused is entered here with the altitudes still missing, and no
  // fourth message appears.
  editor->InputModeMenu_Click(2);
  EXPECT_EQ(state.mInputMode, 2);
  EXPECT_EQ(dialogs.MessageTexts().size(), 3u);
}

TEST_F(EditorWindowTest, EachModeShowsItsPointerAndAMissingFileStillChangesTheMode) {
  // Indexed by mode; the two empty entries fill the places of modes 0 and 1, which the loop skips.
  const char* const files[] = {"", "", "\\ico\\RedPen.ICO", "\\ico\\BluePen.ICO", "\\ico\\MovePen.ICO",
                               "\\ico\\AddPen.ICO", "\\ico\\Remove.ICO", "\\ico\\ARW10NW2.ICO"};
  for (int mode = 2; mode <= 7; ++mode) {
    ChooseMode(mode);
    EXPECT_EQ(state.mInputMode, mode);
    EXPECT_TRUE(ShowPointer(QString::fromLatin1(files[mode]))) << mode;
    EXPECT_EQ(editor->InputModeRbn[mode]->Value(), kRibbonDown);
  }
  // Releasing the ribbon from code has the same effect as leaving the mode: mode 0 and the default
  // pointer.
  editor->InputModeRbn[7]->SetValue(kRibbonUp);
  EXPECT_EQ(state.mInputMode, 0);
  EXPECT_TRUE(ShowDefaultPointer());
  ASSERT_TRUE(QFile::remove(folder.filePath(QStringLiteral("ico/Remove.ICO"))));
  ChooseMode(6);
  // The pointer is only decoration for the mode, so failing to load its file must not stop the
  // mode from changing.
  EXPECT_EQ(state.mInputMode, 6);
}

TEST_F(EditorWindowTest, TheSelectRibbonClearsTheSelectionAndTheHighlight) {
  TraceSquareRoof();
  // Taken before any highlight or new outline point, so the final comparison also fails if a trace
  // of the point added below remains.
  const QImage plain = Picture();
  ChooseMode(2);
  DoubleClick(0, 0, kPenOffset);  // the press adds a point, the double-click selects
  ASSERT_EQ(state.pActiveTopArea, 0);
  EXPECT_EQ(state.mOutline.mLineCount, 1);
  ChooseMode(0);
  EXPECT_EQ(state.pActiveTopArea, -1);
  EXPECT_EQ(Picture(), plain);
}

// Releasing a ribbon and pressing the select ribbon both end in mode 0, but only the latter clears
// the selection. Here the roof must stay selected and highlighted, ready for the next mode.
TEST_F(EditorWindowTest, ReleasingTheModeRibbonKeepsTheSelectionAndThePicture) {
  TraceSquareRoof();
  ChooseMode(4);
  DoubleClick(0, 0, kMoveOffset);
  ASSERT_EQ(state.pActiveTopArea, 0);
  const QImage highlighted = Picture();
  editor->InputModeRbn[4]->SetValue(kRibbonUp);
  EXPECT_EQ(state.mInputMode, 0);
  EXPECT_TRUE(ShowDefaultPointer());
  EXPECT_EQ(state.pActiveTopArea, 0);
  EXPECT_EQ(Picture(), highlighted);
}

// In the slope view mode 1 and the height change are unavailable, while the drawing and editing
// modes are on. The removal entry depends on the selection instead, so it goes on with a hit
// inside the roof and off with a miss at (0, 300).
TEST_F(EditorWindowTest, SlopeViewMenusAndRibbonsFollowTheViewAndTheSelection) {
  EXPECT_TRUE(editor->DispSlopeMapMenu->Checked());
  EXPECT_FALSE(editor->DispFlatMapMenu->Checked());
  EXPECT_FALSE(editor->InputModeMenu[1]->Enabled());
  EXPECT_FALSE(editor->InputModeRbn[1]->isEnabled());
  for (int mode : {2, 3, 5, 6}) {
    EXPECT_TRUE(editor->InputModeMenu[mode]->Enabled()) << mode;
    EXPECT_TRUE(editor->InputModeRbn[mode]->isEnabled()) << mode;
  }
  EXPECT_FALSE(editor->ChangeBillHeightMenu->Enabled());
  EXPECT_FALSE(editor->Remove1TopAreaMenu->Enabled());
  TraceSquareRoof();
  ChooseMode(0);
  DoubleClick(0, 0, kNoOffset);
  EXPECT_TRUE(editor->Remove1TopAreaMenu->Enabled());
  DoubleClick(0, 300, kNoOffset);
  EXPECT_FALSE(editor->Remove1TopAreaMenu->Enabled());
}

TEST_F(EditorWindowTest, ARightReleaseOpensTheEditMenuExceptInZoomAndOneClickModes) {
  int popups = 0;
  // Takes the place of a real menu, which would wait for the user, and counts the openings. It
  // holds a reference to the local counter.
  SetPopupPresenter([&](QMenu& menu) {
    EXPECT_EQ(&menu, editor->EditPhotoLineMenu);
    ++popups;
  });
  for (int mode = 0; mode <= 7; ++mode) {
    if (mode == 0) {
      ChooseMode(0);
    } else if (mode == 1) {
      editor->InputModeRbn[1]->SetValue(kRibbonDown);  // disabled for the user, set from code
    } else {
      ChooseMode(mode);
    }
    const int before = popups;
    editor->PhotoPic->MouseDown(2, 0, 0, 0);
    EXPECT_EQ(popups, before) << "a right press opens nothing, mode " << mode;
    editor->PhotoPic->MouseUp(2, 0, 0, 0);
    // Mode 1 uses the right button for zooming, and mode 7 opens no menu either; in the other six
    // modes one release opens exactly one menu.
    EXPECT_EQ(popups - before, mode == 1 || mode == 7 ? 0 : 1) << mode;
  }
  // The presenter must be taken out before the counter it refers to goes out of scope.
  SetPopupPresenter({});
}

// Fixes how much each action adds to the edit count. Prepare runs before the count is read, so the
// figure in a row covers its act alone.
TEST_F(EditorWindowTest, EditCountPerKindOfAction) {
  struct Case {
    const char* action;
    std::function<void()> prepare;
    std::function<void()> act;
    int counted;
  };
  // The window is handed a pointer to this local object, so it has to outlive all rows and be
  // detached at the end.
  testing::ScriptedImageSteps oneClick;
  const auto selectInMode = [&](int mode) {
    TraceSquareRoofWithWall();
    // The roof is already selected after tracing with a wall. Going through mode 0 clears that, so
    // the double-click selects afresh in the mode under test.
    ChooseMode(0);
    ChooseMode(mode);
    DoubleClick(0, 0, mode == 4 ? kMoveOffset : kAddDeleteOffset);
  };
  const std::vector<Case> cases = {
      {"outline committed", [] {}, [&] { TraceSquareRoof(); }, 1},
      {"outline point", [&] { ChooseMode(2); }, [&] { Press(0, 0, kPenOffset); }, 0},
      {"wall line stored after two band moves",
       [&] {
         TraceSquareRoof();
         ChooseMode(3);
         DoubleClick(0, 0, kPenOffset);
       },
       [&] {
         // The starting press adds nothing, the two band moves add one each and the storing press
         // adds one, which makes 3.
         Press(kSquareRoof[3][0], kSquareRoof[3][1], kPenOffset);
         Move(-40, -60, kPenOffset);
         Move(-40, -90, kPenOffset);
         Press(-40, -90, kPenOffset);
       },
       3},
      {"vertex drag of two steps",
       [&] { selectInMode(4); },
       [&] {
         // The tip is on the corner (40, 40). Each of the two moves counts, while the release adds
         // nothing for a plain vertex.
         editor->PhotoPic->MouseDown(1, 0, 40 + 13, 40 - 13);
         Move(45, 45, kMoveOffset);
         Move(50, 50, kMoveOffset);
         editor->PhotoPic->MouseUp(1, 0, 0, 0);
       },
       2},
      {"wall foot drag of one step and its release",
       [&] { selectInMode(4); },
       [&] {
         // Unlike a plain vertex, a wall's ground end counts its release too: one for the move and
         // one for the release.
         editor->PhotoPic->MouseDown(1, 0, -40 + 13, -100 - 13);
         Move(-40, -110, kMoveOffset);
         editor->PhotoPic->MouseUp(1, 0, 0, 0);
       },
       2},
      {"vertex deleted", [&] { selectInMode(6); }, [&] { DoubleClick(40, 40, kAddDeleteOffset); }, 1},
      {"wall line deleted", [&] { selectInMode(6); }, [&] { DoubleClick(-40, -100, kAddDeleteOffset); }, 1},
      {"vertex inserted", [&] { selectInMode(5); }, [&] { DoubleClick(0, 42, kAddDeleteOffset); }, 1},
      {"one-click roof with its wall line",
       [&] {
         // The scripted steps find both a roof and a wall line, and each is stored as an edit of
         // its own.
         oneClick.roof.entered = true;
         oneClick.roof.outline = testing::kFoundRoof;
         oneClick.wall = testing::kFoundWall;
         editor->UseOneClickImageSteps(&oneClick);
         ChooseMode(7);
       },
       [&] { DoubleClick(100, -100, testing::kOneClickOffset); },
       2},
      {"roof removed by the menu", [&] { selectInMode(0); }, [&] { editor->Remove1TopAreaMenu_Click(); }, 1},
      {"selection", [&] { TraceSquareRoof(); }, [&] { DoubleClick(0, 0, kPenOffset); }, 0},
      {"mode changes", [] {}, [&] {
         for (int mode : {2, 3, 4, 5, 6, 7, 0}) ChooseMode(mode);
       },
       0},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.action);
    editor->ResetDataCmd_Click();
    ChooseMode(0);
    row.prepare();
    const int before = state.mEditCount;
    row.act();
    EXPECT_EQ(state.mEditCount - before, row.counted);
  }
  // Lets go of the scripted steps before they are destroyed.
  editor->UseOneClickImageSteps(nullptr);
}

TEST_F(EditorWindowTest, HidingThePhotoShowsTheLinesAloneAndBringingItBackShowsThemPlain) {
  TraceSquareRoofWithWall();  // leaves the roof highlighted with its wall line
  const QImage highlighted = Picture();
  editor->ShowSlopeLineMap(-1, -1);
  const QImage plainOnPhoto = Picture();
  // Highlights the roof again after the reference picture was taken. Otherwise the button would
  // start from plain lines and the last check could not show that it removes the highlight.
  editor->ShowSlopeLineMap(0, 0);

  editor->ClearPhotoCmd->click();
  EXPECT_EQ(editor->ClearPhotoCmd->Caption(), QStringLiteral("戻す"));
  EXPECT_TRUE(editor->PhotoPic->canvas().Picture().isNull());
  EXPECT_NE(Picture(), plainOnPhoto);
  // The second picture box keeps the photograph while the visible one is empty; without it there
  // would be nothing to bring back.
  EXPECT_FALSE(editor->PhotoPic2.Picture().isNull());

  editor->ClearPhotoCmd->click();
  EXPECT_EQ(editor->ClearPhotoCmd->Caption(), QStringLiteral("画像消去"));
  EXPECT_EQ(Picture(), plainOnPhoto);
  EXPECT_NE(Picture(), highlighted);
}

// Hiding and restoring the photograph redraws the picture box, and neither step may replace the
// pointer that belongs to the current mode. Mode 0 is tried as well because it expects the default
// pointer.
TEST_F(EditorWindowTest, ThePointerStillMatchesTheModeAfterThePhotoButton) {
  ChooseMode(2);
  editor->ClearPhotoCmd->click();
  EXPECT_TRUE(ShowPointer(QStringLiteral("\\ico\\RedPen.ICO")));
  editor->ClearPhotoCmd->click();
  EXPECT_TRUE(ShowPointer(QStringLiteral("\\ico\\RedPen.ICO")));
  ChooseMode(0);
  editor->ClearPhotoCmd->click();
  EXPECT_TRUE(ShowDefaultPointer());
}

TEST_F(EditorWindowTest, ClearAllEmptiesTheLinesAndKeepsPhotoAltitudesAndCaption) {
  TraceSquareRoofWithWall();
  // The photograph is hidden first, so the test can tell that clearing the lines neither brings it
  // back nor changes the button's caption.
  editor->ClearPhotoCmd->click();
  // This name and the flag below differ from their values after clearing, so that their reset is
  // visible.
  state.mDataFileName = "lines.dat";
  state.mSampleShown = -1;
  editor->ResetDataCmd->click();
  EXPECT_EQ(state.lines.gEachTopAreaNumber, 0);
  EXPECT_EQ(state.lines.gTopAreaPointTotalNumber, 0);
  EXPECT_EQ(state.walls.gWallEdgeNumber, 0);
  EXPECT_EQ(state.mEditCount, 0);
  EXPECT_EQ(state.mSampleShown, 0);
  EXPECT_EQ(state.mDataFileName, "*.dat");
  EXPECT_EQ(state.mViewMode, kSlopeView);
  EXPECT_EQ(state.pActiveTopArea, -1);
  EXPECT_TRUE(ShowDefaultPointer());
  EXPECT_TRUE(editor->PhotoPic->canvas().Picture().isNull());
  EXPECT_FALSE(editor->PhotoPic2.Picture().isNull());
  EXPECT_EQ(editor->VerHeightmTxt->Text(), QStringLiteral("589"));
  EXPECT_EQ(editor->ClearPhotoCmd->Caption(), QStringLiteral("戻す"));
  editor->ClearPhotoCmd->click();  // the last photograph comes back
  EXPECT_EQ(editor->PhotoPic->canvas().Picture(), editor->PhotoPic2.Picture());
}

TEST_F(EditorWindowTest, SlopeRedrawsShowTheSelectedRoofsWallLinesAsAskedAndLeaveTheirPen) {
  TraceSquareRoofWithWall();
  // A point on the wall line, away from its ends, and the photograph beneath it.
  const OleColor photo = static_cast<OleColor>(editor->PhotoPic2.Point(-40, -70));
  // The first argument selects the roof to highlight, with -1 for none; the second decides whether
  // that roof's wall lines are drawn with it. An XOR line gives photo ^ colour, so drawing it a
  // second time restores the photograph, whereas the copy pen simply replaces the pixel.
  const struct {
    int roof;
    int wallFlag;
    OleColor onWall;
    DrawMode pen;
  } cases[] = {
      {-1, -1, Rgb(0, 150, 255), DrawMode::kCopyPen},       // all plain, the selection's too
      {0, -1, photo, DrawMode::kXorPen},                    // the roof's wall lines left out
      {0, 0, photo ^ Rgb(255, 100, 0), DrawMode::kXorPen},  // highlighted with the roof
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(::testing::Message() << row.roof << "," << row.wallFlag);
    editor->ShowSlopeLineMap(row.roof, row.wallFlag);
    EXPECT_EQ(static_cast<OleColor>(editor->PhotoPic->canvas().Point(-40, -70)), row.onWall);
    // Later drawing continues with the pen mode left here, so each variant must leave the right
    // one.
    EXPECT_EQ(editor->PhotoPic->canvas().GetDrawMode(), row.pen);
  }
  // The corner marks enclose the roof and, with its wall lines shown, their ground ends.
  EXPECT_FLOAT_EQ(state.mCornerMinY, -100.0f);
  // With the wall line shown, the marks reach down to its foot at -100; the other three sides stay
  // at the square's 40. Leaving the wall line out below brings the lower bound back to -40.
  EXPECT_FLOAT_EQ(state.mCornerMaxY, 40.0f);
  EXPECT_FLOAT_EQ(state.mCornerMinX, -40.0f);
  EXPECT_FLOAT_EQ(state.mCornerMaxX, 40.0f);
  editor->ShowSlopeLineMap(0, -1);
  EXPECT_FLOAT_EQ(state.mCornerMinY, -40.0f);
  // The redraw before left the XOR pen set, so this shows that plain drawing switches back by
  // itself.
  editor->DrawSlopeLinesPlain();
  EXPECT_EQ(editor->PhotoPic->canvas().GetDrawMode(), DrawMode::kCopyPen);
}

TEST_F(EditorWindowTest, TheEditCountStopsAtItsLargestValue) {
  TraceSquareRoof();
  ChooseMode(3);
  DoubleClick(0, 0, kPenOffset);
  Press(kSquareRoof[0][0], kSquareRoof[0][1], kPenOffset);
  // One below the largest value of a signed 16-bit integer. The first move reaches 32767, and the
  // other two must leave it there instead of wrapping or going on to 32769.
  state.mEditCount = 32766;
  for (int step = 0; step < 3; ++step) Move(-40, static_cast<float>(-50 - step), kPenOffset);
  EXPECT_EQ(state.mEditCount, 32767);
}

TEST_F(EditorWindowTest, AnOutlineKeepsRoomForItsClosingCopy) {
  ChooseMode(2);
  // Points are 5 apart, so the 100th lies at -300 + 99 · 5 = 195. The last five presses find the
  // outline full and are ignored.
  for (int point = 0; point < 105; ++point) Press(-300.0f + 5.0f * static_cast<float>(point), -200, kPenOffset);
  EXPECT_EQ(state.mOutline.mLineCount, 100);
  // A full outline must still accept the closing press. It adds the copy of the first point as
  // entry 101, which is why drawing stops at 100 points.
  Press(-299, -200, kPenOffset);  // near the first point
  ASSERT_EQ(state.lines.gEachTopAreaNumber, 1);
  EXPECT_EQ(state.lines.gEachTopAreaPointNum[0], 101);
  EXPECT_FLOAT_EQ(state.lines.gTopAreaX[99], 195.0f);
  EXPECT_FLOAT_EQ(state.lines.gTopAreaX[100], -300.0f);
}

TEST_F(EditorWindowTest, RemovingARoofTakesItsHeightAndEveryWallLineAlong) {
  // Roof 0 with three wall lines, roof 1 with one; roof 1's height must stay its own.
  TraceSquareRoof();
  ChooseMode(2);
  const float second[4][2] = {{100, 40}, {180, 40}, {180, -40}, {100, -40}};
  for (const auto& point : second) Press(point[0], point[1], kPenOffset);
  // Two beside the first corner, which closes the second square and commits it as roof 1.
  Press(second[0][0] + 2, second[0][1], kPenOffset);
  ASSERT_EQ(state.lines.gEachTopAreaNumber, 2);
  // Two distinct heights make it visible if removal shifts the vertices but leaves the heights in
  // their old slots.
  state.lines.gFlatTopHeight.Set(0, 11.0f);
  state.lines.gFlatTopHeight.Set(1, 22.0f);
  ChooseMode(3);
  // Roof 1's wall line is stored first and roof 0's three follow it, so the line that must survive
  // comes before a run of lines to delete. Skipping an entry while closing the gaps would leave
  // one of them behind.
  DoubleClick(140, 0, kPenOffset);
  Press(100, -40, kPenOffset);
  Press(100, -90, kPenOffset);
  DoubleClick(0, 0, kPenOffset);
  for (const auto& corner : {kSquareRoof[2], kSquareRoof[3], kSquareRoof[1]}) {
    Press(corner[0], corner[1], kPenOffset);
    // For corner 1 the end lies at y = -20, still 20 away from the corner below it, so it is taken
    // as a ground end.
    Press(corner[0], corner[1] - 60, kPenOffset);
  }
  ASSERT_EQ(state.walls.gWallEdgeNumber, 4);
  ASSERT_EQ(state.pActiveTopArea, 0);
  editor->Remove1TopAreaMenu_Click();
  ASSERT_EQ(state.lines.gEachTopAreaNumber, 1);
  // The former roof 1 moves down to index 0: its vertices start at slot 0 instead of 5, its own
  // height 22 comes along, and its wall line must now name roof 0.
  EXPECT_EQ(state.lines.gEachTopAreaStartNum[0], 0);
  EXPECT_FLOAT_EQ(state.lines.gTopAreaX[0], 100.0f);
  EXPECT_FLOAT_EQ(state.lines.gFlatTopHeight[0], 22.0f);
  ASSERT_EQ(state.walls.gWallEdgeNumber, 1);
  EXPECT_EQ(state.walls.gWallEdgefotEachTopArea[0], 0);
  EXPECT_FLOAT_EQ(state.walls.gFirstWallEdgeX[0], 100.0f);
}

TEST_F(EditorWindowTest, FlatViewDrawsSelectsAndZooms) {
  TraceSquareRoof();
  editor->PressViewRibbon(1);
  ASSERT_EQ(state.mViewMode, kFlatView);
  // The scale step chosen to fit the plan into the view, kept for comparison with the zoom below.
  const int fitted = TheFlatZoom().gFlatScaleNum;
  EXPECT_GT(state.pFlatMapRate, 0.0f);
  // The footprint lies around the plan's origin side of the photo centre; find its mean.
  const int start = state.lines.gEachTopAreaStartNum[0];
  float x = 0.0f;
  float y = 0.0f;
  // Only the four corners are averaged; including the closing copy would count the first corner
  // twice and pull the mean towards it.
  for (int slot = start; slot < start + 4; ++slot) {
    x += state.lines.gFlatTopAreaX[slot] / 4;
    y += state.lines.gFlatTopAreaY[slot] / 4;
  }
  ChooseMode(0);
  // Footprint coordinates are in plan units, so they are multiplied by the current rate to give a
  // place on the picture.
  DoubleClick(x * state.pFlatMapRate + 0.3f, y * state.pFlatMapRate + 0.1f, kNoOffset);
  EXPECT_EQ(state.pActiveTopArea, 0);
  EXPECT_TRUE(editor->ChangeBillHeightMenu->Enabled());
  ChooseMode(1);
  const int before = state.mEditCount;
  Press(0, 0, kNoOffset, 2);  // right press: one step out
  // Step 0 is the smallest, so zooming out from there stays at 0.
  EXPECT_EQ(TheFlatZoom().gFlatScaleNum, std::max(0, fitted - 1));
  EXPECT_EQ(state.mEditCount, before);  // zooming is no edit
  // The footprint is drawn at the new scale: its edges are on the picture, and just
  // outside them the picture is blank.
  const Canvas& picture = editor->PhotoPic->canvas();
  // Read after the zoom, because the value used for the selection above belongs to the earlier
  // scale.
  const float rate = state.pFlatMapRate;
  // Looks at the 3 by 3 points around a place, since rounding can put a thin line one pixel beside
  // its calculated position.
  const auto inkNear = [&](float px, float py) {
    for (float dx = -1; dx <= 1; ++dx) {
      for (float dy = -1; dy <= 1; ++dy) {
        if (picture.Point(px + dx, py + dy) != kWhite) return true;
      }
    }
    return false;
  };
  for (int edge = 0; edge < 4; ++edge) {
    const int from = start + edge;
    // For the fourth edge, from + 1 is the closing copy, so no wrap-around to the first corner is
    // needed.
    const float midX = (state.lines.gFlatTopAreaX[from] + state.lines.gFlatTopAreaX[from + 1]) / 2 * rate;
    const float midY = (state.lines.gFlatTopAreaY[from] + state.lines.gFlatTopAreaY[from + 1]) / 2 * rate;
    EXPECT_TRUE(inkNear(midX, midY)) << "edge " << edge;
    // Away from the middle, past the edge's midpoint.
    const float outX = midX + (midX - x * rate) * 0.25f;
    const float outY = midY + (midY - y * rate) * 0.25f;
    EXPECT_FALSE(inkNear(outX, outY)) << "outside edge " << edge;
  }
}

// The menu works on the selected roof, so the double-click comes first. Selecting is no edit; the
// removal alone raises the count by one and switches its own entry off again.
TEST_F(EditorWindowTest, MenuRemovalDropsTheRoofAndCounts) {
  TraceSquareRoof();
  ChooseMode(0);
  DoubleClick(0, 0, kNoOffset);
  ASSERT_EQ(state.pActiveTopArea, 0);
  EXPECT_TRUE(editor->Remove1TopAreaMenu->Enabled());
  const int before = state.mEditCount;
  editor->Remove1TopAreaMenu_Click();
  EXPECT_EQ(state.lines.gEachTopAreaNumber, 0);
  EXPECT_EQ(state.mEditCount, before + 1);
  EXPECT_FALSE(editor->Remove1TopAreaMenu->Enabled());
}

}  // namespace
}  // namespace umbrane
