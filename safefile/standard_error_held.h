#pragma once
// What the process says on standard error while one step of it runs, held back. A
// library that writes its complaints there itself, around Qt (libpng says its fatal error
// so), would otherwise put lines of its own before the tool's one line; held, its words can
// become that line's reason instead, and be said as they were when the step went well after
// all. Kept in a file in memory, which takes whatever they come to without ever blocking
// the writer as a full pipe would. One thread's step: the process's standard error is
// elsewhere meanwhile.

#include <QString>

namespace safefile {

class StandardErrorHeld {
 public:
  // Holds nothing, and standard error stays where it was, when no file in memory can be made.
  StandardErrorHeld();
  // Puts standard error back; what was held and not taken is said there then, unless the
  // step is being given up by an exception, whose own end says why.
  ~StandardErrorHeld();
  StandardErrorHeld(const StandardErrorHeld&) = delete;
  StandardErrorHeld& operator=(const StandardErrorHeld&) = delete;

  // The last line said while held, without its line end; empty when nothing was. What was
  // held is then taken: it is not said again.
  QString TakeLastLine();

  // The descriptor of standard error as it was before any step held it: STDERR_FILENO when
  // nothing is held. A line that ends the process (a crash, a failure Qt cannot carry on
  // from) goes there, since the held words are never said once the process ends at once.
  // Safe to call in a signal handler.
  static int OriginalDescriptor() noexcept;

 private:
  int held_ = -1;
  int standardError_ = -1;
  int exceptionsAtStart_ = 0;
  bool outermost_ = false;
};

}  // namespace safefile
