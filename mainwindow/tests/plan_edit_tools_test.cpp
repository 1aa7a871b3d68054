// The plan tools driven through Qt mouse events on the real main window: tool choice by
// ribbon and popup, rectangle, roof outline with its closing click, selection, vertex drag,
// vertex insert and delete down to the building's removal, zoom, popups and refusals.
#include <QCursor>
#include <QMenu>
#include <QPixmap>

#include "building_table_fixtures.h"
#include "core/site_model.h"
#include "edited_window_fixture.h"
#include "mainwindow/main_window_controls.h"
#include "platform/canvas.h"
#include "platform/menus.h"

namespace umbrane {
namespace {

using testing::AppendBuilding;
using testing::BrokenRule;
using testing::PointsOf;
using Points = std::vector<std::pair<float, float>>;
constexpr int kWhiteColor = 0xFFFFFF;

class PlanEditToolsTest : public EditedWindowTest {
 protected:
  void ChooseTool(int tool) { window().ClickPicRbn[tool]->SetValue(-1); }
  int RibbonsDown() {
    int down = 0;
    for (SSRibbon* ribbon : window().ClickPicRbn) down += ribbon->Value() != 0 ? 1 : 0;
    return down;
  }
  std::vector<MenuEntry*> LineDrawEntries() {
    return {window().StopLineDrawMenu, window().SelectTopAreaMenu, window().ZoomUpDownMenu,
            window().RectangleBillMenu, window().DrawTopLineMenu, window().MovePointMenu,
            window().AddTopPointMenu, window().RemoveTopPointMenu};
  }
  // The square 10..30 m by 10..30 m (20..60 px at step 20), selected.
  void AddSelectedSquare() {
    AppendBuilding(buildings(), {{10, 10}, {30, 10}, {30, 30}, {10, 30}, {10, 10}}, 20.0f);
    window().pActiveBuildingNum = 0;
    window().ShowInputBillTopArea(0);
  }
};

TEST_F(PlanEditToolsTest, RibbonsChooseToolsAndPointersOneAtATime) {
  Open();
  ChooseTool(3);
  EXPECT_EQ(window().mEditMode, 3);
  EXPECT_EQ(window().Pointer.Kind(), MousePointer::kCustom);
  // Icons have their hot spot at the centre; the pen tip lies 14 px left and up from it.
  EXPECT_EQ(window().cursor().hotSpot(), QPoint(16, 16));
  EXPECT_FALSE(window().cursor().pixmap().isNull());

  ChooseTool(2);  // releases ribbon 3 first; the pressed one's tool wins
  EXPECT_EQ(window().mEditMode, 2);
  EXPECT_EQ(RibbonsDown(), 1);
  EXPECT_EQ(window().cursor().hotSpot(), QPoint(16, 16)) << "the crosshair's stored hot spot";

  window().ClickPicRbn[2]->SetValue(0);  // clicking the ribbon that is down
  EXPECT_EQ(window().mEditMode, -1);
  EXPECT_EQ(window().Pointer.Kind(), MousePointer::kDefault);

  ChooseTool(0);
  EXPECT_EQ(window().mEditMode, 0);
  EXPECT_EQ(window().Pointer.Kind(), MousePointer::kDefault);
}

TEST_F(PlanEditToolsTest, PopupEntriesPressTheRibbonAndKeepOnlyTheirCheckMark) {
  Open();
  window().LineDrawMenuEntry_Click(0);
  for (MenuEntry* entry : LineDrawEntries()) EXPECT_EQ(entry->Checked(), entry == window().SelectTopAreaMenu);
  EXPECT_EQ(window().ClickPicRbn[0]->Value(), -1);

  window().LineDrawMenuEntry_Click(4);
  EXPECT_EQ(window().mEditMode, 4);
  EXPECT_EQ(RibbonsDown(), 1);
  ChooseTool(5);  // a ribbon leaves the marks as the popup set them
  EXPECT_TRUE(window().MovePointMenu->Checked());

  window().PlanEdit().mOutline.mLineCount = 2;
  window().StopLineDrawMenu_Click();
  EXPECT_EQ(window().mEditMode, -1);
  EXPECT_EQ(RibbonsDown(), 0);
  EXPECT_EQ(window().PlanEdit().mOutline.mLineCount, 0);
  for (MenuEntry* entry : LineDrawEntries()) EXPECT_EQ(entry->Checked(), entry == window().StopLineDrawMenu);
}

TEST_F(PlanEditToolsTest, RectangleIsAddedWhenBothSidesExceedFortyPixels) {
  Open();
  ChooseTool(2);
  mouse().Drag(20, 40, {{30, 20}, {45, 0}, {61, -1}});
  ASSERT_EQ(buildings().gEachTopAreaNumber, 1);
  EXPECT_EQ(PointsOf(buildings(), 0), (Points{{10, 20}, {30.5f, 20}, {30.5f, -0.5f}, {10, -0.5f}, {10, 20}}));
  EXPECT_EQ(buildings().gFlatTopHeight[0], 30.0f);
  EXPECT_EQ(window().pActiveBuildingNum, 0);
  EXPECT_EQ(window().mPlanEditCount, 1) << "a new building is work to protect";
  // Afterwards the select tool, no ribbon down and the arrow.
  EXPECT_EQ(window().mEditMode, 0);
  EXPECT_EQ(RibbonsDown(), 0);
  EXPECT_EQ(window().Pointer.Kind(), MousePointer::kDefault);
  // The new building is highlighted: its outline in XOR over white.
  EXPECT_EQ(window().Plan().Point(40, 40), 0x3700FF);
  EXPECT_EQ(BrokenRule(buildings()), "");
}

TEST_F(PlanEditToolsTest, TooSmallRectangleLeavesThePlanExactlyAsItWas) {
  Open();
  ChooseTool(2);
  const QImage before = PlanImage();
  mouse().Drag(20, 40, {{30, 20}, {100, 30}, {80, 200}, {60, 240}});  // 40 by 200 px
  EXPECT_EQ(buildings().gEachTopAreaNumber, 0);
  EXPECT_EQ(window().mEditMode, 0);
  EXPECT_EQ(window().mPlanEditCount, 0);
  EXPECT_TRUE(PlanImage() == before) << "every rubber box was erased";
}

TEST_F(PlanEditToolsTest, RightPressOfTheRectangleToolDrawsNoBoxAndOpensTheToolMenu) {
  Open();
  ChooseTool(2);
  const QImage before = PlanImage();
  mouse().Press(30, 30, 2);
  mouse().Release(30, 30, 2);
  EXPECT_EQ(window().PlanEdit().mRectStartX, 15.0f);
  EXPECT_EQ(popups_, std::vector<QString>{"障害物設定"});
  EXPECT_TRUE(PlanImage() == before);
}

TEST_F(PlanEditToolsTest, OutlineClosesOnItsFirstPointWithTheFourthClick) {
  Open();
  AppendBuilding(buildings(), {{-100, -100}, {-90, -100}, {-90, -90}, {-100, -100}});
  window().pActiveBuildingNum = 0;
  ChooseTool(3);
  // The pen point lies 14 px left of and 14 px above the pointer.
  const std::vector<std::pair<double, double>> clicks = {{34, -14}, {94, -14}, {94, 46}, {36, -12}};
  for (std::size_t i = 0; i < clicks.size(); ++i) {
    mouse().Move(clicks[i].first - 5, clicks[i].second + 3);
    mouse().Click(clicks[i].first, clicks[i].second);
    if (i < 3) {
      EXPECT_EQ(window().PlanEdit().mOutline.mLineCount, static_cast<int>(i + 1));
    }
  }
  ASSERT_EQ(buildings().gEachTopAreaNumber, 2);
  EXPECT_EQ(PointsOf(buildings(), 1), (Points{{10, 0}, {40, 0}, {40, 30}, {10, 0}}));
  EXPECT_EQ(buildings().gFlatTopHeight[1], 10.0f);
  EXPECT_EQ(window().PlanEdit().mOutline.mLineCount, 0);
  EXPECT_EQ(window().mPlanEditCount, 1);
  EXPECT_EQ(window().pActiveBuildingNum, 0) << "the selection stays, unhighlighted";
  EXPECT_EQ(window().Plan().Point(-190, -200), 0xC800FF) << "building 0 drawn as unselected";
  EXPECT_EQ(BrokenRule(buildings()), "");
}

TEST_F(PlanEditToolsTest, SecondAndThirdClicksNearTheFirstPointAreOrdinaryPoints) {
  Open();
  ChooseTool(3);
  for (int i = 0; i < 3; ++i) mouse().Click(34 + i, -14);
  EXPECT_EQ(window().PlanEdit().mOutline.mLineCount, 3);
  EXPECT_EQ(buildings().gEachTopAreaNumber, 0);
}

TEST_F(PlanEditToolsTest, RubberLineIsErasedExactlyByTheNextMove) {
  Open();
  ChooseTool(3);
  mouse().Click(114, 14);  // pen point (100, 28)
  const QImage afterPress = PlanImage();
  mouse().Move(150, -20);
  mouse().Move(214, 64);  // pen point (200, 78)
  // Take the one rubber line left away by hand: the press's picture must come back.
  Canvas& plan = window().Plan();
  plan.SetDrawMode(DrawMode::kXorPen);
  plan.Line(100, 28, 200, 78, Rgb(0, 150, 60));
  plan.SetDrawMode(DrawMode::kCopyPen);
  EXPECT_TRUE(PlanImage() == afterPress);
}

TEST_F(PlanEditToolsTest, OutlineStopsTakingPointsAtOneHundredButStillCloses) {
  Open();
  ChooseTool(3);
  for (int i = 0; i < 105; ++i) mouse().Click(14 + (i % 10) * 20, -14 + (i / 10) * 20);
  EXPECT_EQ(window().PlanEdit().mOutline.mLineCount, 100);
  mouse().Click(15, -13);  // the closing click near the first point (0, 0)
  ASSERT_EQ(buildings().gEachTopAreaNumber, 1);
  EXPECT_EQ(buildings().gEachTopAreaPointNum[0], 101);
  EXPECT_EQ(BrokenRule(buildings()), "");
}

TEST_F(PlanEditToolsTest, DoubleClickSelectsAndClearsTheSelection) {
  Open();
  AppendBuilding(buildings(), {{10, 10}, {30, 10}, {30, 30}, {10, 30}, {10, 10}});
  AppendBuilding(buildings(), {{20, 20}, {40, 20}, {40, 40}, {20, 40}, {20, 20}});
  ChooseTool(0);
  mouse().DoubleClick(50, 50);  // inside both: the lower index wins
  EXPECT_EQ(window().pActiveBuildingNum, 0);
  mouse().DoubleClick(70, 70);
  EXPECT_EQ(window().pActiveBuildingNum, 1);
  EXPECT_EQ(window().Plan().Point(60, 80), 0x3700FF) << "building 1 highlighted";
  mouse().DoubleClick(-200, -200);
  EXPECT_EQ(window().pActiveBuildingNum, -1);
  EXPECT_EQ(window().Plan().Point(60, 80), 0xC800FF);
}

TEST_F(PlanEditToolsTest, DraggingTheFirstVertexMovesTheClosingCopyAndCountsEveryStep) {
  Open();
  AddSelectedSquare();
  ChooseTool(4);
  // The move pen's point lies 13 px left and 13 px above the pointer: press on (20, 20) px.
  std::vector<std::pair<double, double>> steps;
  for (int i = 1; i <= 30; ++i) steps.emplace_back(33 - i, 7 - i);
  mouse().Drag(33, 7, steps);
  EXPECT_EQ(window().PlanEdit().mDragState, -1);
  EXPECT_EQ(window().mPlanEditCount, 30);
  const Points points = PointsOf(buildings(), 0);
  EXPECT_EQ(points.front(), (std::pair<float, float>{-5, -5}));
  EXPECT_EQ(points.back(), points.front());
  EXPECT_EQ(BrokenRule(buildings()), "");
}

TEST_F(PlanEditToolsTest, DragFeedbackFollowsTheVertexAndLeavesNoTrace) {
  Open();
  AddSelectedSquare();
  ChooseTool(4);
  const QImage before = PlanImage();
  mouse().Press(73, 47);  // the pen on vertex (60, 60) px
  mouse().Move(80, 50, 1);
  mouse().Move(93, 67, 1);  // vertex at (80, 80) px
  EXPECT_EQ(window().Plan().Point(50, 70), 0x3700FF) << "the new edge to (20, 60) px in XOR";
  EXPECT_EQ(window().Plan().Point(60, 40), kWhiteColor) << "the old east edge is gone";
  mouse().Move(73, 47, 1);
  mouse().Release(73, 47);
  EXPECT_TRUE(PlanImage() == before) << "back at its place, the outline looks as before the drag";
}

TEST_F(PlanEditToolsTest, AddPointOnAnEdgeAndDeletePointsDownToRemoval) {
  Open();
  AppendBuilding(buildings(), {{-60, -60}, {-50, -60}, {-50, -50}, {-60, -60}});
  AppendBuilding(buildings(), {{10, 10}, {30, 10}, {30, 30}, {10, 10}});
  ChooseTool(5);
  mouse().DoubleClick(41, 20);  // no selection yet: the first double-click selects
  EXPECT_EQ(window().pActiveBuildingNum, 1);
  mouse().DoubleClick(63, 40);  // 2 px right of the east edge (x 60 px), pen 1 px left
  ASSERT_EQ(buildings().gEachTopAreaPointNum[1], 5);
  EXPECT_EQ(PointsOf(buildings(), 1)[2], (std::pair<float, float>{30, 20}));
  EXPECT_EQ(window().mPlanEditCount, 1);
  mouse().DoubleClick(141, 100);  // away from every edge: nothing
  EXPECT_EQ(buildings().gEachTopAreaPointNum[1], 5);
  EXPECT_EQ(window().pActiveBuildingNum, 1);

  ChooseTool(6);
  mouse().DoubleClick(61, 40);  // the inserted vertex
  EXPECT_EQ(buildings().gEachTopAreaPointNum[1], 4);
  EXPECT_EQ(window().pActiveBuildingNum, 1);
  mouse().DoubleClick(61, 60);  // (30, 30) m: a triangle loses a vertex and goes
  EXPECT_EQ(buildings().gEachTopAreaNumber, 1);
  EXPECT_EQ(buildings().gTopAreaPointTotalNumber, 4);
  EXPECT_EQ(window().pActiveBuildingNum, -1);
  EXPECT_EQ(window().mPlanEditCount, 3);
  EXPECT_EQ(BrokenRule(buildings()), "");
}

TEST_F(PlanEditToolsTest, ZoomClicksStepAboutTheSiteAndClampAtTheEnds) {
  Open();
  ChooseTool(1);
  mouse().Click(100, 50);
  EXPECT_EQ(model_->view.gScaleFacterNum, 21);
  EXPECT_FLOAT_EQ(window().mClickX, 100 / model_->view.gDisplayScaleRate);
  mouse().DoubleClick(100, 50);  // the second press is the double-click: one step
  EXPECT_EQ(model_->view.gScaleFacterNum, 22);
  mouse().Click(100, 50, 2);
  EXPECT_EQ(model_->view.gScaleFacterNum, 21);
  EXPECT_TRUE(popups_.empty()) << "the zoom tool's right click shows no popup";
  model_->view.gScaleFacterNum = 40;
  mouse().Click(0, 0);
  EXPECT_EQ(model_->view.gScaleFacterNum, 40);
}

TEST_F(PlanEditToolsTest, ClickPointFollowsEachToolsPenAndButton) {
  Open();
  mouse().Click(40, 40);
  EXPECT_EQ(window().mClickX, 0.0f) << "no tool: a left click leaves the click point";
  mouse().Click(40, 40, 2);
  EXPECT_EQ(window().mClickX, 20.0f);
  EXPECT_EQ(popups_, std::vector<QString>{"編集(&E)"});
  ChooseTool(5);
  mouse().Click(41, 10);
  EXPECT_EQ(window().mClickX, 20.0f);
  EXPECT_EQ(window().mClickY, 5.0f);
  mouse().Move(-41, 11);
  EXPECT_EQ(window().DispValue_X->Caption(), "-20.5");
  EXPECT_EQ(window().DispValue_Y->Caption(), "5.5");
}

TEST_F(PlanEditToolsTest, OutlineAndVertexPressesAreIgnoredWhileAResultIsShown) {
  Open();
  AddSelectedSquare();
  model_->results.mOneTimeShown = true;
  ChooseTool(3);
  mouse().Click(100, 100);
  EXPECT_EQ(window().PlanEdit().mOutline.mLineCount, 0);
  ChooseTool(4);
  mouse().Drag(33, 7, {{20, 0}});
  EXPECT_EQ(PointsOf(buildings(), 0).front(), (std::pair<float, float>{10, 10}));
  ChooseTool(0);
  mouse().DoubleClick(-200, -200);
  EXPECT_EQ(window().pActiveBuildingNum, 0);
}

TEST_F(PlanEditToolsTest, FullTableRefusesANewRectangleWithAMessage) {
  Open();
  for (int i = 0; i < BuildingTable::kBuildings; ++i) AppendBuilding(buildings(), {{0, 0}, {1, 0}, {0, 0}});
  ChooseTool(2);
  mouse().Drag(0, 0, {{100, 100}});
  EXPECT_EQ(buildings().gEachTopAreaNumber, BuildingTable::kBuildings);
  EXPECT_EQ(Messages(), std::vector<QString>{"最大建物数に達しました。"});
  EXPECT_EQ(window().mEditMode, 0);
}

TEST_F(PlanEditToolsTest, StaleSelectionIsNoSelection) {
  Open();
  AddSelectedSquare();
  window().pActiveBuildingNum = 3;  // left from a table that has since been replaced
  ChooseTool(6);
  mouse().DoubleClick(21, 20);
  EXPECT_EQ(buildings().gTopAreaPointTotalNumber, 5);
  EXPECT_EQ(window().pActiveBuildingNum, 0) << "the double-click selected instead";
}

}  // namespace
}  // namespace umbrane
