// Every function of the library a host calls through C (the four exports, and its factory's
// and controls' functions that give a result) runs its body through GuardedEntry: no
// exception may leave one. A host written in C cannot catch it, and the runtime would end
// the host at once (std::terminate), with words of its own and the user's unsaved work lost.
// Each returns its failure code instead, INPROC_E_OUTOFMEMORY when memory ran out; a
// registration also says why on standard error, in one line, as for every failure of it.
// Each is also counted while it runs: a host must not unload the library under a call of its
// own (DllCanUnloadNow), which may wait for seconds in another thread of the host.
#pragma once

#include "datepicker/interface/inproc_server_abi.h"

#include <exception>
#include <functional>
#include <new>

namespace dayplate {

// Called on entering each guarded function with its name, so that a test can throw where
// the function's own code would (running out of memory, say). Compiled in always; only
// tests set it.
std::function<void(const char* entry)>& EntryTestHook();

// A call into the library, counted from its entry until it returns, however it ends.
class CallInProgress {
 public:
  CallInProgress() noexcept;
  ~CallInProgress();
  CallInProgress(const CallInProgress&) = delete;
  CallInProgress& operator=(const CallInProgress&) = delete;
};

// True while a call into the library runs besides the caller's own.
bool AnotherCallInProgress() noexcept;

// "Dayplate: <action> failed: <why>" on standard error, on one line whatever `why` holds,
// taking no memory: it also says that memory ran out.
void ReportFailure(const char* action, const char* why) noexcept;

// The body's result; `onFailure` when it throws, INPROC_E_OUTOFMEMORY when what it throws is
// memory that ran out, unless `onFailure` is an answer rather than a failure (DllCanUnloadNow's
// "no", which keeps the library loaded). `reportAs` names the action a report names, none for
// a function that reports nothing.
template <typename Body>
InprocResult GuardedEntry(const char* entry, InprocResult onFailure, const char* reportAs, Body body) noexcept {
  const auto failed = [onFailure, reportAs](const char* why) {
    if (reportAs != nullptr) ReportFailure(reportAs, why);
    return onFailure;
  };
  const CallInProgress counted;
  try {
    if (const auto& hook = EntryTestHook()) hook(entry);
    return body();
  } catch (const std::bad_alloc&) {
    const InprocResult result = failed("not enough memory");
    return INPROC_SUCCEEDED(result) ? result : INPROC_E_OUTOFMEMORY;
  } catch (const std::exception& error) {
    return failed(error.what());
  } catch (...) {
    return failed("an unexpected failure");
  }
}

}  // namespace dayplate
