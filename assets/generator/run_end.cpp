#include "assets/generator/run_end.h"

#include <QByteArray>
#include <QThreadPool>
#include <QtGlobal>

#include <limits.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <initializer_list>
#include <new>
#include <string_view>
#include <string.h>
#include <unistd.h>

#include "messagetext/one_line.h"
#include "processstart/runtime_folder_for_the_start.h"
#include "processstart/standard_error_held.h"

namespace umbrane::generator {
namespace {

constexpr char kProgram[] = "umbrane_asset_generator: ";

// What is being drawn, as the line names it; empty between drawings. Kept spelled ahead in
// a buffer of its own, so the ends below need no memory of their own and a crash reads no
// object that was being changed. A name longer than the buffer is cut short, its end marked.
class DrawingName {
 public:
  void Set(const QByteArray& name) noexcept {
    size_.store(0);
    if (name.size() < static_cast<qsizetype>(sizeof bytes_)) {
      std::memcpy(bytes_, name.constData(), static_cast<std::size_t>(name.size()));
      size_.store(static_cast<std::size_t>(name.size()));
    } else {
      constexpr std::string_view kCut = "...";
      const std::size_t kept = sizeof bytes_ - kCut.size();
      std::memcpy(bytes_, name.constData(), kept);
      std::memcpy(bytes_ + kept, kCut.data(), kCut.size());
      size_.store(sizeof bytes_);
    }
  }
  void Clear() noexcept { size_.store(0); }
  std::string_view Get() const noexcept { return {bytes_, size_.load()}; }

 private:
  // A path's bytes as a message spells them, four to a byte at the most.
  char bytes_[4 * PATH_MAX];
  std::atomic<std::size_t> size_{0};
};

DrawingName gDrawing;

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
  processstart::RemoveTheStartsRuntimeFolder();
  SayTheLine(gDrawing.Get(), {why});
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
// the C library's fixed table. It runs on a stack of its own (EndEveryFailureInOneLine), so a
// crash for want of stack (a deep recursion, a small `ulimit -s`) is said as well.
void EndAtACrash(int signal) {
  processstart::RemoveTheStartsRuntimeFolder();
  const char* const abbreviation = sigabbrev_np(signal);
  const char* const description = sigdescr_np(signal);
  SayTheLine(gDrawing.Get(), {"the process ended by signal SIG", abbreviation ? abbreviation : "?", " (",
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
  gDrawing.Set(what.toLocal8Bit());
  try {
    draw();
  } catch (const std::bad_alloc&) {
    EndAtOnce("not enough memory");
  } catch (const DrawingFailed& failure) {
    EndAtOnce(failure.what());
  }
  gDrawing.Clear();
}

void EndEveryFailureInOneLine() {
  gQtsOwnHandler = qInstallMessageHandler(EndAtQtsCriticalMessage);
  std::set_terminate(EndAtAnUncaughtException);
  // The main thread's stack for the handler: where its own stack is what ran out, the
  // handler could not even be entered on it. Kept for the whole run.
  static char handlersStack[64 * 1024];
  stack_t alternate{};
  alternate.ss_sp = handlersStack;
  alternate.ss_size = sizeof handlersStack;
  sigaltstack(&alternate, nullptr);
  struct sigaction crash {};
  crash.sa_handler = EndAtACrash;
  crash.sa_flags = SA_ONSTACK;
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
