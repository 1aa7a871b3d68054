// The editor's flat view on the real window, opened from the main window: the plan computed
// at the picture's width of the moment, the refusals at its entry, menus, ribbons and modes
// across the view switch, zoom clicks, footprint selection, vertex drags and re-entry, the
// north-up map, the edit count, and the photograph's frame given back after a flat visit.
#include <QAction>
#include <QImage>
#include <cmath>
#include <functional>

#include "core/testing/building_table_builder.h"
#include "lineeditor/change_height_frm.h"
#include "lineeditor/input_line_frm.h"
#include "lineeditor/tests/footprints.h"
#include "lineeditor/tests/opened_editor_fixture.h"
#include "obliqueedit/geometry/altitude_refresh.h"
#include "obliqueedit/geometry/flat_zoom_table.h"
#include "obliqueedit/geometry/oblique_view_geometry.h"
#include "obliqueedit/geometry/plan_conversion.h"
#include "platform/command_button.h"
#include "platform/menus.h"
#include "platform/mouse_events.h"
#include "platform/picture_box.h"
#include "platform/ss_ribbon.h"
#include "platform/text_box.h"
#include "samples/sample_line_data.h"

namespace umbrane {
namespace {

const QString kNotSetMessage = QStringLiteral("平面視と傾斜視の画像高度が設定されていません。");
const QString kOutsideTableMessage = QStringLiteral("画像高度の比が計算範囲外です。");

using testing::Footprints;
using testing::FootprintsOf;

class FlatViewWindowTest : public OpenedEditorTest {
 protected:
  // A square roof of 80 pixels around the photograph's centre, traced without a wall line.
  static void AppendTracedSquareRoof() {
    testing::AppendBuilding(State().lines, {{-40, 40}, {40, 40}, {40, -40}, {-40, -40}, {-40, 40}}, 0.0f,
                            VertexPair::Image);
  }

  static void ShowView(InputLineFrm& editor, int view) { editor.SlopeOrFlatRbn[view]->SetValue(kRibbonDown); }
  static void ChooseMode(InputLineFrm& editor, int mode) { editor.InputModeRbn[mode]->SetValue(kRibbonDown); }

  // The footprints the conversion gives the lines now in the editor at a photo view width.
  static Footprints ConvertedAt(double width) {
    return testing::ConvertedAt(State().lines, State().walls, TheObliqueViewState(), width);
  }

  // Where roof k's footprint is drawn: the mean of its corners (the closing copy left out).
  static QPointF DrawnCentre(int roof) {
    const BuildingTable& lines = State().lines;
    const int start = lines.gEachTopAreaStartNum[roof];
    const int corners = lines.gEachTopAreaPointNum[roof] - 1;
    double x = 0.0;
    double y = 0.0;
    for (int slot = start; slot < start + corners; ++slot) {
      x += lines.gFlatTopAreaX[slot];
      y += lines.gFlatTopAreaY[slot];
    }
    return {x / corners * State().pFlatMapRate, y / corners * State().pFlatMapRate};
  }

  static QPointF DrawnVertex(int slot) {
    return {State().lines.gFlatTopAreaX[slot] * State().pFlatMapRate,
            State().lines.gFlatTopAreaY[slot] * State().pFlatMapRate};
  }

  // The picture's mouse as its handlers get it: press, release, double-click, release.
  static void DoubleClick(InputLineFrm& editor, QPointF at) {
    const auto x = static_cast<float>(at.x());
    const auto y = static_cast<float>(at.y());
    editor.PhotoPic->MouseDown(kLeftButton, 0, x, y);
    editor.PhotoPic->MouseUp(kLeftButton, 0, x, y);
    editor.PhotoPic->DblClick();
    editor.PhotoPic->MouseUp(kLeftButton, 0, x, y);
  }
  // The move pointer acts 13 units left of and above its hot spot: these are hot-spot
  // positions for a tip at `tip`.
  static void PressMovePen(InputLineFrm& editor, QPointF tip, int button = kLeftButton) {
    editor.PhotoPic->MouseDown(button, 0, static_cast<float>(tip.x() + 13), static_cast<float>(tip.y() - 13));
  }
  static void MoveMovePen(InputLineFrm& editor, QPointF tip) {
    editor.PhotoPic->MouseMove(kLeftButton, 0, static_cast<float>(tip.x() + 13), static_cast<float>(tip.y() - 13));
  }
  static void ReleaseMovePen(InputLineFrm& editor, QPointF tip) {
    editor.PhotoPic->MouseUp(kLeftButton, 0, static_cast<float>(tip.x() + 13), static_cast<float>(tip.y() - 13));
  }

  static void SetHeightInDialog(InputLineFrm& editor, const QString& height) {
    Choose(editor.ChangeBillHeightMenu);
    auto* dialog = editor.findChild<ChangeHeightFrm*>();
    ASSERT_NE(dialog, nullptr);
    dialog->HeightTxt->SetText(height);
    dialog->OKCmd->click();
  }

  static QImage Picture(InputLineFrm& editor) { return editor.PhotoPic->canvas().Image().copy(); }
};

// ---- the plan at the entry

TEST_F(FlatViewWindowTest, TheSampleSetsKeepTheirPhotographWidthThroughVisitsAndReloads) {
  // Both sets keep a 785-pixel photograph box: their plan is computed at 785 at every
  // entry, also after earlier visits left the flat frame (781 units) in the picture.
  for (const int set : {1, 2}) {
    SCOPED_TRACE(set);
    InputLineFrm& editor = EditorWithSample(set);
    const Footprints atBoxWidth = ConvertedAt(785);
    ASSERT_NE(atBoxWidth, ConvertedAt(781));
    ShowView(editor, 1);
    ASSERT_EQ(State().mViewMode, kFlatView);
    EXPECT_EQ(FootprintsOf(State().lines), atBoxWidth);
    ShowView(editor, 0);
    ShowView(editor, 1);
    EXPECT_EQ(FootprintsOf(State().lines), atBoxWidth);
    // Read again into the flat frame: still the set's own width.
    Choose(set == 1 ? editor.LoadSampleDataMenu : editor.LoadSample2DataMenu);
    EXPECT_EQ(editor.PhotoPic->canvas().PixelWidth(), 785);
    ShowView(editor, 1);
    EXPECT_EQ(FootprintsOf(State().lines), atBoxWidth);
    editor.Unload();
  }
}

TEST_F(FlatViewWindowTest, SampleSetOneShowsItsStoredPlanAtTheFirstEntry) {
  // Set 1 was measured on a 785-unit photo view: its first flat view gives back what it holds.
  InputLineFrm& editor = EditorWithSample(1);
  ShowView(editor, 1);
  const SampleLineDataSet* sample = FindSampleLineDataSet(1);
  ASSERT_NE(sample, nullptr);
  ASSERT_EQ(sample->planPoints.size(), static_cast<std::size_t>(State().lines.gTopAreaPointTotalNumber));
  for (int slot = 0; slot < State().lines.gTopAreaPointTotalNumber; ++slot) {
    EXPECT_NEAR(State().lines.gFlatTopAreaX[slot], sample->planPoints[slot].x, 0.05) << slot;
    EXPECT_NEAR(State().lines.gFlatTopAreaY[slot], sample->planPoints[slot].y, 0.05) << slot;
  }
}

TEST_F(FlatViewWindowTest, RoofsWithoutGeometryGetItFromTheAltitudeBoxesAtTheEntry) {
  InputLineFrm& editor = OpenEditor();
  Choose(editor.LoadSamplePhotoMenu);
  const double photoWidth = editor.PhotoPic->canvas().ScaleWidth();
  AppendTracedSquareRoof();
  ASSERT_EQ(TheObliqueViewState().geometry.gFlatHeight, 0.0f);
  editor.HeightTxt->SetText(QStringLiteral("12.0"));

  ObliqueViewState expected;
  RefreshGeometryFromAltitudes(expected, TheTiltCalibrationTable(),
                               ReadAltitudeBoxes("589", "1932", "134", "440"), photoWidth);
  ShowView(editor, 1);
  ASSERT_EQ(State().mViewMode, kFlatView);
  EXPECT_EQ(TheObliqueViewState().geometry.gFlatHeight, expected.geometry.gFlatHeight);
  EXPECT_EQ(TheObliqueViewState().geometry.gSlideAngle, expected.geometry.gSlideAngle);
  // The footprint has its own place and size instead of collapsing onto the origin.
  EXPECT_GT(State().lines.gFlatTopAreaX[1] - State().lines.gFlatTopAreaX[0], 10.0f);
  EXPECT_EQ(editor.HeightTxt->Text(), QStringLiteral("12.0"));
  EXPECT_TRUE(Messages().empty());

  // A geometry in force is kept: other boxes do not change it at the next entry.
  const ObliqueViewGeometry kept = TheObliqueViewState().geometry;
  ShowView(editor, 0);
  editor.VerHeightmTxt->SetText(QStringLiteral("1000"));
  ShowView(editor, 1);
  EXPECT_EQ(TheObliqueViewState().geometry.gFlatHeight, kept.gFlatHeight);
  EXPECT_EQ(TheObliqueViewState().geometry.gSlideAngle, kept.gSlideAngle);
}

TEST_F(FlatViewWindowTest, AltitudesThatPlaceNoPlanStopTheEntryAndTheClose) {
  // The feet boxes pass the check; the metre boxes then decide.
  struct Case {
    const char* flatMetres;
    const char* obliqueMetres;
    QString message;
  };
  const Case cases[] = {
      {"1000", "100", kOutsideTableMessage},  // a ratio of 0.1 lies below the table
      {"1000", "", kNotSetMessage},           // no oblique metres: no slant distance
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message.toStdString() + " " + c.obliqueMetres);
    InputLineFrm& editor = OpenEditor();
    Choose(editor.LoadSamplePhotoMenu);
    AppendTracedSquareRoof();
    editor.VerHeightmTxt->SetText(QString::fromLatin1(c.flatMetres));
    editor.IncliHeightmTxt->SetText(QString::fromLatin1(c.obliqueMetres));
    editor.VerHeightTxt->SetText(QStringLiteral("3281"));
    editor.IncliHeightTxt->SetText(QStringLiteral("328"));
    ASSERT_EQ(editor.IncliHeightmTxt->Text(), QString::fromLatin1(c.obliqueMetres));
    const std::size_t shown = Messages().size();

    ShowView(editor, 1);
    ASSERT_EQ(Messages().size(), shown + 1);
    EXPECT_EQ(Messages().back(), c.message);
    EXPECT_EQ(State().mViewMode, kSlopeView);
    EXPECT_NE(editor.SlopeOrFlatRbn[1]->Value(), kRibbonDown);
    EXPECT_EQ(TheObliqueViewState().geometry.gFlatHeight, 0.0f);
    EXPECT_EQ(TheObliqueViewState().geometry.gSlideAngle, 0.0f);

    // The close button stops as for a refused altitude check: nothing goes over.
    const int mainBuildings = buildings().gEachTopAreaNumber;
    editor.CloseCmd->click();
    EXPECT_TRUE(editor.IsLoaded());
    EXPECT_EQ(buildings().gEachTopAreaNumber, mainBuildings);
    editor.Unload();
    TheObliqueViewState() = ObliqueViewState{};
  }
}

// ---- menus, ribbons and modes

TEST_F(FlatViewWindowTest, EachViewOffersItsOwnModesAndEntries) {
  InputLineFrm& editor = EditorWithSample(1);
  struct Case {
    int view;
    bool zoom;     // mode 1
    bool drawing;  // modes 2, 3, 5 and 6
  };
  for (const Case& c : {Case{1, true, false}, Case{0, false, true}}) {
    SCOPED_TRACE(c.view);
    State().pActiveTopArea = 2;
    editor.ChangeBillHeightMenu->SetEnabled(true);
    ShowView(editor, c.view);
    EXPECT_EQ(editor.InputModeMenu[1]->Enabled(), c.zoom);
    EXPECT_EQ(editor.InputModeRbn[1]->isEnabled(), c.zoom);
    for (int mode : {2, 3, 5, 6}) {
      EXPECT_EQ(editor.InputModeMenu[mode]->Enabled(), c.drawing) << mode;
      EXPECT_EQ(editor.InputModeRbn[mode]->isEnabled(), c.drawing) << mode;
    }
    for (int mode : {0, 4}) {
      EXPECT_TRUE(editor.InputModeMenu[mode]->Enabled()) << mode;
      EXPECT_TRUE(editor.InputModeRbn[mode]->isEnabled()) << mode;
    }
    EXPECT_FALSE(editor.ChangeBillHeightMenu->Enabled());
    EXPECT_EQ(editor.DispFlatMapMenu->Checked(), c.view == 1);
    EXPECT_EQ(editor.DispSlopeMapMenu->Checked(), c.view == 0);
    EXPECT_EQ(State().pActiveTopArea, -1);
  }
}

TEST_F(FlatViewWindowTest, TheViewSwitchReleasesTheModeRibbonsAndOnlyTheOneClickModeLivesThrough) {
  InputLineFrm& editor = EditorWithSample(1);
  ChooseMode(editor, 4);
  ShowView(editor, 1);
  // Released on the way in: back to mode 0 and the arrow.
  EXPECT_EQ(editor.InputModeRbn[4]->Value(), kRibbonUp);
  EXPECT_EQ(State().mInputMode, 0);
  EXPECT_EQ(editor.PhotoPic->Pointer.Kind(), MousePointer::kDefault);

  // The slope view's drawing modes do nothing in the flat view, and their ribbons do not
  // stay down there.
  for (int mode : {2, 3, 5, 6, 7}) {
    ChooseMode(editor, mode);
    EXPECT_EQ(State().mInputMode, 0) << mode;
    EXPECT_EQ(editor.InputModeRbn[mode]->Value(), kRibbonUp) << mode;
    EXPECT_EQ(editor.PhotoPic->Pointer.Kind(), MousePointer::kDefault) << mode;
  }
  // Releasing the pressed ribbon in the flat view leaves no mode, as in the slope view.
  ChooseMode(editor, 4);
  ASSERT_EQ(State().mInputMode, 4);
  editor.InputModeRbn[4]->SetValue(kRibbonUp);
  EXPECT_EQ(State().mInputMode, 0);
  EXPECT_EQ(editor.PhotoPic->Pointer.Kind(), MousePointer::kDefault);
  // Released on the way back too: no ribbon down, mode 0, the arrow, whose tip is where
  // mode 0 acts.
  ChooseMode(editor, 4);
  ShowView(editor, 0);
  EXPECT_EQ(editor.InputModeRbn[4]->Value(), kRibbonUp);
  EXPECT_EQ(State().mInputMode, 0);
  EXPECT_EQ(editor.PhotoPic->Pointer.Kind(), MousePointer::kDefault);
  EXPECT_EQ(editor.Pointer.Kind(), MousePointer::kDefault);

  // The one-click ribbon keeps its state both ways, with its mode and pointer.
  ChooseMode(editor, 7);
  ShowView(editor, 1);
  EXPECT_EQ(editor.InputModeRbn[7]->Value(), kRibbonDown);
  EXPECT_EQ(State().mInputMode, 7);
  EXPECT_EQ(editor.PhotoPic->Pointer.Kind(), MousePointer::kCustom);
  ShowView(editor, 0);
  EXPECT_EQ(editor.InputModeRbn[7]->Value(), kRibbonDown);
  EXPECT_EQ(State().mInputMode, 7);
  EXPECT_EQ(editor.PhotoPic->Pointer.Kind(), MousePointer::kCustom);
  editor.InputModeRbn[7]->SetValue(kRibbonUp);
  ShowView(editor, 1);
  ChooseMode(editor, 0);
  ShowView(editor, 0);
  EXPECT_EQ(State().mInputMode, 0);
  EXPECT_EQ(editor.PhotoPic->Pointer.Kind(), MousePointer::kDefault);
}

// ---- zoom, selection, drag and re-entry

TEST_F(FlatViewWindowTest, ZoomClicksStepWithinTheTableWithoutAFitOrAMenu) {
  InputLineFrm& editor = EditorWithSample(1);
  ShowView(editor, 1);
  EXPECT_EQ(TheFlatZoom().gFlatScaleNum, 34);  // the fit for set 1's footprints
  ChooseMode(editor, 1);
  struct Case {
    int from;
    int button;
    int to;
    double barUnits;  // the scale bar's length on the picture
  };
  for (const Case& c : {Case{25, kLeftButton, 26, 200}, Case{27, kRightButton, 26, 200},
                        Case{40, kLeftButton, 40, 240}, Case{0, kRightButton, 0, 200}}) {
    SCOPED_TRACE(c.from * 10 + c.button);
    TheFlatZoom().gFlatScaleNum = static_cast<std::int16_t>(c.from);
    editor.PhotoPic->MouseDown(c.button, 0, 100, 100);
    editor.PhotoPic->MouseUp(c.button, 0, 100, 100);
    EXPECT_EQ(TheFlatZoom().gFlatScaleNum, c.to);
    EXPECT_EQ(State().pFlatMapRate, TheFlatZoom().gFlatScaleTable.gDisplayScaleTable[c.to]);
    const Canvas& picture = editor.PhotoPic->canvas();
    EXPECT_EQ(picture.Point(-340 + c.barUnits - 2, -310), Rgb(0, 0, 200));
    EXPECT_EQ(picture.Point(-340 + c.barUnits + 4, -310), kWhite);
  }
  EXPECT_TRUE(popups_.empty());  // no edit menu on a zoom click
  ChooseMode(editor, 0);
  editor.PhotoPic->MouseDown(kRightButton, 0, 100, 100);
  editor.PhotoPic->MouseUp(kRightButton, 0, 100, 100);
  EXPECT_EQ(popups_, std::vector<QString>{editor.EditPhotoLineMenu->title()});
}

TEST_F(FlatViewWindowTest, EveryFootprintIsLabelledWithItsHeightAtItsMean) {
  InputLineFrm& editor = EditorWithSample(2);
  ShowView(editor, 1);
  const Canvas& picture = editor.PhotoPic->canvas();
  const BuildingTable& lines = State().lines;
  const double rate = State().pFlatMapRate;
  // Grey text pixels in the label's box, whose top-left corner is at the mean of the stored
  // plan points (the first vertex counted twice); none far off to its upper left.
  const auto greyPixels = [&](double left, double top) {
    int grey = 0;
    for (double x = left; x < left + 24; x += 1) {
      for (double y = top; y > top - 16; y -= 1) {
        const int colour = picture.Point(x, y);
        const int red = colour & 0xFF;
        if (red == ((colour >> 8) & 0xFF) && red == ((colour >> 16) & 0xFF) && red < 0xE0) ++grey;
      }
    }
    return grey;
  };
  for (int roof = 0; roof < lines.gEachTopAreaNumber; ++roof) {
    const int start = lines.gEachTopAreaStartNum[roof];
    const int count = lines.gEachTopAreaPointNum[roof];
    double x = 0.0;
    double y = 0.0;
    for (int slot = start; slot < start + count; ++slot) {
      x += lines.gFlatTopAreaX[slot] / count;
      y += lines.gFlatTopAreaY[slot] / count;
    }
    EXPECT_GT(greyPixels(x * rate, y * rate), 20) << roof;
    EXPECT_EQ(greyPixels(x * rate - 40, y * rate + 40), 0) << roof;
  }
}

TEST_F(FlatViewWindowTest, ADoubleClickSelectsTheFootprintUnderItAndHighlightsIt) {
  InputLineFrm& editor = EditorWithSample(1);
  ShowView(editor, 1);
  const QImage plain = Picture(editor);
  EXPECT_EQ(editor.PhotoPic->canvas().GetDrawMode(), DrawMode::kCopyPen);

  DoubleClick(editor, DrawnCentre(3));
  EXPECT_EQ(State().pActiveTopArea, 3);
  EXPECT_TRUE(editor.ChangeBillHeightMenu->Enabled());
  // The highlight is left in XOR for the drag; the plan itself is unchanged.
  EXPECT_EQ(editor.PhotoPic->canvas().GetDrawMode(), DrawMode::kXorPen);
  EXPECT_NE(Picture(editor), plain);

  // Only the select mode selects by double-click.
  for (int mode : {1, 4}) {
    ChooseMode(editor, mode);
    DoubleClick(editor, DrawnCentre(5));
    EXPECT_EQ(State().pActiveTopArea, 3) << mode;
  }
  ChooseMode(editor, 0);
  EXPECT_EQ(State().pActiveTopArea, -1);  // choosing the select mode clears the selection
  DoubleClick(editor, DrawnCentre(3));
  ASSERT_EQ(State().pActiveTopArea, 3);
  DoubleClick(editor, QPointF(-370, -200));  // open ground
  EXPECT_EQ(State().pActiveTopArea, -1);
  EXPECT_FALSE(editor.ChangeBillHeightMenu->Enabled());
  EXPECT_EQ(Picture(editor), plain);
  EXPECT_EQ(editor.PhotoPic->canvas().GetDrawMode(), DrawMode::kCopyPen);
}

TEST_F(FlatViewWindowTest, AVertexDragMovesPlanPointsOnlyAndLeavesNoTrace) {
  InputLineFrm& editor = EditorWithSample(1);
  ShowView(editor, 1);
  DoubleClick(editor, DrawnCentre(3));
  ASSERT_EQ(State().pActiveTopArea, 3);
  const QImage highlighted = Picture(editor);
  const int start = State().lines.gEachTopAreaStartNum[3];
  const int last = start + State().lines.gEachTopAreaPointNum[3] - 1;
  const float imageX = State().lines.gTopAreaX[start];
  const float height = State().lines.gFlatTopHeight[3];

  ChooseMode(editor, 4);
  const QPointF first = DrawnVertex(start);
  PressMovePen(editor, first + QPointF(3, -2));  // within 6 units of the first vertex
  ASSERT_EQ(State().mDragging, 1);
  ASSERT_EQ(State().mDrag.mDragVertex, start);
  for (const QPointF& step : {QPointF(20, 10), QPointF(35, 25)}) MoveMovePen(editor, first + step);
  // The first vertex takes its closing copy along.
  EXPECT_FLOAT_EQ(State().lines.gFlatTopAreaX[start] * State().pFlatMapRate, first.x() + 35);
  EXPECT_FLOAT_EQ(State().lines.gFlatTopAreaX[last], State().lines.gFlatTopAreaX[start]);
  EXPECT_FLOAT_EQ(State().lines.gFlatTopAreaY[last], State().lines.gFlatTopAreaY[start]);
  EXPECT_EQ(State().lines.gTopAreaX[start], imageX);
  EXPECT_EQ(State().lines.gFlatTopHeight[3], height);
  EXPECT_NE(Picture(editor), highlighted);

  // Back where it started, the XOR drawing gives back the picture of the selection.
  MoveMovePen(editor, first);
  EXPECT_EQ(Picture(editor), highlighted);
  ReleaseMovePen(editor, first);
  EXPECT_EQ(State().mDragging, -1);
  MoveMovePen(editor, first + QPointF(30, 30));  // released: the pointer moves alone
  EXPECT_EQ(Picture(editor), highlighted);

  // A press off every vertex grips nothing.
  PressMovePen(editor, QPointF(-370, -200));
  EXPECT_EQ(State().mDragging, 0);
  EXPECT_EQ(State().mDrag.mDragVertex, -1);
}

TEST_F(FlatViewWindowTest, ReenteringTheFlatViewGivesBackTheComputedFootprints) {
  InputLineFrm& editor = EditorWithSample(2);
  ShowView(editor, 1);
  ShowView(editor, 0);
  ShowView(editor, 1);  // in the flat frame from now on, as every later entry
  const Footprints computed = FootprintsOf(State().lines);
  DoubleClick(editor, DrawnCentre(1));
  ASSERT_EQ(State().pActiveTopArea, 1);
  ChooseMode(editor, 4);
  const QPointF vertex = DrawnVertex(State().lines.gEachTopAreaStartNum[1] + 1);
  PressMovePen(editor, vertex);
  MoveMovePen(editor, vertex + QPointF(40, -40));
  ReleaseMovePen(editor, vertex + QPointF(40, -40));
  ASSERT_NE(FootprintsOf(State().lines), computed);

  ShowView(editor, 0);
  ShowView(editor, 1);
  EXPECT_EQ(FootprintsOf(State().lines), computed);
  EXPECT_EQ(State().pActiveTopArea, -1);
}

TEST_F(FlatViewWindowTest, FlatViewActionsCountAsEditsOnlyWhenTheyChangeSomething) {
  InputLineFrm& editor = EditorWithSample(1);
  ShowView(editor, 1);
  struct Step {
    const char* action;
    std::function<void()> run;
    int counted;
  };
  QPointF vertex;
  const Step steps[] = {
      {"zoom click", [&] { ChooseMode(editor, 1); editor.PhotoPic->MouseDown(kLeftButton, 0, 0, 0); }, 0},
      {"selection", [&] { ChooseMode(editor, 0); DoubleClick(editor, DrawnCentre(2)); }, 0},
      {"press that grips a vertex",
       [&] {
         ChooseMode(editor, 4);
         vertex = DrawnVertex(State().lines.gEachTopAreaStartNum[2] + 2);
         PressMovePen(editor, vertex);
       },
       1},
      {"drag steps", [&] { for (int k = 1; k <= 5; ++k) MoveMovePen(editor, vertex + QPointF(k, k)); }, 0},
      {"release", [&] { ReleaseMovePen(editor, vertex + QPointF(5, 5)); }, 0},
      {"press off every vertex", [&] { PressMovePen(editor, QPointF(-370, -200)); }, 0},
      {"height changed at OK", [&] { SetHeightInDialog(editor, QStringLiteral("31")); }, 1},
      {"same height at OK", [&] { SetHeightInDialog(editor, QStringLiteral("31.0")); }, 0},
      {"view switches", [&] { ShowView(editor, 0); ShowView(editor, 1); }, 0},
  };
  for (const Step& step : steps) {
    const int before = State().mEditCount;
    step.run();
    EXPECT_EQ(State().mEditCount - before, step.counted) << step.action;
  }
}

// ---- the north-up map

TEST_F(FlatViewWindowTest, ADialAngleTurnsThePlanNorthUp) {
  InputLineFrm& editor = EditorWithSample(1);
  ShowView(editor, 1);
  const float rate = State().pFlatMapRate;
  editor.AzimusTxt->SetText(QStringLiteral("30"));
  editor.AzimusTxt_KeyDown(13, 0);
  EXPECT_EQ(editor.PhotoPic->canvas().GetDrawMode(), DrawMode::kCopyPen);
  // Every edge's middle is drawn turned 30 degrees counter-clockwise about the plan's origin.
  const double angle = 30.0 * 0.0174532925199433;
  const BuildingTable& lines = State().lines;
  for (int roof = 0; roof < lines.gEachTopAreaNumber; ++roof) {
    const int start = lines.gEachTopAreaStartNum[roof];
    const double x = (lines.gFlatTopAreaX[start] + lines.gFlatTopAreaX[start + 1]) / 2;
    const double y = (lines.gFlatTopAreaY[start] + lines.gFlatTopAreaY[start + 1]) / 2;
    const double turnedX = x * std::cos(angle) - y * std::sin(angle);
    const double turnedY = x * std::sin(angle) + y * std::cos(angle);
    EXPECT_EQ(editor.PhotoPic->canvas().Point(turnedX * rate, turnedY * rate), 0xFF80FF) << roof;
  }
}

// ---- back to the photograph

TEST_F(FlatViewWindowTest, ShowingThePhotographAgainAfterAFlatVisitGivesItsOwnFrameBack) {
  InputLineFrm& editor = EditorWithSample(1);
  const Canvas& picture = editor.PhotoPic->canvas();
  // Without a flat visit the frame the line data gave stays.
  editor.ClearPhotoCmd->click();
  editor.ClearPhotoCmd->click();
  EXPECT_EQ(picture.PixelWidth(), 785);
  EXPECT_DOUBLE_EQ(picture.ScaleWidth(), 785);

  ShowView(editor, 1);
  ShowView(editor, 0);
  EXPECT_DOUBLE_EQ(picture.ScaleLeft(), -380);  // the slope view keeps the flat frame
  editor.ClearPhotoCmd->click();
  EXPECT_DOUBLE_EQ(picture.ScaleLeft(), -380);  // the lines alone, still in that frame
  editor.ClearPhotoCmd->click();
  EXPECT_EQ(editor.ClearPhotoCmd->Caption(), QStringLiteral("画像消去"));
  EXPECT_EQ(picture.PixelWidth(), 780);
  EXPECT_EQ(picture.PixelHeight(), 678);
  EXPECT_DOUBLE_EQ(picture.ScaleLeft(), -390);
  EXPECT_DOUBLE_EQ(picture.ScaleTop(), 339);
  EXPECT_DOUBLE_EQ(picture.ScaleWidth(), 780);
  EXPECT_DOUBLE_EQ(picture.ScaleHeight(), -678);
  // The photograph fills the picture again, pixel for pixel, under the lines.
  EXPECT_EQ(picture.Picture(), editor.PhotoPic2.Picture());
}

}  // namespace
}  // namespace umbrane
