// umbrane_asset_generator: draws the program's built-in pictures, pointer files and manual
// pages. The build runs it; nothing it makes is kept in the source tree.
//
//   umbrane_asset_generator pictures DIR       built-in pictures (PNG) for the resources
//   umbrane_asset_generator pointers DIR       the ico/ folder's pointer files
//   umbrane_asset_generator manual-main DIR    the main window's manual pages (Pic00/)
//   umbrane_asset_generator manual-editor DIR  the 3D-image editor's manual pages (Pic01/)

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <functional>
#include <utility>
#include <vector>

#include "assets/generator/generated_pictures.h"
#include "assets/generator/japanese_fonts.h"
#include "assets/generator/manual_pages.h"
#include "assets/generator/picture_writer.h"
#include "assets/generator/run_end.h"
#include "commandline/usage.h"
#include "messagetext/name_in_message.h"
#include "processstart/process_start.h"
#include "processstart/runtime_folder_for_the_start.h"
#include "safefile/picture_save.h"

namespace umbrane::generator {
namespace {

// The file names are the resource names that assets/builtin_pictures.h publishes.
bool WriteBuiltinPictures(const QDir& folder) {
  const std::vector<std::pair<QString, std::function<QImage()>>> pictures = {
      {"splash.png", DrawSplashPicture},
      {"title_overlay.png", DrawTitleOverlay},
      {"sun.png", DrawSunPicture},
      {"sun_behind_obstacle.png", DrawSunBehindObstaclePicture},
      {"demo_marker_frame.png", DrawDemoMarkerFrame},
      {"demo_message_frame.png", DrawDemoMessageFrame},
      {"pan_right.png", [] { return DrawPanButtonPicture(PanDirection::Right); }},
      {"pan_down.png", [] { return DrawPanButtonPicture(PanDirection::Down); }},
      {"pan_up.png", [] { return DrawPanButtonPicture(PanDirection::Up); }},
      {"pan_left.png", [] { return DrawPanButtonPicture(PanDirection::Left); }},
      {"demo_button.png", DrawDemoButtonPicture},
      {"popup_menu_point.png", [] { return DrawPopupMenuPicture(HighlightedComputation::Point); }},
      {"popup_menu_one_time.png",
       [] { return DrawPopupMenuPicture(HighlightedComputation::OneTime); }},
      {"popup_menu_daily_mean.png",
       [] { return DrawPopupMenuPicture(HighlightedComputation::DailyMean); }},
      {"editor_file_menu.png", DrawEditorFileMenuPicture},
      {"large_pointer_arrow.png", DrawLargePointerArrowPicture},
      {"mouse_pointer.png", DrawMousePointerPicture},
      {"ellipse_outline.png", DrawEllipseOutlinePicture},
      {"red_pen.png", [] { return DrawPenIconPicture(false); }},
      {"blue_pen.png", [] { return DrawPenIconPicture(true); }},
      {"yellow_arrow.png", DrawYellowArrowIconPicture},
      {"hourglass.png", DrawHourglassIconPicture},
      {"north_dial.png", DrawNorthDialPicture},
      {"north_dial_marker.png", DrawNorthDialMarkerPicture},
      {"sample_photo_1.png", [] { return DrawSamplePhotographPicture(1); }},
      {"sample_photo_2.png", [] { return DrawSamplePhotographPicture(2); }},
  };
  QString failure;
  for (const auto& [name, draw] : pictures) {
    QImage picture;
    Draw(messagetext::NameInMessage(folder.filePath(name)), [&picture, &draw = draw] { picture = draw(); });
    if (!WritePng(picture, folder.filePath(name), &failure)) return Fail(failure);
  }
  return true;
}

bool WritePointers(const QDir& folder) {
  std::vector<PointerAsset> pointers;
  Draw(QStringLiteral("the pointer files"), [&] { pointers = DrawPointerAssets(); });
  QString failure;
  for (const PointerAsset& pointer : pointers) {
    if (!WritePointer(pointer.picture, pointer.kind, pointer.hotSpot, folder.filePath(pointer.fileName), &failure)) {
      return Fail(failure);
    }
  }
  return true;
}

// Renders every page before giving up on a page's layout, so one run reports every page
// that needs work; a page that cannot be written ends the run at once, as it would end each
// page after it.
bool WriteManual(const std::vector<ManualPage>& pages, const QDir& folder) {
  bool allLaidOut = true;
  for (const ManualPage& page : pages) {
    QString problem;
    QImage image;
    Draw(messagetext::NameInMessage(folder.filePath(page.fileName)), [&] { image = RenderManualPage(page, &problem); });
    if (image.isNull()) {
      allLaidOut = Fail(page.fileName + ": " + problem);
    } else if (!WriteJpeg(image, folder.filePath(page.fileName), &problem)) {
      return Fail(problem);
    }
  }
  return allLaidOut;
}

// The command's writing, or nothing for a command there is not.
std::function<bool(const QDir&)> CommandNamed(const QByteArray& command) {
  if (command == "pictures") return WriteBuiltinPictures;
  if (command == "pointers") return WritePointers;
  if (command == "manual-main") return [](const QDir& folder) { return WriteManual(MainWindowManualPages(), folder); };
  if (command == "manual-editor") return [](const QDir& folder) { return WriteManual(EditorManualPages(), folder); };
  return nullptr;
}

bool Run(const QByteArray& command, const QString& outputFolder) {
  const std::function<bool(const QDir&)> write = CommandNamed(command);
  QString fontProblem;
  if (!JapaneseFontsReady(&fontProblem)) return Fail(fontProblem);
  QString folderProblem;
  if (!safefile::MakeOutputFolder(outputFolder, &folderProblem)) return Fail(folderProblem);
  KeepPaintingOnOneWorkerThread();
  return write(QDir(outputFolder));
}

}  // namespace
}  // namespace umbrane::generator

int main(int argc, char** argv) {
  processstart::PrepareProcess();
  umbrane::generator::EndEveryFailureInOneLine();
  constexpr umbrane::commandline::Usage kUsage{
      "umbrane_asset_generator", "usage: umbrane_asset_generator pictures|pointers|manual-main|manual-editor FOLDER\n"};
  if (const auto answered = umbrane::commandline::AnswerCommandLine(kUsage, argc, argv, {}, {2, 2})) return *answered;
  // Drawing text needs a GUI application; the offscreen platform needs no display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  processstart::StartedWithItsOwnRuntimeFolder<QGuiApplication> application(argc, argv);
  // Looked at once the application has started, so that the least memory a run needs to
  // reach its command shows as this refusal.
  if (!umbrane::generator::CommandNamed(argv[1])) {
    return umbrane::commandline::RefuseUnknown(kUsage, "command", argv[1]);
  }
  // The folder as the shell gave its bytes. Qt's decoded arguments put U+FFFD for each byte
  // that is not UTF-8, which would name a folder the user never named; such a folder is
  // refused instead.
  const QByteArray outputFolder(argv[2]);
  if (!outputFolder.isValidUtf8()) {
    umbrane::generator::Fail("the output folder " + messagetext::NameInMessage(outputFolder) +
                             " is not UTF-8 text; give a folder whose name is");
    return 2;
  }
  if (!umbrane::generator::Run(QByteArray(argv[1]), QFile::decodeName(outputFolder))) {
    umbrane::generator::EndAfterAFailure();
  }
  return 0;
}
