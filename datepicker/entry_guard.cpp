#include "datepicker/entry_guard.h"

#include <atomic>
#include <cstdio>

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

void ReportFailure(const char* action, const char* why) noexcept {
  std::fputs("Dayplate: ", stderr);
  std::fputs(action, stderr);
  std::fputs(" failed: ", stderr);
  messagetext::PutOnOneLine(why, stderr);
  std::fputc('\n', stderr);
}

}  // namespace dayplate
