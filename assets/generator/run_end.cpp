#include "assets/generator/run_end.h"

#include <QByteArray>
#include <QThreadPool>
#include <QtGlobal>

#include <csignal>
#include <cstdio>
#include <exception>
#include <new>
#include <string>
#include <unistd.h>

#include "safefile/one_line.h"

namespace umbrane::generator {
namespace {

constexpr char kProgram[] = "umbrane_asset_generator: ";

// What is being drawn, as the line names it; empty between drawings. Kept spelled ahead,
// so the ends below need no memory of their own.
std::string& Drawing() {
  static std::string name;
  return name;
}

// Writes the line and ends the process at once: it may be called inside Qt's painting or
// from a worker thread, where nothing can be unwound. `why` is written with its line
// breaks as spaces.
[[noreturn]] void EndAtOnce(const char* why) {
  std::fputs(kProgram, stderr);
  if (!Drawing().empty()) {
    std::fputs("cannot draw ", stderr);
    std::fputs(Drawing().c_str(), stderr);
    std::fputs(" (", stderr);
  }
  safefile::PutOnOneLine(why, stderr);
  std::fputs(Drawing().empty() ? "\n" : ")\n", stderr);
  std::fflush(stderr);
  _exit(1);
}

QtMessageHandler gQtsOwnHandler = nullptr;

void EndAtQtsCriticalMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type != QtCriticalMsg && type != QtFatalMsg) {
    // A drawing given up for memory leaves its painter with the states it saved; that
    // painter's complaint as it is unwound is no news, the line that follows says why.
    if (std::uncaught_exceptions() == 0) gQtsOwnHandler(type, context, message);
    return;
  }
  QByteArray words;
  try {
    words = message.toLocal8Bit();
  } catch (...) {
    EndAtOnce("Qt failed, and memory ran out before it could say why");
  }
  EndAtOnce(words.constData());
}

// A crash: a library the painting calls (the font library above all) may use an allocation
// that failed when memory ran out instead of reporting it. A build step is owed its one
// line and exit 1 all the same, as a compiler reports a crash of its own; only what a
// signal handler may do is done here, the name having been spelled ahead.
void EndAtACrash(int) {
  safefile::SayOnStandardError(kProgram);
  if (!Drawing().empty()) {
    safefile::SayOnStandardError("cannot draw ");
    safefile::SayOnStandardError(Drawing().c_str());
    safefile::SayOnStandardError(" (");
  }
  safefile::SayOnStandardError("the process crashed, as a library it uses may when memory runs out");
  safefile::SayOnStandardError(Drawing().empty() ? "\n" : ")\n");
  _exit(1);
}

[[noreturn]] void EndAtAnUncaughtException() {
  try {
    if (const std::exception_ptr thrown = std::current_exception()) std::rethrow_exception(thrown);
  } catch (const std::bad_alloc&) {
    EndAtOnce("not enough memory");
  } catch (...) {
  }
  EndAtOnce("an unexpected failure");
}

}  // namespace

bool Fail(const QString& message) {
  std::fputs(kProgram, stderr);
  std::fputs(message.toLocal8Bit().constData(), stderr);
  std::fputc('\n', stderr);
  std::fflush(stderr);
  return false;
}

void Draw(const QString& what, const std::function<void()>& draw) {
  Drawing() = what.toLocal8Bit().toStdString();
  try {
    draw();
  } catch (const std::bad_alloc&) {
    EndAtOnce("not enough memory");
  }
  Drawing().clear();
}

void EndEveryFailureInOneLine() {
  gQtsOwnHandler = qInstallMessageHandler(EndAtQtsCriticalMessage);
  std::set_terminate(EndAtAnUncaughtException);
  struct sigaction crash {};
  crash.sa_handler = EndAtACrash;
  sigemptyset(&crash.sa_mask);
  for (const int signal : {SIGSEGV, SIGBUS}) sigaction(signal, &crash, nullptr);
}

void EndAfterAFailure() {
  std::fflush(nullptr);
  _exit(1);
}

void KeepPaintingOnOneWorkerThread() {
  QThreadPool* const pool = QThreadPool::globalInstance();
  pool->setMaxThreadCount(1);
  pool->setExpiryTimeout(-1);
  pool->start([] {});
}

}  // namespace umbrane::generator
