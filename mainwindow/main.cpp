// The program: the splash first, then the main window, which lives as long as the process.
#include <QApplication>
#include <QThread>

#include "assets/builtin_pictures.h"
#include "core/message_wait.h"
#include "core/site_model.h"
#include "mainwindow/main_working_frm.h"
#include "mainwindow/startup_frm.h"
#include "platform/fonts.h"

namespace {

// The computations yield here: pending events are handled, then the thread sleeps a
// little instead of spinning until the pause is over.
void PumpMessages() {
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  QThread::msleep(1);
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  // The process ends through the main window's close; the splash closing first must not.
  application.setQuitOnLastWindowClosed(false);
  umbrane::InstallJapaneseFonts();
  umbrane::SetMessagePump(PumpMessages);

  umbrane::MainWorkingFrm* mainWindow = nullptr;
  umbrane::builtin_pictures::InitBuiltinPictures();
  umbrane::StartUpFrm splash(QImage(QString::fromLatin1(umbrane::builtin_pictures::kSplash)));
  splash.ShowMainWindow = [&mainWindow] {
    mainWindow = new umbrane::MainWorkingFrm(umbrane::TheSiteModel());
    mainWindow->Show();
  };
  splash.show();
  const int status = application.exec();
  delete mainWindow;
  return status;
}
