#include "assets/generator/run_end.h"

#include <QByteArray>
#include <QThreadPool>
#include <QtGlobal>

#include <csignal>
#include <cstdio>
#include <exception>
#include <initializer_list>
#include <new>
#include <string>
#include <string_view>
#include <string.h>
#include <unistd.h>

#include "messagetext/one_line.h"
#include "processstart/standard_error_held.h"

namespace umbrane::generator {
namespace {

constexpr char kProgram[] = "umbrane_asset_generator: ";

// What is being drawn, as the line names it; empty between drawings. Kept spelled ahead,
// so the ends below need no memory of their own.
std::string& Drawing() {
  static std::string name;
  return name;
}

// Says "umbrane_asset_generator: WHY" as one line, or "... cannot draw DRAWING (WHY)" when
// a drawing is named, on standard error as the run was given it: also while the picture
// save holds what the process says there, since a line that ends the process at once would
// otherwise stay among the held words, never said. `why` comes in pieces so that a signal
// handler can say it; nothing is allocated.
void SayTheLine(std::string_view drawing, std::initializer_list<std::string_view> why) noexcept {
  const int standardError = processstart::StandardErrorHeld::OriginalDescriptor();
  messagetext::WriteOnOneLine(standardError, kProgram);
  if (!drawing.empty()) {
    messagetext::WriteOnOneLine(standardError, "cannot draw ");
    messagetext::WriteOnOneLine(standardError, drawing);
    messagetext::WriteOnOneLine(standardError, " (");
  }
  for (const std::string_view piece : why) messagetext::WriteOnOneLine(standardError, piece);
  if (!drawing.empty()) messagetext::WriteOnOneLine(standardError, ")");
  messagetext::EndLine(standardError);
}

// Ends the process at once after its line: it may be called inside Qt's painting or from a
// worker thread, where nothing can be unwound.
[[noreturn]] void EndAtOnce(std::string_view why) {
  SayTheLine(Drawing(), {why});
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
// that failed when memory ran out instead of reporting it, or have a fault of its own. A
// build step is owed its one line and exit 1 all the same, as a compiler reports a crash of
// its own; the line names the signal and guesses no cause. Only what a signal handler may
// do is done here: the name of what is drawn was spelled ahead, and the signal's names are
// the C library's fixed table.
void EndAtACrash(int signal) {
  const char* const abbreviation = sigabbrev_np(signal);
  const char* const description = sigdescr_np(signal);
  SayTheLine(Drawing(), {"the process ended by signal SIG", abbreviation ? abbreviation : "?", " (",
                    description ? description : "unknown signal", ")"});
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
  const QByteArray words = message.toLocal8Bit();
  SayTheLine({}, {std::string_view(words.constData(), static_cast<std::size_t>(words.size()))});
  return false;
}

void Draw(const QString& what, const std::function<void()>& draw) {
  Drawing() = what.toLocal8Bit().toStdString();
  try {
    draw();
  } catch (const std::bad_alloc&) {
    EndAtOnce("not enough memory");
  } catch (const DrawingFailed& failure) {
    EndAtOnce(failure.what());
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
