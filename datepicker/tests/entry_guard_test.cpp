// Whatever is thrown inside a function of the library that a host calls through C, the
// function returns its failure code: no exception reaches the host, which, written in C,
// could not catch it and would be ended by the runtime. Nor does memory that runs out hand
// the host a text property without its text.
#include "datepicker/entry_guard.h"
#include "datepicker/interface/calencer_ocx_interface.h"
#include "datepicker/tests/temporary_user_config.h"

#include <QByteArray>
#include <QString>
#include <QWidget>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <functional>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/testing/child_process.h"
#include "descriptors/owned_descriptor.h"
#include "core/testing/sanitized_build.h"

namespace {
// The size of the one allocation that is to fail next, as when memory ran out; 0 for none.
std::atomic<std::size_t> gFailingAllocation{0};
}  // namespace

#ifndef UMBRANE_TESTING_SANITIZED
// This program's malloc, the library's included: the C library's own, but for the one
// allocation a test names. (A sanitizer's runtime keeps allocation to itself.)
extern "C" void* __libc_malloc(std::size_t size);
extern "C" void* malloc(std::size_t size) noexcept {
  std::size_t failing = size;
  if (size != 0 && gFailingAllocation.compare_exchange_strong(failing, 0)) {
    errno = ENOMEM;
    return nullptr;
  }
  return __libc_malloc(size);
}
#endif

extern "C" {
InprocResult DllRegisterServer(void);
InprocResult DllUnregisterServer(void);
InprocResult DllGetClassObject(const InprocGuid* classId, const InprocGuid* interfaceId, void** object);
InprocResult DllCanUnloadNow(void);
}

namespace dayplate {
namespace {

const InprocGuid kCalencerOCX = CALENCER_OCX_CLSID_INIT;
const InprocGuid kClassFactory = INPROC_IID_CLASS_FACTORY_INIT;

// What a row throws, and the reason a registration gives for it.
struct Thrown {
  const char* what;
  std::function<void()> raise;
  bool outOfMemory;
  const char* reason;
};

// One function a host calls, with its code for memory that ran out and for anything else,
// and the action a registration reports as failed (none for the others, which say nothing).
struct Entry {
  const char* name;
  std::function<InprocResult()> call;
  InprocResult onOutOfMemory;
  InprocResult onOther;
  const char* reportedAs;
};

std::string Code(InprocResult result) { return QString::number(static_cast<quint32>(result), 16).toStdString(); }

// Each function in turn, each with each kind of throw from inside it (the test hook throws
// there, as the function's own code would), in a child process of its own: an exception let
// out would end it through std::terminate, by an abort. The registrations also say why on
// standard error, on one line.
TEST(EntryGuardTest, NoExceptionLeavesAFunctionAHostCalls) {
  const TemporaryUserConfig config;  // the registrations, were they not stopped, write there
  void* object = nullptr;
  ASSERT_EQ(DllGetClassObject(&kCalencerOCX, &kClassFactory, &object), INPROC_S_OK);
  auto* factory = static_cast<InprocClassFactory*>(object);
  QWidget container;
  InprocControl* control = nullptr;
  ASSERT_EQ(factory->vtbl->CreateInstance(factory, &container, nullptr, &control), INPROC_S_OK);
  InprocValue value{INPROC_VALUE_TEXT, 0, const_cast<char*>("2005/03/15")};

  const Thrown thrown[] = {
      {"memory that ran out", [] { throw std::bad_alloc(); }, true, "not enough memory"},
      {"an error of two lines", [] { throw std::runtime_error("a failure\nof two lines"); }, false,
       "a failure of two lines"},
      {"something that is no exception", [] { throw 42; }, false, "an unexpected failure"},
  };
  const Entry entries[] = {
      {"DllRegisterServer", [] { return DllRegisterServer(); }, INPROC_E_OUTOFMEMORY, INPROC_SELFREG_E_CLASS,
       "registration"},
      {"DllUnregisterServer", [] { return DllUnregisterServer(); }, INPROC_E_OUTOFMEMORY, INPROC_SELFREG_E_CLASS,
       "unregistration"},
      {"DllGetClassObject",
       [] {
         void* another = nullptr;
         return DllGetClassObject(&kCalencerOCX, &kClassFactory, &another);
       },
       INPROC_E_OUTOFMEMORY, INPROC_E_UNEXPECTED, nullptr},
      {"DllCanUnloadNow", [] { return DllCanUnloadNow(); }, INPROC_S_FALSE, INPROC_S_FALSE, nullptr},
      {"CreateInstance",
       [&] {
         InprocControl* another = nullptr;
         return factory->vtbl->CreateInstance(factory, &container, nullptr, &another);
       },
       INPROC_E_OUTOFMEMORY, INPROC_E_UNEXPECTED, nullptr},
      {"GetProperty",
       [&] {
         InprocValue got{};
         return control->vtbl->GetProperty(control, CALENCER_OCX_DISPID_VALUE, &got);
       },
       INPROC_E_OUTOFMEMORY, INPROC_E_UNEXPECTED, nullptr},
      {"PutProperty", [&] { return control->vtbl->PutProperty(control, CALENCER_OCX_DISPID_VALUE, &value); },
       INPROC_E_OUTOFMEMORY, INPROC_E_UNEXPECTED, nullptr},
      {"CallMethod",
       [&] { return control->vtbl->CallMethod(control, CALENCER_OCX_DISPID_SETUPCALENDER, &value, 1); },
       INPROC_E_OUTOFMEMORY, INPROC_E_UNEXPECTED, nullptr},
  };
  for (const Entry& entry : entries) {
    for (const Thrown& t : thrown) {
      SCOPED_TRACE(std::string(entry.name) + ", " + t.what);
      const std::optional<umbrane::testing::ChildOutcome> outcome = umbrane::testing::RunInChild(
          [] { return dup2(STDOUT_FILENO, STDERR_FILENO) == STDERR_FILENO; },
          [&] {
            EntryTestHook() = [&](const char* name) {
              if (std::strcmp(name, entry.name) == 0) t.raise();
            };
            const InprocResult result = entry.call();
            std::printf("%s\n", Code(result).c_str());
            return 0;
          });
      ASSERT_TRUE(outcome.has_value()) << "the child could not be started";
      EXPECT_EQ(outcome->exitCode, 0) << "-1: the child ended by a signal (an abort, when an exception got out)";
      const std::string report =
          entry.reportedAs == nullptr ? "" : std::string("Dayplate: ") + entry.reportedAs + " failed: " + t.reason + '\n';
      EXPECT_EQ(outcome->output, report + Code(t.outOfMemory ? entry.onOutOfMemory : entry.onOther) + '\n');
    }
  }
  EXPECT_EQ(control->vtbl->Release(control), 0u);
  factory->vtbl->Release(factory);
}

// The control hands each text property over as a copy the host frees (ClearValue). When
// memory runs out for that copy, the property fails as memory that ran out and the host is
// handed nothing, never a text without its bytes. Each text property in turn, in a child
// process, with the allocation of the copy's size failing once; the text is long enough that
// nothing else the property's read allocates has that size.
TEST(EntryGuardTest, ATextPropertyWhoseCopyFailsHandsTheHostNothing) {
  if (umbrane::testing::kSanitizedBuild) GTEST_SKIP() << "a sanitizer's runtime does every allocation itself";
  void* object = nullptr;
  ASSERT_EQ(DllGetClassObject(&kCalencerOCX, &kClassFactory, &object), INPROC_S_OK);
  auto* factory = static_cast<InprocClassFactory*>(object);
  QWidget container;
  InprocControl* control = nullptr;
  ASSERT_EQ(factory->vtbl->CreateInstance(factory, &container, nullptr, &control), INPROC_S_OK);
  const QByteArray text(4000, 'x');
  InprocValue value{INPROC_VALUE_TEXT, 0, const_cast<char*>(text.constData())};
  ASSERT_EQ(control->vtbl->PutProperty(control, CALENCER_OCX_DISPID_PDATE1, &value), INPROC_S_OK);

  struct Property {
    const char* name;
    int32_t id;
  };
  const Property properties[] = {{"Value", CALENCER_OCX_DISPID_VALUE}, {"pDate1", CALENCER_OCX_DISPID_PDATE1}};
  for (const Property& property : properties) {
    SCOPED_TRACE(property.name);
    const std::optional<umbrane::testing::ChildOutcome> outcome = umbrane::testing::RunInChild(
        [] { return true; },
        [&] {
          InprocValue got{INPROC_VALUE_TEXT, 0, const_cast<char*>("left by the host")};
          gFailingAllocation = static_cast<std::size_t>(text.size()) + 1;
          const InprocResult result = control->vtbl->GetProperty(control, property.id, &got);
          const bool failedOnce = gFailingAllocation == 0;
          std::printf("%s %d %s %s\n", Code(result).c_str(), static_cast<int>(got.type),
                      got.text == nullptr ? "no text" : "a text", failedOnce ? "copy failed" : "no copy failed");
          return 0;
        });
    ASSERT_TRUE(outcome.has_value()) << "the child could not be started";
    EXPECT_EQ(outcome->exitCode, 0) << "-1: the child ended by a signal";
    EXPECT_EQ(outcome->output,
              Code(INPROC_E_OUTOFMEMORY) + ' ' + std::to_string(INPROC_VALUE_EMPTY) + " no text copy failed\n");
  }
  EXPECT_EQ(control->vtbl->Release(control), 0u);
  factory->vtbl->Release(factory);
}

// What ReportFailure writes on standard error, write by write: standard error is a socket
// that keeps each write a message of its own.
std::vector<std::string> WritesOfAReport(const char* action, const char* why) {
  int ends[2];
  if (socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) != 0) {
    ADD_FAILURE() << "no socket pair: " << std::strerror(errno);
    return {};
  }
  const descriptors::OwnedDescriptor writing(ends[0]);
  const descriptors::OwnedDescriptor reading(ends[1]);
  std::fflush(stderr);
  const descriptors::OwnedDescriptor standardError(dup(STDERR_FILENO));
  if (!standardError.IsOpen() || dup2(writing.Get(), STDERR_FILENO) != STDERR_FILENO) {
    ADD_FAILURE() << "standard error cannot be caught: " << std::strerror(errno);
    return {};
  }
  ReportFailure(action, why);
  dup2(standardError.Get(), STDERR_FILENO);
  std::vector<std::string> writes;
  std::vector<char> message(64 * 1024);
  for (ssize_t got; (got = recv(reading.Get(), message.data(), message.size(), MSG_DONTWAIT)) > 0;) {
    writes.emplace_back(message.data(), static_cast<std::size_t>(got));
  }
  return writes;
}

// A failure's line is written whole in one call, so two threads failing at once never mix
// their lines: its line breaks are blanks, and a line longer than a pipe takes whole is cut
// to that length, ending in "...".
TEST(EntryGuardTest, AFailureIsReportedInOneWriteOfTheWholeLine) {
  const std::string longWhy(2 * PIPE_BUF, 'x');
  const std::string longLine = "Dayplate: registration failed: " + longWhy;
  struct Case {
    const char* what;
    std::string why;
    std::string line;
  };
  const Case cases[] = {
      {"a reason", "the registry cannot be read", "Dayplate: registration failed: the registry cannot be read\n"},
      {"a reason of two lines", "a failure\r\nof two lines", "Dayplate: registration failed: a failure  of two lines\n"},
      {"a reason longer than a pipe takes whole", longWhy, longLine.substr(0, PIPE_BUF - 4) + "...\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(WritesOfAReport("registration", c.why.c_str()), std::vector<std::string>{c.line});
  }
}

}  // namespace
}  // namespace dayplate
