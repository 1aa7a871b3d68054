#include "datepicker/entry_guard.h"

#include <climits>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <string_view>

#include "messagetext/one_line.h"

namespace dayplate {

namespace {

std::atomic<int> gCallsInProgress{0};

}  // namespace

CallInProgress::CallInProgress() noexcept { ++gCallsInProgress; }
CallInProgress::~CallInProgress() { --gCallsInProgress; }

bool AnotherCallInProgress() noexcept { return gCallsInProgress > 1; }

std::function<void(const char* entry)>& EntryTestHook() {
  static std::function<void(const char* entry)> hook;
  return hook;
}

// The line is put together first and written in one call, so that two threads failing at
// once each write a whole line of their own, never pieces of both. A pipe takes a write of
// up to PIPE_BUF bytes whole: a longer line is cut to that, ending in "...".
void ReportFailure(const char* action, const char* why) noexcept {
  char line[PIPE_BUF];
  constexpr std::string_view kCut = "...\n";
  const std::size_t room = sizeof line - kCut.size();
  std::size_t used = 0;
  bool cut = false;
  for (const std::string_view piece : {std::string_view("Dayplate: "), std::string_view(action),
                                       std::string_view(" failed: "), std::string_view(why)}) {
    const std::size_t copied = messagetext::CopyOnOneLine(piece, line + used, room - used);
    used += copied;
    cut = cut || copied < piece.size();
  }
  const std::string_view end = cut ? kCut : std::string_view("\n");
  used += end.copy(line + used, end.size());
  std::fflush(stderr);  // what was said before through stdio comes first
  while (write(STDERR_FILENO, line, used) < 0 && errno == EINTR) {
  }
}

}  // namespace dayplate
