// The one-click roof on the editor window: a double-click in the one-click mode, with
// scripted image steps for each outcome of the sequence and with the photograph's own
// steps on a synthetic picture and on the sample photograph.
#include <gtest/gtest.h>

#include <QImage>
#include <optional>
#include <utility>
#include <vector>

#include "core/testing/building_table_builder.h"
#include "lineeditor/tests/editor_window_fixture.h"
#include "obliqueedit/geometry/height_texts.h"
#include "platform/command_button.h"
#include "platform/menus.h"
#include "platform/text_box.h"
#include "samples/sample_line_data.h"

namespace umbrane {
namespace {

using testing::kFoundRoof;
using testing::kFoundWall;
using testing::kOneClickOffset;
using testing::kSquareRoof;
using testing::ScriptedImageSteps;

const QString kOneClickPointer = QStringLiteral("\\ico\\ARW10NW2.ICO");
const QString kRoofAlreadySet = QStringLiteral("この屋上は既にセットされています。");

class OneClickWindowTest : public testing::EditorWindowFixture {
 protected:
  void SetUp() override {
    EditorWindowFixture::SetUp();
    steps.roof.entered = true;
    steps.roof.outline = kFoundRoof;
    steps.wall = kFoundWall;
    editor->UseOneClickImageSteps(&steps);
  }
  void Pick(float x, float y) { DoubleClick(x, y, kOneClickOffset); }

  ScriptedImageSteps steps;
};

TEST_F(OneClickWindowTest, AClickInsideAStoredRoofOnlyShowsItsMessage) {
  TraceSquareRoof();
  ChooseMode(7);
  const int before = state.mEditCount;
  editor->PhotoPic->Pointer.SetKind(MousePointer::kArrow);
  Pick(0, 0);
  EXPECT_EQ(steps.roofCalls, 0);
  EXPECT_EQ(state.lines.gEachTopAreaNumber, 1);
  EXPECT_EQ(state.mEditCount, before);
  EXPECT_EQ(dialogs.MessageTexts(), std::vector<QString>{kRoofAlreadySet});
  EXPECT_EQ(editor->PhotoPic->Pointer.Kind(), MousePointer::kArrow);  // the pointer is left alone
  // Just outside every stored roof the sequence runs.
  Pick(0, -41);
  EXPECT_EQ(steps.roofCalls, 1);
}

TEST_F(OneClickWindowTest, TheNewRoofIsSelectedAndOwnsItsWallLine) {
  TraceSquareRoof();
  ChooseMode(7);
  const int before = state.mEditCount;
  Pick(100, -100);
  ASSERT_EQ(state.lines.gEachTopAreaNumber, 2);
  EXPECT_EQ(state.pActiveTopArea, 1);
  EXPECT_TRUE(editor->Remove1TopAreaMenu->Enabled());
  EXPECT_EQ(state.lines.gEachTopAreaPointNum[1], 5);
  EXPECT_EQ(state.lines.gEachTopAreaStartNum[1], 5);
  ASSERT_EQ(state.walls.gWallEdgeNumber, 1);
  EXPECT_EQ(state.walls.gWallEdgefotEachTopArea[0], 1);
  EXPECT_FLOAT_EQ(state.mWallTopY, -120.0f);
  EXPECT_FLOAT_EQ(state.mCurY, -170.0f);
  EXPECT_EQ(state.mWallState, 0);
  EXPECT_EQ(state.mEditCount, before + 2);  // one for the roof, one for its wall line
  EXPECT_FLOAT_EQ(state.mSampleOffsetX, 0.0f);  // the scripted steps set no window
  EXPECT_TRUE(ShowPointer(kOneClickPointer));
  EXPECT_TRUE(dialogs.MessageTexts().empty());
  // The height shown is the one a hand-drawn wall line with these ends shows.
  const QString shown = editor->HeightTxt->Text();
  EXPECT_FALSE(shown.isEmpty());
  editor->ShowWallHeightFor(-120.0f, -170.0f);
  EXPECT_EQ(editor->HeightTxt->Text(), shown);
}

TEST_F(OneClickWindowTest, OutcomesWithoutAWallLineOrWithoutARoof) {
  struct Case {
    const char* name;
    bool entered;
    bool outline;
    bool wall;
    bool fullTable;
    int roofsAdded;
    int edits;
    std::vector<QString> messages;
  };
  const std::vector<Case> cases = {
      {"no wall line", true, true, false, false, 1, 1, {}},
      {"no outline", true, false, false, false, 0, 0, {}},
      {"grey gate closed", false, false, false, false, 0, 0, {}},
      {"no room", true, true, true, true, 0, 0, {QStringLiteral("最大建物数に達しました。")}},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    editor->ResetDataCmd_Click();
    editor->LoadSamplePhotoMenu_Click();
    if (row.fullTable) {
      const testing::Outline triangle = {{-300, -300}, {-290, -300}, {-300, -290}, {-300, -300}};
      while (testing::AppendBuilding(state.lines, triangle, 10.0f, VertexPair::Image) >= 0) {
      }
    }
    TraceSquareRoof();
    ChooseMode(7);
    steps.roof.entered = row.entered;
    steps.roof.outline = row.outline ? kFoundRoof : std::vector<PhotoPoint>{};
    steps.wall = row.wall ? std::optional<WallLine>(kFoundWall) : std::nullopt;
    const int roofs = state.lines.gEachTopAreaNumber;
    const int edits = state.mEditCount;
    const std::size_t messages = dialogs.MessageTexts().size();
    editor->HeightTxt->SetText(QStringLiteral("12.3"));
    Pick(100, -100);
    EXPECT_EQ(state.lines.gEachTopAreaNumber - roofs, row.roofsAdded);
    EXPECT_EQ(state.walls.gWallEdgeNumber, 0);
    EXPECT_EQ(state.mEditCount - edits, row.edits);
    EXPECT_EQ(state.pActiveTopArea, row.roofsAdded == 1 ? roofs : -1);
    // A roof without a wall line has no height; a pick that added nothing leaves the text.
    EXPECT_EQ(editor->HeightTxt->Text(), row.roofsAdded == 1 ? QString() : QStringLiteral("12.3"));
    const std::vector<QString> texts = dialogs.MessageTexts();
    EXPECT_EQ(std::vector<QString>(texts.begin() + static_cast<std::ptrdiff_t>(messages), texts.end()), row.messages);
    EXPECT_TRUE(ShowPointer(kOneClickPointer));
  }
}

TEST_F(OneClickWindowTest, AnUnreadablePointerFileLeavesNoHourglassBehind) {
  ASSERT_TRUE(QFile::remove(folder.filePath(QStringLiteral("ico/ARW10NW2.ICO"))));
  ChooseMode(7);
  ASSERT_EQ(state.mInputMode, 7);
  Pick(100, -100);
  EXPECT_EQ(state.lines.gEachTopAreaNumber, 1);
  EXPECT_NE(editor->Pointer.Kind(), MousePointer::kHourglass);
  EXPECT_NE(editor->PhotoPic->Pointer.Kind(), MousePointer::kHourglass);
}

TEST_F(OneClickWindowTest, NothingHappensInTheFlatView) {
  ChooseMode(7);
  editor->PressViewRibbon(1);
  ASSERT_EQ(state.mViewMode, kFlatView);
  EXPECT_EQ(state.mInputMode, 7);  // the one-click ribbon keeps its state over the switch
  Pick(100, -100);
  EXPECT_EQ(steps.roofCalls, 0);
  EXPECT_EQ(state.lines.gEachTopAreaNumber, 0);
  EXPECT_TRUE(dialogs.MessageTexts().empty());
}

// A picture whose roofs' commonest grey is 200, with four square roofs of the greys the
// entry test is tried with, all on a dark ground that no wall can be taken from.
QImage GateTestPicture() {
  QImage picture(600, 400, QImage::Format_RGB32);
  picture.fill(qRgb(80, 80, 80));
  const auto fill = [&](int left, int top, int side, int grey) {
    for (int row = top; row < top + side; ++row) {
      for (int column = left; column < left + side; ++column) picture.setPixel(column, row, qRgb(grey, grey, grey));
    }
  };
  fill(60, 40, 120, 200);  // photo x -240..-121, y 160..41
  fill(320, 40, 120, 200);
  const int greys[] = {209, 210, 191, 190};
  for (int k = 0; k < 4; ++k) fill(40 + 140 * k, 260, 40, greys[k]);  // photo y -60..-99
  return picture;
}

TEST_F(OneClickWindowTest, ThePhotographsStepsEnterWithinNineGreyLevelsOfThePeak) {
  editor->UseOneClickImageSteps(nullptr);
  editor->PhotoPic2.SetPicture(GateTestPicture());
  ChooseMode(7);
  const struct {
    int grey;
    bool enters;
  } cases[] = {{209, true}, {210, false}, {191, true}, {190, false}};
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(cases[k].grey);
    const int roofs = state.lines.gEachTopAreaNumber;
    Pick(static_cast<float>(-240 + 140 * k), -80);
    EXPECT_EQ(state.lines.gEachTopAreaNumber - roofs, cases[k].enters ? 1 : 0);
    EXPECT_TRUE(ShowPointer(kOneClickPointer));
  }
  EXPECT_TRUE(dialogs.MessageTexts().empty());
}

TEST_F(OneClickWindowTest, APictureWithoutRoofGreyTakesNoPickForARoof) {
  // No photograph, a black one and one of greys 0 to 9: the peak roof grey is 0, and a dark
  // click near it must not commit the whole analysis window as a roof.
  QImage black(640, 480, QImage::Format_RGB32);
  black.fill(qRgb(0, 0, 0));
  QImage nearlyBlack(640, 480, QImage::Format_RGB32);
  for (int row = 0; row < nearlyBlack.height(); ++row) {
    for (int column = 0; column < nearlyBlack.width(); ++column) {
      const int grey = (column * 7 + row) % 10;
      nearlyBlack.setPixel(column, row, qRgb(grey, grey, grey));
    }
  }
  editor->UseOneClickImageSteps(nullptr);
  ChooseMode(7);
  for (const QImage& picture : {QImage(), black, nearlyBlack}) {
    SCOPED_TRACE(picture.isNull() ? "no photograph" : "dark photograph");
    editor->PhotoPic2.SetPicture(picture);
    for (const auto& [x, y] : {std::pair{0.0f, 0.0f}, {-150.0f, 100.0f}}) Pick(x, y);
    EXPECT_EQ(state.lines.gEachTopAreaNumber, 0);
    EXPECT_EQ(state.walls.gWallEdgeNumber, 0);
    EXPECT_EQ(state.mEditCount, 0);
    EXPECT_EQ(state.pActiveTopArea, -1);
    EXPECT_TRUE(ShowPointer(kOneClickPointer));
  }
  EXPECT_TRUE(dialogs.MessageTexts().empty());
}

TEST_F(OneClickWindowTest, APickWithThePhotoHiddenStillReadsTheUnmarkedPhotograph) {
  editor->UseOneClickImageSteps(nullptr);
  // The line data set traced on the first sample photograph, with the points picked on it.
  const SampleLineDataSet* set = nullptr;
  for (int k : {1, 2}) {
    const SampleLineDataSet* candidate = FindSampleLineDataSet(k);
    if (candidate != nullptr && candidate->photoWidth == editor->PhotoPic2.Picture().width()) set = candidate;
  }
  ASSERT_NE(set, nullptr);
  ASSERT_FALSE(set->pickPoints.empty());
  editor->ClearPhotoCmd->click();
  ASSERT_TRUE(editor->PhotoPic->canvas().Picture().isNull());
  ChooseMode(7);
  const SamplePickPoint pick = set->pickPoints[0];
  Pick(static_cast<float>(pick.x), static_cast<float>(pick.y));
  ASSERT_EQ(state.lines.gEachTopAreaNumber, 1);
  EXPECT_GE(state.lines.gEachTopAreaPointNum[0], 4);
  EXPECT_EQ(state.pActiveTopArea, 0);
  EXPECT_FLOAT_EQ(state.mSampleOffsetX, static_cast<float>(250 - pick.x));
  EXPECT_EQ(state.mSampleOffsetY, 195 - pick.y);
  EXPECT_TRUE(ShowPointer(kOneClickPointer));
}

}  // namespace
}  // namespace umbrane
