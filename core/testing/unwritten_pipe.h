#pragma once
// A named pipe that nobody writes to, as a user's machine may hold one under a file's name,
// for tests that a reader neither waits on it for ever nor reads without a bound. A reader
// that did wait would hang the test: the guard lets such a reader go and says so. It counts
// a reader only when one is really there, never time alone, so a slow run on a busy machine
// is no wait. Header-only.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "core/testing/scratch_node.h"

namespace umbrane::testing {

class UnwrittenPipe : public ScratchNode {
 public:
  // Makes the pipe; Made() is false when it could not be made.
  explicit UnwrittenPipe(std::string path) : ScratchNode(std::move(path), S_IFIFO | 0600, 0) {}
};

// Watches one pipe while it lives. After `patience` it looks, again and again until it ends,
// whether a reader holds the pipe open: a writer's open that does not wait succeeds only
// then (with nobody there it fails with ENXIO, and nothing is counted). Such a reader is
// counted and let go, since a writer that comes and goes ends its wait. The patience stands
// far above any honest run, which holds the pipe for moments at most, so a reader caught by
// chance in such a moment on a loaded machine is all but impossible.
class PipeWaitGuard {
 public:
  explicit PipeWaitGuard(const std::string& pipe, std::chrono::seconds patience = std::chrono::seconds(60))
      : watcher_([this, pipe, patience] {
          std::unique_lock<std::mutex> lock(mutex_);
          const auto done = [this] { return done_; };
          if (done_condition_.wait_for(lock, patience, done)) return;
          do {
            // Close-on-exec: a program the test starts meanwhile must not inherit a writer.
            const int writer = open(pipe.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (writer >= 0) {
              // A table of cases may watch a name that is a plain file in some rows, which
              // such an open also succeeds on: only a pipe has a reader to count.
              struct stat status {};
              if (fstat(writer, &status) == 0 && S_ISFIFO(status.st_mode)) waited_ = true;
              close(writer);
            }
          } while (!done_condition_.wait_for(lock, kLookAgain, done));
        }) {}
  ~PipeWaitGuard() {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      done_ = true;
    }
    done_condition_.notify_all();
    watcher_.join();
  }
  PipeWaitGuard(const PipeWaitGuard&) = delete;
  PipeWaitGuard& operator=(const PipeWaitGuard&) = delete;

  // True when a reader was found waiting on the pipe and had to be let go.
  bool Waited() {
    const std::lock_guard<std::mutex> lock(mutex_);
    return waited_;
  }

 private:
  static constexpr std::chrono::milliseconds kLookAgain{200};

  std::mutex mutex_;
  std::condition_variable done_condition_;
  bool done_ = false;
  bool waited_ = false;
  std::thread watcher_;  // last: it starts once the members it uses exist
};

}  // namespace umbrane::testing
