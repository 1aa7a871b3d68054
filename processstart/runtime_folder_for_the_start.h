#pragma once
// A Qt application started where the user's session gave no runtime folder (XDG_RUNTIME_DIR
// unset: under sudo, cron, on a build machine), for the asset generator and the programs
// that save screenshots. Qt asks for the runtime folder as its application starts (to learn
// whether it runs in a sandbox); without one it says so on standard error, before the
// program's own one line, and makes "runtime-USER" in the temporary folder, which outlives
// the run. Here a folder of the process's own (mode 0700, as Qt wants it) is made in the
// temporary folder (TemporaryFolder's rule, as every temporary file of the tools) for the
// start alone, and removed with its name once the application has started. A runtime folder
// the user has is left as it is.
//
// The folder goes on every way out of the start: when the application has started, when
// its construction throws, and when Qt cannot start at all (no display to connect to,
// memory that runs out), which Qt reports as a fatal message and would end with an abort.
// That end is one line instead, "PROGRAM: Qt cannot start: WORDS", with Qt's words from
// the start (its warnings that led there, then the fatal message), and exit 1. What Qt says
// during a start that succeeds reaches the message handler the program had, once it is over.
//
// Where no folder can be made (a temporary folder that is full, may not be written, or is not
// there), the start goes on without one: the tools draw and save nothing there, and Qt's own
// complaint about the runtime folder it could not have either is not said. A folder Qt makes
// for itself then instead (in its temporary folder, or at the root of the file system when
// TMPDIR names no folder) goes with the start as well, when it was not there before.

#include <QtGlobal>

namespace processstart {

class RuntimeFolderForTheStart {
 public:
  RuntimeFolderForTheStart();
  ~RuntimeFolderForTheStart();
  RuntimeFolderForTheStart(const RuntimeFolderForTheStart&) = delete;
  RuntimeFolderForTheStart& operator=(const RuntimeFolderForTheStart&) = delete;

  // Called once the application has started: the folder goes, and Qt's words from the start
  // go to the program's own message handler.
  void StartIsOver();

 private:
  QtMessageHandler programsHandler_ = nullptr;
  bool over_ = false;
};

// Removes the runtime folder made for the start, when it is still there. Allocates nothing
// and may be called in a signal handler: for a program's own ends (a crash, an uncaught
// exception) that may come while Qt starts.
void RemoveTheStartsRuntimeFolder() noexcept;

// The application `Application` (QGuiApplication, QApplication) started with a runtime folder
// for its start alone, as above.
template <typename Application>
class StartedWithItsOwnRuntimeFolder : private RuntimeFolderForTheStart, public Application {
 public:
  // The handler makes the exception unwind through the start, whose folder then goes, even
  // where nothing catches it and the process ends at once.
  StartedWithItsOwnRuntimeFolder(int& argc, char** argv) try : RuntimeFolderForTheStart(), Application(argc, argv) {
    RuntimeFolderForTheStart::StartIsOver();
  } catch (...) {
    throw;
  }
};

}  // namespace processstart
