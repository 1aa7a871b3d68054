// Bench program, not a test: opens a photograph in the building-line editor as the menu
// does (the main window, the editor, the picture chosen in the open dialog, the slope view
// drawn) and reports the process's peak memory before and after, to keep the cost of the
// largest photographs the editor accepts in view. Run it offscreen:
//   QT_QPA_PLATFORM=offscreen build/lineeditor/bench/umbrane_photo_memory_bench PICTURE
// With no picture it makes a 10000 x 10000 JPEG, the largest sides the editor accepts. A
// picture the editor does not open ends it with exit 1 and one line that names the file.
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "commandline/usage.h"
#include "core/site_model.h"
#include "datafiles/chosen_file_names.h"
#include "lineeditor/image_file_rule.h"
#include "lineeditor/input_line_frm.h"
#include "mainwindow/main_working_frm.h"
#include "mainwindow/program_start.h"
#include "platform/canvas.h"
#include "platform/menus.h"
#include "platform/runtime_setup.h"
#include "platform/scripted_dialogs.h"
#include "processstart/runtime_folder_for_the_start.h"
#include "messagetext/name_in_message.h"

namespace {

double PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

// The largest picture the editor opens, with a little in it so it is no blank JPEG.
bool WriteLargestPicture(const QString& path) {
  QImage picture(umbrane::kLargestPictureSide, umbrane::kLargestPictureSide, QImage::Format_RGB32);
  picture.fill(QColor(150, 170, 200));
  {
    QPainter painter(&picture);
    for (int k = 0; k < 8; ++k) painter.fillRect(1000 * k + 500, 3000, 700, 4000, QColor(60 + 20 * k, 90, 80));
  }
  return picture.save(path, "JPEG", 90);
}

// Writes the largest picture in a child process, so that making it does not count in this
// process's peak.
bool WriteLargestPictureApart(const QString& path) {
  const pid_t child = fork();
  if (child == 0) _exit(WriteLargestPicture(path) ? 0 : 1);
  int status = 0;
  return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

constexpr umbrane::commandline::Usage kUsage{"umbrane_photo_memory_bench",
                                             "usage: umbrane_photo_memory_bench [PICTURE]\n"};

// Ends the bench with exit 1 and its one line.
int Fail(const QString& message) {
  return umbrane::commandline::EndWithOneLine(kUsage.tool, message.toLocal8Bit().toStdString(),
                                              umbrane::commandline::kRunnerNotDone);
}

// Why the editor showed no picture from `path`: what it said, or, where it said nothing, the
// names it takes.
QString WhyNotOpened(const QString& path, const umbrane::ScriptedDialogs& dialogs) {
  if (!dialogs.MessageTexts().empty()) return dialogs.MessageTexts().front();
  if (!umbrane::IsEditorImageExtension(umbrane::ExtensionOf(path.toStdString()))) {
    return QStringLiteral("it opens only files named *.jpg or *.bmp");
  }
  return QStringLiteral("it showed no picture");
}

}  // namespace

int main(int argc, char* argv[]) {
  umbrane::PrepareProgramProcess();
  if (const auto answered = umbrane::commandline::AnswerCommandLine(kUsage, argc, argv, {}, {0, 1})) return *answered;
  QTemporaryDir folder;
  QString picture = argc > 1 ? QDir::current().absoluteFilePath(QString::fromLocal8Bit(argv[1])) : QString();
  if (picture.isEmpty()) {
    picture = folder.filePath("largest.jpg");
    if (!WriteLargestPictureApart(picture)) return Fail("cannot write " + messagetext::NameInMessage(picture));
  }
  processstart::StartedWithItsOwnRuntimeFolder<QApplication> application(argc, argv);
  umbrane::SetUpRuntime(QStringLiteral("日照障害予測"));
  QDir::setCurrent(folder.path());
  umbrane::ScriptedDialogs dialogs;
  umbrane::SiteModel model;
  umbrane::MainWorkingFrm window(model);
  window.Show();
  window.AroundBuildingInputMenu->Action()->trigger();
  umbrane::InputLineFrm& editor = *window.LineEditor();
  QApplication::processEvents();
  const double before = PeakMegabytes();

  dialogs.QueueOpenAnswer(umbrane::FileDialogResult::Chosen(picture));
  editor.OPenPhotoMenu->SetEnabled(true);
  editor.OPenPhotoMenu->Action()->trigger();
  QApplication::processEvents();
  const QSize opened = editor.PhotoPic2.Picture().size();
  // The editor refuses some files without a word (a name it does not open), and shows no
  // picture then: a bench of nothing must not pass for a measure.
  if (opened.isEmpty() || !dialogs.MessageTexts().empty()) {
    return Fail("the editor did not open " + messagetext::NameInMessage(picture) + ": " +
                WhyNotOpened(picture, dialogs));
  }
  const double after = PeakMegabytes();
  const QString report =
      QString::asprintf("picture %d x %d (%.1f MB in 32-bit colour)\n", opened.width(), opened.height(),
                        opened.width() * 4.0 * opened.height() / (1024.0 * 1024.0)) +
      QString::asprintf("peak memory before opening: %.1f MB\n", before) +
      QString::asprintf("peak memory after opening:  %.1f MB (%.1f MB more)\n", after, after - before);
  if (const int error = umbrane::commandline::WriteWholeToStandardOutput(report.toStdString())) {
    return Fail(QString::fromLatin1(umbrane::commandline::kCannotWriteStandardOutput) + ": " +
                QString::fromLocal8Bit(umbrane::commandline::WhyStandardOutputFailed(error).c_str()));
  }
  return 0;
}
