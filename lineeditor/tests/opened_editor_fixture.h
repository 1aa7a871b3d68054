#pragma once
// The editor opened from the real main window's menu, in a scratch application folder that
// holds the staged pointer files and a Sample1 folder for the hand-over copy, with the
// editor's process-wide state fresh for every test.
#include <QAction>
#include <QDir>

#include "lineeditor/input_line_frm.h"
#include "mainwindow/tests/edited_window_fixture.h"
#include "obliqueedit/geometry/flat_zoom_table.h"
#include "obliqueedit/geometry/oblique_view_geometry.h"
#include "platform/menus.h"

namespace umbrane {

// Chooses a menu entry, enabled first as a selection by double-click would have done.
inline void Choose(MenuEntry* entry) {
  entry->SetEnabled(true);
  entry->Action()->trigger();
}

class OpenedEditorTest : public EditedWindowTest {
 protected:
  void SetUp() override {
    EditedWindowTest::SetUp();
    TheLineEditorState() = LineEditorState{};
    TheObliqueViewState() = ObliqueViewState{};
    TheFlatZoom().gFlatScaleNum = 0;
    ASSERT_TRUE(QDir(folder_.path()).mkdir("Sample1"));
    Open();
  }

  InputLineFrm& OpenEditor() {
    window().AroundBuildingInputMenu->Action()->trigger();
    InputLineFrm* editor = window().LineEditor();
    EXPECT_NE(editor, nullptr);
    return *editor;
  }

  // The editor with sample photograph and sample line data `set` (1 or 2) loaded.
  InputLineFrm& EditorWithSample(int set) {
    InputLineFrm& editor = OpenEditor();
    Choose(set == 1 ? editor.LoadSamplePhotoMenu : editor.LoadSample2PhotoMenu);
    Choose(set == 1 ? editor.LoadSampleDataMenu : editor.LoadSample2DataMenu);
    return editor;
  }

  static LineEditorState& State() { return TheLineEditorState(); }
};

}  // namespace umbrane
