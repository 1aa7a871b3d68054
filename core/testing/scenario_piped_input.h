#pragma once
// A scene piped into a runner's standard input by another program, as `producer | runner -`
// gives it: a stream with no size to look at beforehand, which the runner can only bound by
// what it has read. The producer is a child process of the test that writes the scene's text
// and then blanks up to a total, so a test can give any number of bytes without a file of
// that size. Header-only.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <string>

#include "core/testing/hang_guard.h"

namespace umbrane::testing {

class PipedScene {
 public:
  // Starts the producer of `text` followed by blanks up to `total` bytes. Ready() is false
  // when the pipe or the producer could not be made.
  PipedScene(const std::string& text, std::size_t total) {
    if (pipe(ends_) != 0) return;
    std::fflush(nullptr);
    producer_ = fork();
    if (producer_ == 0) {
      close(ends_[0]);
      // A reader that stops early ends the producer by a failed write, never by the signal,
      // and one that stops reading without leaving ends it by its alarm.
      signal(SIGPIPE, SIG_IGN);
      EndAfterTheHangGuard();
      _exit(Produce(ends_[1], text, total) ? 0 : 1);
    }
    close(ends_[1]);
    ends_[1] = -1;
  }
  ~PipedScene() {
    CloseReader();
    if (producer_ > 0) {
      while (waitpid(producer_, nullptr, 0) < 0 && errno == EINTR) {
      }
    }
  }
  PipedScene(const PipedScene&) = delete;
  PipedScene& operator=(const PipedScene&) = delete;

  bool Ready() const { return ends_[0] >= 0 && producer_ > 0; }

  // A set-up for the child that starts the runner (RunCommandInChild): the pipe becomes
  // its standard input, and it keeps no other end, so the runner sees the end of the scene
  // once the producer has written it.
  bool MakeStandardInput() const { return dup2(ends_[0], STDIN_FILENO) >= 0 && close(ends_[0]) == 0; }

  // Lets go of the test's own reading end once the runner is done with the pipe: a producer
  // still writing then fails and ends.
  void CloseReader() {
    if (ends_[0] >= 0) close(ends_[0]);
    ends_[0] = -1;
  }

 private:
  static bool WriteAll(int descriptor, const char* bytes, std::size_t size) {
    while (size > 0) {
      const ssize_t put = write(descriptor, bytes, size);
      if (put < 0 && errno == EINTR) continue;
      if (put <= 0) return false;
      bytes += put;
      size -= static_cast<std::size_t>(put);
    }
    return true;
  }

  static bool Produce(int descriptor, const std::string& text, std::size_t total) {
    if (!WriteAll(descriptor, text.data(), std::min(text.size(), total))) return false;
    const std::string blanks(std::size_t{1} << 16, ' ');
    for (std::size_t left = total - std::min(text.size(), total); left > 0;) {
      const std::size_t part = std::min(left, blanks.size());
      if (!WriteAll(descriptor, blanks.data(), part)) return false;
      left -= part;
    }
    return true;
  }

  int ends_[2] = {-1, -1};
  pid_t producer_ = -1;
};

}  // namespace umbrane::testing
