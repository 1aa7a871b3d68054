// The program: the splash first, then the main window, which lives as long as the process.
#include <QApplication>

#include "assets/builtin_pictures.h"
#include "core/site_model.h"
#include "mainwindow/main_working_frm.h"
#include "mainwindow/program_start.h"
#include "mainwindow/startup_frm.h"
#include "platform/runtime_setup.h"

int main(int argc, char* argv[]) {
  umbrane::PrepareProgramProcess();
  QApplication application(argc, argv);
  // The process ends through the main window's close; the splash closing first must not.
  application.setQuitOnLastWindowClosed(false);
  umbrane::SetUpRuntime(QStringLiteral("日照障害予測"));

  umbrane::MainWorkingFrm* mainWindow = nullptr;
  umbrane::builtin_pictures::InitBuiltinPictures();
  umbrane::StartUpFrm splash(QImage(QString::fromLatin1(umbrane::builtin_pictures::kSplash)));
  splash.ShowMainWindow = [&mainWindow] {
    mainWindow = new umbrane::MainWorkingFrm(umbrane::TheSiteModel());
    mainWindow->Show();
  };
  splash.Show();
  const int status = application.exec();
  delete mainWindow;
  return status;
}
