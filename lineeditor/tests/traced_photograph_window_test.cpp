// Lines traced on a user's photograph of any size, through the real window opened from the
// main window: the same lines give the same buildings after a flat -> slope -> flat visit,
// a save and an opening of the file (with the same photograph or none), and a reopening of
// the editor followed by the close button; and the flat view stands in its place inside the
// frame whatever photograph came before.
#include <QImage>
#include <QPoint>
#include <QRect>
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>

#include "datafiles/line_data_file.h"
#include "lineeditor/input_line_frm.h"
#include "lineeditor/tests/footprints.h"
#include "lineeditor/tests/opened_editor_fixture.h"
#include "platform/command_button.h"
#include "platform/mouse_events.h"
#include "platform/picture_box.h"
#include "platform/ss_ribbon.h"
#include "platform/text_box.h"

namespace umbrane {
namespace {

using testing::Footprints;
using testing::FootprintsOf;
using testing::HandedOverOf;

// A user's photograph: its size, or none at all (the lines traced on the empty picture).
struct Photograph {
  int width = 0;
  int height = 0;
  bool exists() const { return width > 0; }
  std::string Name() const { return exists() ? std::to_string(width) + "x" + std::to_string(height) : "none"; }
};

// Values read back from a line-data file keep one decimal: equal within half of that.
constexpr double kFileTolerance = 0.05;

void ExpectNear(const std::vector<float>& actual, const std::vector<float>& expected, const char* what) {
  ASSERT_EQ(actual.size(), expected.size()) << what;
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(actual[i], expected[i], kFileTolerance) << what << " " << i;
}

void ExpectNear(const Footprints& actual, const Footprints& expected) {
  ExpectNear(actual.x, expected.x, "x");
  ExpectNear(actual.y, expected.y, "y");
  ExpectNear(actual.height, expected.height, "height");
}

class TracedPhotographTest : public OpenedEditorTest {
 protected:
  static void ShowView(InputLineFrm& editor, int view) { editor.SlopeOrFlatRbn[view]->SetValue(kRibbonDown); }

  // Opens a grey photograph of this size from a BMP file, as the user does.
  void OpenPhotograph(InputLineFrm& editor, const Photograph& photo) {
    if (!photo.exists()) return;
    const QString name = QString::fromStdString("photo-" + photo.Name() + ".bmp");
    if (!QFile::exists(FolderPath(name))) {
      QImage picture(photo.width, photo.height, QImage::Format_RGB32);
      picture.fill(QColor(120, 120, 120));
      ASSERT_TRUE(picture.save(FolderPath(name)));
    }
    dialogs_->QueueOpenAnswer(FileDialogResult::Chosen(FolderPath(name)));
    Choose(editor.OPenPhotoMenu);
    ASSERT_EQ(editor.PhotoPic2.Picture().width(), photo.width);
  }

  // The first sample photograph's altitudes, typed into all four boxes.
  static void TypeAltitudes(InputLineFrm& editor) {
    editor.VerHeightmTxt->SetText(QStringLiteral("589"));
    editor.IncliHeightmTxt->SetText(QStringLiteral("134"));
    editor.VerHeightTxt->SetText(QStringLiteral("1932"));
    editor.IncliHeightTxt->SetText(QStringLiteral("440"));
  }

  // A pen press whose tip lies at (x, y): the pen's pointer acts 14 units left and below.
  static void PenPress(InputLineFrm& editor, float x, float y) {
    editor.PhotoPic->MouseDown(kLeftButton, 0, x + 14, y - 14);
    editor.PhotoPic->MouseUp(kLeftButton, 0, x + 14, y - 14);
  }

  // One roof with a wall line down from its lower left corner, and a roof without one, as
  // the user traces them with the pen.
  static void TraceRoofs(InputLineFrm& editor) {
    editor.InputModeRbn[2]->SetValue(kRibbonDown);
    for (const auto& [x, y] : {std::pair{-40.0f, 60.0f}, {50.0f, 60.0f}, {50.0f, -30.0f}, {-40.0f, -30.0f}}) {
      PenPress(editor, x, y);
    }
    PenPress(editor, -38.0f, 60.0f);  // near the first point: closes
    for (const auto& [x, y] : {std::pair{100.0f, 120.0f}, {170.0f, 110.0f}, {160.0f, 70.0f}}) PenPress(editor, x, y);
    PenPress(editor, 102.0f, 120.0f);
    editor.InputModeRbn[3]->SetValue(kRibbonDown);
    editor.PhotoPic->MouseDown(kLeftButton, 0, 14, -14);  // selects the first roof
    editor.PhotoPic->MouseUp(kLeftButton, 0, 14, -14);
    editor.PhotoPic->DblClick();
    editor.PhotoPic->MouseUp(kLeftButton, 0, 14, -14);
    PenPress(editor, -40.0f, -30.0f);
    PenPress(editor, -40.0f, -110.0f);
    ASSERT_EQ(State().lines.gEachTopAreaNumber, 2);
    ASSERT_EQ(State().walls.gWallEdgeNumber, 1);
  }

  // An editor with the photograph (or none), the altitudes and the two roofs.
  InputLineFrm& TracedEditor(const Photograph& photo) {
    InputLineFrm& editor = OpenEditor();
    OpenPhotograph(editor, photo);
    TypeAltitudes(editor);
    TraceRoofs(editor);
    return editor;
  }

  // Line 2 of a written line-data file.
  std::string PhotoBoxLine(const QString& name) {
    const QList<QByteArray> lines = Bytes(name).split('\n');
    return lines.size() > 1 ? lines[1].trimmed().toStdString() : std::string();
  }
};

const Photograph kPhotographs[] = {{1200, 900}, {781, 621}, {1201, 901}, {780, 620}, {640, 481}, {}};

TEST_F(TracedPhotographTest, TheSameLinesGiveTheSameBuildingsThroughVisitsSavesAndReopenings) {
  for (const Photograph& photo : kPhotographs) {
    SCOPED_TRACE(photo.Name());
    InputLineFrm& editor = TracedEditor(photo);
    // The photograph's own width, and the designed box's 777 pixels without one.
    const double width = photo.exists() ? photo.width : 777;
    const Footprints expected = testing::ConvertedAt(State().lines, State().walls, TheObliqueViewState(), width);
    ASSERT_EQ(expected.height.size(), 2u);
    ASSERT_GT(expected.height[0], 1.0f);

    ShowView(editor, 1);
    ASSERT_EQ(State().mViewMode, kFlatView);
    EXPECT_EQ(FootprintsOf(State().lines), expected) << "first flat view";
    ShowView(editor, 0);
    ShowView(editor, 1);
    EXPECT_EQ(FootprintsOf(State().lines), expected) << "flat -> slope -> flat";

    // The file keeps the photograph's box, in the slope view's place.
    const QString saved = QString::fromStdString("traced-" + photo.Name() + ".dat");
    dialogs_->QueueSaveAnswer(FileDialogResult::Chosen(FolderPath(saved)));
    Choose(editor.SaveDataMenu);
    const InputLineFrm::PhotoPlace& box = editor.PhotographBox();
    const std::string boxLine = std::to_string(static_cast<int>(box.height)) + "," +
                                std::to_string(static_cast<int>(box.width)) + "," +
                                std::to_string(static_cast<int>(std::lround(box.top))) + "," +
                                std::to_string(static_cast<int>(std::lround(box.left)));
    EXPECT_EQ(box.width, width);
    EXPECT_EQ(PhotoBoxLine(saved), boxLine);

    editor.CloseCmd->click();
    ASSERT_FALSE(editor.IsLoaded());
    const Footprints handed = HandedOverOf(buildings());
    EXPECT_EQ(PhotoBoxLine("Sample1/TempData1.dat"), boxLine);

    // Reopened: the hand-over copy gives the same plan, and closing at once hands the same
    // buildings over again.
    InputLineFrm& reopened = OpenEditor();
    ASSERT_EQ(State().mViewMode, kFlatView);
    ExpectNear(FootprintsOf(State().lines), expected);
    reopened.CloseCmd->click();
    ASSERT_FALSE(reopened.IsLoaded());
    ExpectNear(HandedOverOf(buildings()), handed);

    // The saved file, opened without a photograph and with the same one.
    for (const bool withPhotograph : {false, true}) {
      SCOPED_TRACE(withPhotograph ? "with the photograph" : "without a photograph");
      InputLineFrm& opened = OpenEditor();
      if (withPhotograph) OpenPhotograph(opened, photo);
      dialogs_->QueueOpenAnswer(FileDialogResult::Chosen(FolderPath(saved)));
      Choose(opened.OpenDataMenu);
      ShowView(opened, 1);
      ASSERT_EQ(State().mViewMode, kFlatView);
      ExpectNear(FootprintsOf(State().lines), expected);
      opened.Unload();
    }
    gTempLineDataReady = 0;
    EXPECT_TRUE(Messages().empty());
  }
}

// The pixels of the working picture in `colour` within `area` (canvas pixels), as points
// of BasePic, whose inner area is what the user sees of the picture.
std::vector<QPoint> ShownPixels(InputLineFrm& editor, QRgb colour, const QRect& area) {
  const QImage image = editor.PhotoPic->canvas().Image();
  const QPoint offset = editor.PhotoPic->geometry().topLeft() + editor.PhotoPic->CanvasOrigin();
  std::vector<QPoint> shown;
  for (int row = std::max(0, area.top()); row <= std::min(image.height() - 1, area.bottom()); ++row) {
    for (int column = std::max(0, area.left()); column <= std::min(image.width() - 1, area.right()); ++column) {
      if ((image.pixel(column, row) & 0xFFFFFFu) == (colour & 0xFFFFFFu)) shown.push_back(offset + QPoint(column, row));
    }
  }
  return shown;
}

// Whether the caption, the north arrow and the whole scale bar of the flat view are drawn
// and lie inside the frame.
::testing::AssertionResult FlatViewInsideTheFrame(InputLineFrm& editor) {
  const Canvas& base = editor.BasePic->canvas();
  const QRect inner(editor.BasePic->CanvasOrigin(), QSize(base.PixelWidth(), base.PixelHeight()));
  const UserScale& scale = editor.PhotoPic->canvas().Scaling();
  const auto device = [&](double x, double y) { return QPoint(scale.ToDeviceX(x), scale.ToDeviceY(y)); };
  const struct {
    const char* what;
    QRgb colour;
    QRect area;
  } parts[] = {
      {"caption", qRgb(128, 128, 128), QRect(device(245, 305), device(401, 270))},
      {"north arrow", qRgb(0, 176, 0), QRect(device(-365, 305), device(-295, 175))},
      {"scale bar", qRgb(0, 0, 200), QRect(device(-345, -295), device(401, -315))},
  };
  for (const auto& part : parts) {
    const std::vector<QPoint> shown = ShownPixels(editor, part.colour, part.area);
    if (shown.empty()) return ::testing::AssertionFailure() << part.what << " is not drawn";
    for (const QPoint& pixel : shown) {
      if (!inner.contains(pixel)) {
        return ::testing::AssertionFailure() << part.what << " pixel at " << pixel.x() << "," << pixel.y()
                                             << " lies outside the frame";
      }
    }
  }
  return ::testing::AssertionSuccess();
}

TEST_F(TracedPhotographTest, TheFlatViewStandsInsideTheFrameWhateverPhotographCameBefore) {
  for (const Photograph& photo : {Photograph{1200, 1000}, Photograph{780, 620}, Photograph{3001, 2001}, Photograph{}}) {
    SCOPED_TRACE(photo.Name());
    InputLineFrm& editor = TracedEditor(photo);
    const InputLineFrm::PhotoPlace photographBox = editor.PhotographBox();
    ShowView(editor, 1);
    ASSERT_EQ(State().mViewMode, kFlatView);
    // Where the sample sets show it.
    EXPECT_EQ(editor.PhotoPlacement().left, 1);
    EXPECT_EQ(editor.PhotoPlacement().top, -13);
    EXPECT_TRUE(FlatViewInsideTheFrame(editor));

    // The hand-over copy keeps the photograph's box, and the next opening's flat view
    // stands in the same place.
    editor.CloseCmd->click();
    ASSERT_FALSE(editor.IsLoaded());
    const std::optional<LineDataRead> copy = ReadLineDataFile(FolderPath("Sample1/TempData1.dat").toStdString());
    ASSERT_TRUE(copy && copy->photoBox);
    EXPECT_EQ(copy->photoBox->width, photographBox.width);
    EXPECT_EQ(copy->photoBox->height, photographBox.height);
    InputLineFrm& reopened = OpenEditor();
    ASSERT_EQ(State().mViewMode, kFlatView);
    EXPECT_TRUE(FlatViewInsideTheFrame(reopened));
    reopened.Unload();
    gTempLineDataReady = 0;
  }
}

}  // namespace
}  // namespace umbrane
