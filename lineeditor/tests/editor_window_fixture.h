#pragma once
// The editor window on its own, with the first sample photograph (altitudes that pass the
// check) and the program's pointer files in a scratch application folder, driven through
// its picture's mouse events with scripted dialogs.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <memory>
#include <optional>
#include <vector>

#include "autotrace/one_click_extraction.h"
#include "core/site_model.h"
#include "lineeditor/input_line_frm.h"
#include "obliqueedit/geometry/flat_zoom_table.h"
#include "obliqueedit/geometry/oblique_view_geometry.h"
#include "obliqueedit/geometry/tilt_calibration.h"
#include "platform/app_folder.h"
#include "platform/form.h"
#include "platform/picture_box.h"
#include "platform/pointer_cursor.h"
#include "platform/scripted_dialogs.h"
#include "platform/ss_ribbon.h"

namespace umbrane::testing {

class FakeEditorHost : public LineEditorHost {
 public:
  Form& EditorOwner() override { return owner; }
  SiteModel& HandOverTarget() override { return model; }
  void BuildingsHandedOver() override { ++handOvers; }
  Form owner;
  SiteModel model;
  int handOvers = 0;
};

// Offsets from a point of the photograph to where the pointer is for each mode's pointer
// tip to lie on it: the handlers take them off again.
struct PointerOffset {
  float dx;
  float dy;
};
inline constexpr PointerOffset kNoOffset{0, 0};
inline constexpr PointerOffset kPenOffset{14, -14};       // roof and wall lines
inline constexpr PointerOffset kMoveOffset{13, -13};      // moving points
inline constexpr PointerOffset kAddDeleteOffset{1, 0};    // adding and deleting points
inline constexpr PointerOffset kOneClickOffset{10, -10};  // the one-click roof

// A square roof of 80 pixels around the photograph's centre.
inline constexpr float kSquareRoof[4][2] = {{-40, 40}, {40, 40}, {40, -40}, {-40, -40}};

// Image steps that find what the test says, wherever the click is.
class ScriptedImageSteps : public OneClickImageSteps {
 public:
  OneClickResult ExtractRoof(double /*cx*/, double /*cy*/) override {
    ++roofCalls;
    return roof;
  }
  void ExtractWall(OneClickResult& result) override { result.wall = wall; }

  OneClickResult roof;
  std::optional<WallLine> wall;
  int roofCalls = 0;
};

// A roof south-east of the square roof, and a wall line down from its lower left corner.
inline const std::vector<PhotoPoint> kFoundRoof = {{80, -80}, {120, -80}, {120, -120}, {80, -120}, {80, -80}};
inline const WallLine kFoundWall = {{80, -120}, {80, -170}};

class EditorWindowFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // The pointer files are copied so that a test may take one away.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("ico")));
    const QDir staged(QStringLiteral(UMBRANE_STAGED_APP_FOLDER "/ico"));
    for (const QString& name : staged.entryList(QDir::Files)) {
      ASSERT_TRUE(QFile::copy(staged.filePath(name), folder.filePath(QStringLiteral("ico/") + name)));
    }
    gAppPath = folder.path();
    InitHeightRatioAngleTable(TheTiltCalibrationTable());
    TheObliqueViewState() = ObliqueViewState{};
    TheFlatZoom().gFlatScaleNum = 0;
    state = LineEditorState{};
    editor = std::make_unique<InputLineFrm>(host, state);
    editor->Load();
    editor->LoadSamplePhotoMenu_Click();
  }
  void TearDown() override {
    editor.reset();
    gAppPath.clear();
  }

  void Press(float x, float y, PointerOffset offset, int button = 1) {
    editor->PhotoPic->MouseDown(button, 0, x + offset.dx, y + offset.dy);
    editor->PhotoPic->MouseUp(button, 0, x + offset.dx, y + offset.dy);
  }
  void Move(float x, float y, PointerOffset offset) { editor->PhotoPic->MouseMove(0, 0, x + offset.dx, y + offset.dy); }
  // A double-click arrives as press, release, double-click, release.
  void DoubleClick(float x, float y, PointerOffset offset) {
    editor->PhotoPic->MouseDown(1, 0, x + offset.dx, y + offset.dy);
    editor->PhotoPic->MouseUp(1, 0, x + offset.dx, y + offset.dy);
    editor->PhotoPic->DblClick();
    editor->PhotoPic->MouseUp(1, 0, x + offset.dx, y + offset.dy);
  }
  void ChooseMode(int mode) { editor->InputModeRbn[mode]->SetValue(kRibbonDown); }
  void TraceSquareRoof() {
    ChooseMode(2);
    for (const auto& point : kSquareRoof) Press(point[0], point[1], kPenOffset);
    Press(kSquareRoof[0][0] + 2, kSquareRoof[0][1], kPenOffset);  // near the first point: closes
  }
  // The square roof, selected, with a wall line from its lower left corner down to y -100.
  void TraceSquareRoofWithWall() {
    TraceSquareRoof();
    ChooseMode(3);
    DoubleClick(0, 0, kPenOffset);
    Press(kSquareRoof[3][0], kSquareRoof[3][1], kPenOffset);
    Press(kSquareRoof[3][0], -100, kPenOffset);
  }
  QImage Picture() const { return editor->PhotoPic->canvas().Image().copy(); }

  // Whether the window and its picture show the pointer of this file of the folder.
  ::testing::AssertionResult ShowPointer(const QString& file) const {
    const std::optional<QCursor> expected = LoadPointerCursor(ResolveFixedDataPath(gAppPath, file));
    if (!expected) return ::testing::AssertionFailure() << "no pointer file " << file.toStdString();
    const QImage expectedImage = expected->pixmap().toImage();
    for (const QWidget* widget : {static_cast<const QWidget*>(editor.get()), static_cast<const QWidget*>(editor->PhotoPic)}) {
      if (widget->cursor().pixmap().toImage() != expectedImage) {
        return ::testing::AssertionFailure() << widget->objectName().toStdString() << " shows another pointer";
      }
    }
    if (editor->Pointer.Kind() != MousePointer::kCustom || editor->PhotoPic->Pointer.Kind() != MousePointer::kCustom) {
      return ::testing::AssertionFailure() << "the pointer is not the custom one";
    }
    return ::testing::AssertionSuccess();
  }
  bool ShowDefaultPointer() const {
    return editor->Pointer.Kind() == MousePointer::kDefault && editor->PhotoPic->Pointer.Kind() == MousePointer::kDefault;
  }

  QTemporaryDir folder;
  FakeEditorHost host;
  LineEditorState state;
  ScriptedDialogs dialogs;
  std::unique_ptr<InputLineFrm> editor;
};

}  // namespace umbrane::testing
