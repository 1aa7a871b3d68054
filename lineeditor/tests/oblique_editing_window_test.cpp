// The editor window driven through its picture's mouse events: tracing, wall lines with
// their height, selection, deletion down to removal, the input modes' refusals, the flat
// view's drawing, selection and zoom, the one-click refusal and the edit count.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <memory>

#include "core/site_model.h"
#include "lineeditor/input_line_frm.h"
#include "obliqueedit/geometry/flat_zoom_table.h"
#include "obliqueedit/geometry/oblique_view_geometry.h"
#include "obliqueedit/geometry/tilt_calibration.h"
#include "platform/form.h"
#include "platform/menus.h"
#include "platform/picture_box.h"
#include "platform/scripted_dialogs.h"
#include "platform/ss_ribbon.h"
#include "platform/text_box.h"

namespace umbrane {
namespace {

class FakeHost : public LineEditorHost {
 public:
  Form& EditorOwner() override { return owner; }
  SiteModel& HandOverTarget() override { return model; }
  void BuildingsHandedOver() override { ++handOvers; }
  Form owner;
  SiteModel model;
  int handOvers = 0;
};

// A square roof of 80 pixels around the photograph's centre, traced in the roof-line mode.
constexpr float kRoof[4][2] = {{-40, 40}, {40, 40}, {40, -40}, {-40, -40}};

class EditorWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitHeightRatioAngleTable(TheTiltCalibrationTable());
    TheObliqueViewState() = ObliqueViewState{};
    state = LineEditorState{};
    editor = std::make_unique<InputLineFrm>(host, state);
    editor->Load();
    editor->LoadSamplePhotoMenu_Click();
  }
  void TearDown() override { editor.reset(); }

  // The picture's handlers get the pointer position; each mode shifts it to the pen's tip.
  void Press(float x, float y, float dx = 14, float dy = -14, int button = 1) {
    editor->PhotoPic->MouseDown(button, 0, x + dx, y + dy);
    editor->PhotoPic->MouseUp(button, 0, x + dx, y + dy);
  }
  void Move(float x, float y, float dx = 14, float dy = -14) { editor->PhotoPic->MouseMove(0, 0, x + dx, y + dy); }
  void DoubleClick(float x, float y, float dx, float dy) {
    editor->PhotoPic->MouseDown(1, 0, x + dx, y + dy);
    editor->PhotoPic->MouseUp(1, 0, x + dx, y + dy);
    editor->PhotoPic->DblClick();
    editor->PhotoPic->MouseUp(1, 0, x + dx, y + dy);
  }
  void ChooseMode(int mode) { editor->InputModeRbn[mode]->SetValue(kRibbonDown); }
  void TraceSquareRoof() {
    ChooseMode(2);
    for (const auto& point : kRoof) Press(point[0], point[1]);
    Press(kRoof[0][0] + 2, kRoof[0][1]);  // near the first point: closes the outline
  }

  FakeHost host;
  LineEditorState state;
  ScriptedDialogs dialogs;
  std::unique_ptr<InputLineFrm> editor;
};

TEST_F(EditorWindowTest, TracedOutlineClosesIntoARoofAndCountsOneEdit) {
  TraceSquareRoof();
  ASSERT_EQ(state.lines.gEachTopAreaNumber, 1);
  EXPECT_EQ(state.lines.gEachTopAreaPointNum[0], 5);
  EXPECT_FLOAT_EQ(state.lines.gTopAreaX[4], kRoof[0][0]);
  EXPECT_FLOAT_EQ(state.lines.gTopAreaY[4], kRoof[0][1]);
  EXPECT_EQ(state.mOutline.mLineCount, 0);
  EXPECT_EQ(state.mEditCount, 1);
  EXPECT_EQ(state.pActiveTopArea, -1);  // a new roof is not selected
}

TEST_F(EditorWindowTest, WallLineFromASelectedRoofShowsItsHeight) {
  TraceSquareRoof();
  ChooseMode(3);
  DoubleClick(0, 0, 14, -14);  // selects the roof under the press
  ASSERT_EQ(state.pActiveTopArea, 0);
  Press(kRoof[3][0] + 2, kRoof[3][1]);  // near a vertex: the wall line starts there
  EXPECT_EQ(state.mWallState, 1);
  const int before = state.mEditCount;
  Move(-40, -80);
  Move(-40, -100);
  EXPECT_EQ(state.mEditCount, before + 2);  // every rubber-band move counts
  Press(-40, -100);
  ASSERT_EQ(state.walls.gWallEdgeNumber, 1);
  EXPECT_EQ(state.walls.gWallEdgefotEachTopArea[0], 0);
  EXPECT_FLOAT_EQ(state.walls.gFirstWallEdgeY[0], kRoof[3][1]);
  EXPECT_FLOAT_EQ(state.walls.gSecondWallEdgeY[0], -100.0f);
  EXPECT_EQ(state.mWallState, 0);
  EXPECT_FALSE(editor->HeightTxt->Text().isEmpty());
  EXPECT_GT(TheObliqueViewState().geometry.gFlatHeight, 0.0f);
}

TEST_F(EditorWindowTest, StartedWallLineIsDroppedWhenTheSelectionChanges) {
  TraceSquareRoof();
  ChooseMode(3);
  DoubleClick(0, 0, 14, -14);
  Press(kRoof[0][0], kRoof[0][1]);
  ASSERT_EQ(state.mWallState, 1);
  DoubleClick(300, 300, 14, -14);  // outside every roof: no selection
  EXPECT_EQ(state.pActiveTopArea, -1);
  EXPECT_EQ(state.mWallState, 0);
}

TEST_F(EditorWindowTest, DeletingVerticesDownToThreeRemovesTheRoof) {
  TraceSquareRoof();
  ChooseMode(6);
  DoubleClick(0, 0, 1, 0);  // selects
  ASSERT_EQ(state.pActiveTopArea, 0);
  const int before = state.mEditCount;
  DoubleClick(kRoof[1][0], kRoof[1][1], 1, 0);
  EXPECT_EQ(state.lines.gEachTopAreaPointNum[0], 4);
  EXPECT_EQ(state.mEditCount, before + 1);
  DoubleClick(kRoof[2][0], kRoof[2][1], 1, 0);
  EXPECT_EQ(state.lines.gEachTopAreaNumber, 0);
  EXPECT_EQ(state.pActiveTopArea, -1);
  EXPECT_EQ(state.mEditCount, before + 2);
}

TEST_F(EditorWindowTest, InsertedVertexCountsAsAnEdit) {
  TraceSquareRoof();
  ChooseMode(5);
  DoubleClick(0, 0, 1, 0);
  ASSERT_EQ(state.pActiveTopArea, 0);
  const int before = state.mEditCount;
  DoubleClick(0, 40, 1, 0);  // on the top edge
  EXPECT_EQ(state.lines.gEachTopAreaPointNum[0], 6);
  EXPECT_EQ(state.mEditCount, before + 1);
}

TEST_F(EditorWindowTest, DrawingModesRefuseUnsetAltitudesAndReleaseTheirRibbon) {
  editor->VerHeightTxt->SetText(QString());
  editor->IncliHeightTxt->SetText(QString());
  for (int mode : {2, 3, 7}) {
    ChooseMode(mode);
    EXPECT_EQ(state.mInputMode, 0) << mode;
    EXPECT_EQ(editor->InputModeRbn[mode]->Value(), kRibbonUp) << mode;
  }
  const std::vector<QString> texts = dialogs.MessageTexts();
  ASSERT_EQ(texts.size(), 3u);
  for (const QString& text : texts) EXPECT_EQ(text, QStringLiteral("平面視と傾斜視の画像高度が設定されていません。"));
}

TEST_F(EditorWindowTest, ModesChangeWithTheirRibbonsInTheSlopeView) {
  for (int mode : {2, 3, 4, 5, 6, 7}) {
    ChooseMode(mode);
    EXPECT_EQ(state.mInputMode, mode);
  }
  editor->InputModeRbn[7]->SetValue(kRibbonUp);
  EXPECT_EQ(state.mInputMode, 0);
}

TEST_F(EditorWindowTest, FlatViewDrawsSelectsAndZooms) {
  TraceSquareRoof();
  editor->PressViewRibbon(1);
  ASSERT_EQ(state.mViewMode, kFlatView);
  const int fitted = TheFlatZoom().gFlatScaleNum;
  EXPECT_GT(state.pFlatMapRate, 0.0f);
  // The footprint lies around the plan's origin side of the photo centre; find its mean.
  const int start = state.lines.gEachTopAreaStartNum[0];
  float x = 0.0f;
  float y = 0.0f;
  for (int slot = start; slot < start + 4; ++slot) {
    x += state.lines.gFlatTopAreaX[slot] / 4;
    y += state.lines.gFlatTopAreaY[slot] / 4;
  }
  ChooseMode(0);
  DoubleClick(x * state.pFlatMapRate + 0.3f, y * state.pFlatMapRate + 0.1f, 0, 0);
  EXPECT_EQ(state.pActiveTopArea, 0);
  EXPECT_TRUE(editor->ChangeBillHeightMenu->Enabled());
  ChooseMode(1);
  const int before = state.mEditCount;
  Press(0, 0, 0, 0, 2);  // right press: one step out
  EXPECT_EQ(TheFlatZoom().gFlatScaleNum, std::max(0, fitted - 1));
  EXPECT_EQ(state.mEditCount, before);  // zooming is no edit
  // The drawn map is not empty: the footprint's colour is on the picture.
  const QImage& image = editor->PhotoPic->canvas().Image();
  bool footprintDrawn = false;
  for (int row = 0; row < image.height() && !footprintDrawn; ++row) {
    for (int column = 0; column < image.width(); ++column) {
      if ((image.pixel(column, row) & 0xFFFFFF) != 0xFFFFFF) {
        footprintDrawn = true;
        break;
      }
    }
  }
  EXPECT_TRUE(footprintDrawn);
}

TEST_F(EditorWindowTest, OneClickInsideAStoredRoofIsRefused) {
  TraceSquareRoof();
  ChooseMode(7);
  const int before = state.mEditCount;
  DoubleClick(0, 0, 10, -10);
  EXPECT_EQ(state.lines.gEachTopAreaNumber, 1);
  EXPECT_EQ(state.mEditCount, before);
  ASSERT_FALSE(dialogs.MessageTexts().empty());
  EXPECT_EQ(dialogs.MessageTexts().back(), QStringLiteral("この屋上は既にセットされています。"));
}

TEST_F(EditorWindowTest, MenuRemovalDropsTheRoofAndCounts) {
  TraceSquareRoof();
  ChooseMode(0);
  DoubleClick(0, 0, 0, 0);
  ASSERT_EQ(state.pActiveTopArea, 0);
  EXPECT_TRUE(editor->Remove1TopAreaMenu->Enabled());
  const int before = state.mEditCount;
  editor->Remove1TopAreaMenu_Click();
  EXPECT_EQ(state.lines.gEachTopAreaNumber, 0);
  EXPECT_EQ(state.mEditCount, before + 1);
}

}  // namespace
}  // namespace umbrane
