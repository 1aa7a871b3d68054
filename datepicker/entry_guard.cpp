#include "datepicker/entry_guard.h"

#include <cstdio>

namespace dayplate {

std::function<void(const char* entry)>& EntryTestHook() {
  static std::function<void(const char* entry)> hook;
  return hook;
}

void ReportFailure(const char* action, const char* why) noexcept {
  std::fputs("Dayplate: ", stderr);
  std::fputs(action, stderr);
  std::fputs(" failed: ", stderr);
  for (const char* at = why; *at != '\0'; ++at) std::fputc(*at == '\n' || *at == '\r' ? ' ' : *at, stderr);
  std::fputc('\n', stderr);
}

}  // namespace dayplate
