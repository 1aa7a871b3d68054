#pragma once
// A named pipe that nobody writes to, as a user's machine may hold one under a file's name,
// for tests that a reader neither waits on it for ever nor reads without a bound. A reader
// that did wait would hang the test: after a few seconds the guard opens the pipe for
// writing and closes it again, which ends any such wait, and the test sees it was needed.
// Header-only.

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

// Watches one pipe while it lives: a reader still waiting on it after `patience` is let go.
class PipeWaitGuard {
 public:
  explicit PipeWaitGuard(const std::string& pipe, std::chrono::seconds patience = std::chrono::seconds(10))
      : watcher_([this, pipe, patience] {
          std::unique_lock<std::mutex> lock(mutex_);
          if (done_condition_.wait_for(lock, patience, [this] { return done_; })) return;
          waited_ = true;
          const int writer = open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
          if (writer >= 0) close(writer);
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

  // True when a reader had to be let go.
  bool Waited() {
    const std::lock_guard<std::mutex> lock(mutex_);
    return waited_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable done_condition_;
  bool done_ = false;
  bool waited_ = false;
  std::thread watcher_;  // last: it starts once the members it uses exist
};

}  // namespace umbrane::testing
