#pragma once
// A named pipe that nobody writes to, as a user's machine may hold one under a file's name,
// for tests that neither a reader nor a writer waits on it for ever, and that a reader does
// not read without a bound. One that did wait would hang the test: the guard lets it go and
// says so. It counts one only when it is really there, never time alone, so a slow run on a
// busy machine is no wait. Header-only.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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
// whether anyone holds the pipe open waiting for the other end, and lets them go:
// - a reader: a writer's open that does not wait succeeds only then (with nobody there it
//   fails with ENXIO, and nothing is counted); the guard's writer comes and goes, which ends
//   the reader's wait;
// - a writer: a reader's open never waits, and a read of the empty pipe then fails with
//   EAGAIN only while a writer holds it (it ends at once, reading nothing, when nobody does).
//   A writer waiting in its open counts, since it joins the pipe before it waits. The
//   guard's reader that let it go is kept and drained until the guard ends, so the writer
//   neither waits on a full pipe nor dies of a pipe that lost its reader.
// The patience stands far above any honest run, which holds the pipe for moments at most,
// so one caught by chance in such a moment on a loaded machine is all but impossible.
class PipeWaitGuard {
 public:
  explicit PipeWaitGuard(const std::string& pipe, std::chrono::seconds patience = std::chrono::seconds(60))
      : watcher_([this, pipe, patience] {
          std::unique_lock<std::mutex> lock(mutex_);
          const auto done = [this] { return done_; };
          if (done_condition_.wait_for(lock, patience, done)) return;
          do {
            LetAReaderGo(pipe);
            if (drain_ < 0) {
              LetAWriterGo(pipe);
            } else {
              Drain(drain_);
            }
          } while (!done_condition_.wait_for(lock, drain_ < 0 ? kLookAgain : kDrainAgain, done));
          if (drain_ >= 0) close(drain_);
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

  // True when a reader or a writer was found waiting on the pipe and had to be let go.
  bool Waited() {
    const std::lock_guard<std::mutex> lock(mutex_);
    return waited_;
  }

 private:
  static constexpr std::chrono::milliseconds kLookAgain{200};
  // A writer let go may write more than a pipe holds: it waits on the full pipe no longer.
  static constexpr std::chrono::milliseconds kDrainAgain{10};

  // A table of cases may watch a name that is a plain file or a folder in some rows, which
  // the opens below also succeed on: only a pipe has another end to count.
  static bool IsPipe(int descriptor) {
    struct stat status {};
    return fstat(descriptor, &status) == 0 && S_ISFIFO(status.st_mode);
  }

  void LetAReaderGo(const std::string& pipe) {
    // Close-on-exec: a program the test starts meanwhile must not inherit a writer.
    const int writer = open(pipe.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (writer < 0) return;
    if (IsPipe(writer)) waited_ = true;
    close(writer);
  }

  void LetAWriterGo(const std::string& pipe) {
    const int reader = open(pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (reader < 0) return;
    // Bytes a writer left behind and went are no wait: only one still there is.
    if (IsPipe(reader) && Drain(reader)) {
      waited_ = true;
      drain_ = reader;
      return;
    }
    close(reader);
  }

  // Reads all the pipe holds; true while a writer holds it.
  static bool Drain(int reader) {
    char buffer[64 * 1024];
    for (;;) {
      const ssize_t got = read(reader, buffer, sizeof buffer);
      if (got > 0) continue;
      if (got == 0) return false;
      if (errno != EINTR) return errno == EAGAIN;
    }
  }

  std::mutex mutex_;
  std::condition_variable done_condition_;
  bool done_ = false;
  bool waited_ = false;
  int drain_ = -1;  // the guard's reader, kept once a writer was let go
  std::thread watcher_;  // last: it starts once the members it uses exist
};

}  // namespace umbrane::testing
