#pragma once
// What the process says on standard error while one step of it runs, held back. A
// library that writes its complaints there itself, around Qt (libpng says its fatal error
// so; a control library's registration export says why it failed), would otherwise put lines
// of its own before the tool's one line; held, its words can become that line's reason
// instead, and be said as they were when the step went well after all. Kept in a file in
// memory, which takes whatever they come to without ever blocking the writer as a full pipe
// would; where no file in memory can be made (a process short of memory), in an unnamed
// temporary file (unnamed_temporary_file.h) instead. One thread's step: the process's
// standard error is elsewhere meanwhile.

#include <QByteArray>
#include <QString>

#include <string>

#include "descriptors/owned_descriptor.h"

namespace processstart {

class StandardErrorHeld {
 public:
  // Holds nothing, and standard error stays where it was, when no file can be made to hold it
  // in or standard error cannot be turned to one: Holds() and WhyNotHeld() say so.
  StandardErrorHeld();
  // Puts standard error back; what was held and not taken is said there then, unless the
  // step is being given up by an exception, whose own end says why. Allocates nothing: the
  // step may end so because memory ran out, and a destructor may not throw.
  ~StandardErrorHeld();
  StandardErrorHeld(const StandardErrorHeld&) = delete;
  StandardErrorHeld& operator=(const StandardErrorHeld&) = delete;

  // Whether standard error is held now: from the start until it is put back.
  bool Holds() const noexcept { return standardError_.IsOpen(); }
  // Why it was never held: errno's value, and the temporary folder no file could be made in
  // (empty when a file was made but standard error could not be turned to it). No error
  // when it was.
  struct Failure {
    int error = 0;
    std::string folder;
  };
  const Failure& WhyNotHeld() const noexcept { return failure_; }

  // The last line said while held, without its line end; empty when nothing was. What was
  // held is then taken: it is not said again.
  QString TakeLastLine();

  // Puts standard error back at once and gives everything said while held, its first
  // `mostBytes` bytes of it, for the caller to say as it sees fit: none of it is said again.
  // Read once standard error is back, so a failure to read it (memory that runs out) ends
  // the step in the caller's own words. Empty when nothing was held.
  QByteArray PutBackAndTakeAll(qsizetype mostBytes);

  // The descriptor of standard error as it was before any step held it: STDERR_FILENO when
  // nothing is held. A line that ends the process (a crash, a failure Qt cannot carry on
  // from) goes there, since the held words are never said once the process ends at once.
  // Safe to call in a signal handler.
  static int OriginalDescriptor() noexcept;

 private:
  void PutBack() noexcept;

  descriptors::OwnedDescriptor held_;
  descriptors::OwnedDescriptor standardError_;
  int exceptionsAtStart_ = 0;
  bool outermost_ = false;
  Failure failure_;
};

}  // namespace processstart
