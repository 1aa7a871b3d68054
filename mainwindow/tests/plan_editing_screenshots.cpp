// Screenshots of the plan tools at work, for a look by eye (run under a display from the
// staged application folder; not a test): a rectangle being dragged, an outline being
// clicked, a vertex being dragged, the result of each, and the tool pointers enlarged with
// their hot spot (blue) and pen point (red).
//
//   cd build/app && xvfb-run ../mainwindow/tests/umbrane_plan_editing_screenshots /tmp/shots
#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QPixmap>

#include "commandline/usage.h"
#include "core/site_model.h"
#include "mainwindow/main_window_controls.h"
#include "mainwindow/main_working_frm.h"
#include "mainwindow/program_start.h"
#include "platform/fonts.h"
#include "platform/form.h"
#include "platform/pointer_cursor.h"
#include "platform/process_end.h"
#include "platform/tests/screenshot_save.h"
#include "processstart/runtime_folder_for_the_start.h"

namespace {

using umbrane::MainWorkingFrm;

// Pending events run first, so that what the step before has posted is carried out before the
// window is pictured.
void Save(MainWorkingFrm& window, const QString& folder, const QString& name) {
  QApplication::processEvents();
  umbrane::screenshots::SaveWhole(window.grab().toImage(), folder + "/" + name + ".png");
}

// Press, moves with the left button held, release; the last point may be left out.
void Drag(MainWorkingFrm& window, std::initializer_list<QPointF> points, bool release = true) {
  // The list must hold at least one point, as its first is read unchecked. That point gets the
  // press and then a move as well, since the loop starts from it again. Without release the button
  // stays down, and the caller must send the MouseUp itself.
  auto* plan = window.PhotoPic;
  const QPointF first = *points.begin();
  plan->MouseDown(1, 0, first.x(), first.y());
  QPointF last = first;
  for (const QPointF& p : points) {
    plan->MouseMove(1, 0, p.x(), p.y());
    last = p;
  }
  if (release) plan->MouseUp(1, 0, last.x(), last.y());
}

// Calls the plan's handlers directly, in the order a real click brings them. Click takes no point,
// so the position reaches the plan only through the calls before it.
void ClickAt(MainWorkingFrm& window, QPointF p) {
  window.PhotoPic->MouseMove(0, 0, p.x(), p.y());
  window.PhotoPic->MouseDown(1, 0, p.x(), p.y());
  window.PhotoPic->MouseUp(1, 0, p.x(), p.y());
  window.PhotoPic->Click();
}

// A whole click comes first, then DblClick and the second release; there is no second MouseDown.
void DoubleClickAt(MainWorkingFrm& window, QPointF p) {
  ClickAt(window, p);
  window.PhotoPic->DblClick();
  window.PhotoPic->MouseUp(1, 0, p.x(), p.y());
}

void SavePointerSheet(const QString& folder) {
  const char* files[] = {"ico/Magnify.cur", "ico/CROSS01.CUR", "ico/RedPen.ICO",
                         "ico/MovePen.ICO", "ico/AddPen.ICO", "ico/Remove.ICO"};
  // Runs parallel to files: entry i is the step, in image pixels, from pointer i's hot spot to its
  // pen point.
  const QPoint penOffsets[] = {{0, 0}, {0, 0}, {-14, -14}, {-13, -13}, {-1, 0}, {-1, 0}};
  constexpr int kZoom = 6;
  QImage sheet(6 * 34 * kZoom, 34 * kZoom, QImage::Format_RGB32);
  sheet.fill(Qt::white);
  QPainter painter(&sheet);
  for (int i = 0; i < 6; ++i) {
    const auto pointer = umbrane::LoadPointerImage(QDir::current().filePath(files[i]));
    if (!pointer) continue;
    // Each cell is 34 * 6 = 204 pixels wide with a margin of one enlarged pixel, so pointer 2
    // starts at (414, 6).
    const QPoint origin(i * 34 * kZoom + kZoom, kZoom);
    painter.drawImage(QRect(origin, pointer->image.size() * kZoom), pointer->image);
    const QPoint hot = origin + pointer->hotSpot * kZoom;
    // Where the offset is {0, 0}, as for the first two pointers, the red frame covers the blue one
    // and only red is seen.
    const QPoint pen = origin + (pointer->hotSpot + penOffsets[i]) * kZoom;
    painter.setPen(QPen(Qt::blue, 2));
    painter.drawRect(QRect(hot, QSize(kZoom, kZoom)));
    painter.setPen(QPen(Qt::red, 2));
    painter.drawRect(QRect(pen, QSize(kZoom, kZoom)));
  }
  painter.end();
  umbrane::screenshots::SaveWhole(sheet, folder + "/pointers.png");
}

}  // namespace

int main(int argc, char** argv) {
  // Comes before all else, so that a write past the shell's file-size limit fails with an error
  // instead of ending the process.
  umbrane::PrepareProgramProcess();
  constexpr umbrane::commandline::Usage kUsage{"umbrane_plan_editing_screenshots",
                                               "usage: umbrane_plan_editing_screenshots [FOLDER]\n"};
  // Returns before the application object is made, so an answered command line needs no display.
  if (const auto answered = umbrane::commandline::AnswerCommandLine(kUsage, argc, argv, {}, {0, 1})) return *answered;
  processstart::StartedWithItsOwnRuntimeFolder<QApplication> app(argc, argv);
  umbrane::InstallJapaneseFonts();
  const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
  if (!umbrane::screenshots::OutputFolderMade(folder)) return 1;

  return umbrane::screenshots::UntilAPictureIsNotSaved([&] {
    // Declared before the window built on it, and so destroyed after it.
    umbrane::SiteModel model;
    MainWorkingFrm window(model);
    window.Show();

    window.ReadSampleDataMemu_Click();
    // Setting a button to -1 picks its tool, and the index is the edit mode.
    window.ClickPicRbn[2]->SetValue(-1);
    Drag(window, {{40, -120}, {70, -140}, {120, -200}}, false);
    Save(window, folder, "1-rectangle-dragging");
    // Released where the drag stopped, so pictures 1 and 2 differ only by the release.
    window.PhotoPic->MouseUp(1, 0, 120, -200);
    Save(window, folder, "2-rectangle-added");

    window.ClickPicRbn[3]->SetValue(-1);
    for (QPointF p : {QPointF(214, 114), QPointF(314, 124), QPointF(294, 204)}) ClickAt(window, p);
    window.PhotoPic->MouseMove(0, 0, 240, 200);
    Save(window, folder, "3-outline-clicking");
    // One unit off the first corner (214, 114) in x and y, near enough to close the outline.
    ClickAt(window, {215, 115});
    Save(window, folder, "4-outline-closed");

    window.ClickPicRbn[0]->SetValue(-1);
    DoubleClickAt(window, {100, 100});
    window.ClickPicRbn[4]->SetValue(-1);
    Drag(window, {{64, 100}, {80, 110}, {100, 130}}, false);
    Save(window, folder, "5-vertex-dragging");
    // No picture follows this release: the moved vertex is first seen finished in picture 6.
    window.PhotoPic->MouseUp(1, 0, 100, 130);

    window.ClickPicRbn[5]->SetValue(-1);
    DoubleClickAt(window, {111, 83});
    window.ClickPicRbn[6]->SetValue(-1);
    DoubleClickAt(window, {111, 81});
    Save(window, folder, "6-after-add-and-delete");

    window.SetBuildingHeightMenu_Click();
    // When no such dialog is found, picture 7 is left out and the run still goes on to the
    // pointers.
    if (auto* dialog = window.findChild<umbrane::Form*>("SetBuildingHeightFrm")) {
      QApplication::processEvents();
      umbrane::screenshots::SaveWhole(dialog->grab().toImage(), folder + "/7-height-dialog.png");
    }

    SavePointerSheet(folder);
    umbrane::EndProcess();
    return 0;
  });
}
