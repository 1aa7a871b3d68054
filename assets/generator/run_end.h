#pragma once
// How the generator ends when it cannot finish a command: one line on standard error and
// exit 1, at the first failure. A build step must never wait for ever, nor bury its reason
// under a stream of complaints; whatever it wrote before is whole, every file having gone
// through the atomic save, so stopping at once loses nothing.

#include <QString>

#include <functional>
#include <stdexcept>

namespace umbrane::generator {

// Says "umbrane_asset_generator: MESSAGE" as one line; false, for `return Fail(...)`.
bool Fail(const QString& message);

// A drawing that cannot be done as it must be (its text has no face to be drawn with):
// thrown inside Draw, it ends the run with its words.
class DrawingFailed : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Runs `draw`, which draws `what` (a file's name as a message spells it): memory that runs
// out in it ends the run with "cannot draw WHAT (not enough memory)", as do a DrawingFailed
// and a failure Qt cannot carry on from, with their words.
void Draw(const QString& what, const std::function<void()>& draw);

// Called first in main: a failure Qt cannot carry on from, which it reports as a critical
// message, ends the run in one line with Qt's words, and so does an exception no code
// catches (memory that ran out inside Qt, or outside any drawing), instead of the runtime's
// abort, and a crash, instead of the shell's word for a signal.
void EndEveryFailureInOneLine();

// Ends the run with exit 1 once a command failed and said why, without tearing Qt down:
// memory that ran out inside Qt (its picture encoder, say) may have left its objects
// half-changed, a lock still held, whose teardown would add Qt's own complaints to the one
// line. Every file written before is whole, having gone through the atomic save.
[[noreturn]] void EndAfterAFailure();

// Called before the first picture is drawn. Qt's painting splits a large fill or conversion
// among worker threads of the global pool and waits for them all; a worker that cannot
// start (no memory left for its stack) leaves that wait without end. Here the pool gets one
// worker, made at once while memory is plenty and kept for the whole run, so painting never
// starts another; one that cannot be made is a critical message of Qt's, which ends the run.
void KeepPaintingOnOneWorkerThread();

}  // namespace umbrane::generator
