// libdayplate.so in a host that unloads it as the exports' protocol allows: as soon as
// DllCanUnloadNow says it may.
#include "datepicker/interface/calencer_ocx_interface.h"
#include "datepicker/registry/control_registry.h"
#include "datepicker/tests/registry_lock_holders.h"
#include "datepicker/tests/temporary_user_config.h"

#include <QDir>
#include <QFileInfo>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <thread>

#include "core/testing/child_process.h"
#include "core/testing/hang_guard.h"
#include "core/testing/program_run.h"

namespace dayplate {
namespace {

// The library as a host loads it, with the two exports these hosts call; nothing when it
// cannot be loaded or lacks one of them.
struct LoadedLibrary {
  void* handle = nullptr;
  InprocRegisterServerFn registerServer = nullptr;
  InprocCanUnloadNowFn canUnloadNow = nullptr;
};

std::optional<LoadedLibrary> LoadTheLibrary() {
  LoadedLibrary loaded;
  loaded.handle = dlopen(DAYPLATE_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
  if (loaded.handle == nullptr) return std::nullopt;
  loaded.registerServer = reinterpret_cast<InprocRegisterServerFn>(dlsym(loaded.handle, "DllRegisterServer"));
  loaded.canUnloadNow = reinterpret_cast<InprocCanUnloadNowFn>(dlsym(loaded.handle, "DllCanUnloadNow"));
  if (loaded.registerServer == nullptr || loaded.canUnloadNow == nullptr) return std::nullopt;
  return loaded;
}

// A registration that gave up waiting for the lock another program held leaves its wait in
// the kernel, in a thread of the library, which wakes when that program lets go. The host,
// in a process of its own, registers, asks whether it may unload the library and unloads it
// when told so, tells the holder to let go, takes the lock itself once it is free and lives
// on a moment, for the library's thread to return from its wait: into code that must still
// be there. The host's exit code says how far it got; a signal (the library's thread
// returning into unmapped code) fails the test.
TEST(LibraryUnloadTest, AHostThatUnloadsTheLibraryOutlivesTheLockWaitItGaveUp) {
  const TemporaryUserConfig config;
  const QString registryPath = ControlRegistryFile::DefaultPath();
  ASSERT_TRUE(QDir().mkpath(QFileInfo(registryPath).absolutePath()));
  const LockHeldByAnotherProcess holder(registryPath);
  ASSERT_TRUE(holder.Holding());
  constexpr int kNotLoaded = 2;
  constexpr int kRegistered = 3;
  constexpr int kLockNeverFree = 4;
  const auto host = umbrane::testing::RunInChild(EndsAfterTheHangGuard, [&] {
    const std::optional<LoadedLibrary> library = LoadTheLibrary();
    if (!library) return kNotLoaded;
    void* const handle = library->handle;
    const InprocRegisterServerFn registerServer = library->registerServer;
    const InprocCanUnloadNowFn canUnloadNow = library->canUnloadNow;
    if (INPROC_SUCCEEDED(registerServer())) return kRegistered;
    if (canUnloadNow() == INPROC_S_OK) dlclose(handle);
    holder.LetGo();
    QString failure;
    if (!TakeLockOfRegistryAt(registryPath, &failure, umbrane::testing::kHangGuard)) return kLockNeverFree;
    std::this_thread::sleep_for(std::chrono::seconds(2));
    return 0;
  });
  ASSERT_TRUE(host.has_value()) << "the host could not be started";
  EXPECT_EQ(host->exitCode, 0) << kNotLoaded << ": the library could not be loaded; " << kRegistered
                               << ": the registration did not wait for the held lock; " << kLockNeverFree
                               << ": the lock never came free; -1: the host ended by a signal";
}

// A host whose other thread registers while the lock is held elsewhere: that thread sleeps
// inside the library's DllRegisterServer, and a thread of the library waits in the kernel
// for the lock. The host's main thread asks whether it may unload the library once both
// wait (seen by their two descriptors of the lock file), and unloads it when told it may;
// then the holder lets go and both return into the library's code. The library must say
// "not now" while that call runs, and "yes" once it has returned, or a host that unloads
// libraries it no longer uses would keep this one for ever. The registration itself may
// succeed or, on a machine too busy to let go within its patience, give up: either way the
// host lives.
TEST(LibraryUnloadTest, AHostMayNotUnloadTheLibraryWhileAnotherThreadCallsIt) {
  const TemporaryUserConfig config;
  const QString registryPath = ControlRegistryFile::DefaultPath();
  ASSERT_TRUE(QDir().mkpath(QFileInfo(registryPath).absolutePath()));
  const LockHeldByAnotherProcess holder(registryPath);
  ASSERT_TRUE(holder.Holding());
  constexpr int kNotLoaded = 2;
  constexpr int kWaitNeverSeen = 3;
  constexpr int kUnloadedUnderACall = 4;
  constexpr int kKeptAfterTheCall = 5;
  const auto host = umbrane::testing::RunInChild(EndsAfterTheHangGuard, [&] {
    const std::optional<LoadedLibrary> library = LoadTheLibrary();
    if (!library) return kNotLoaded;
    void* const handle = library->handle;
    const InprocRegisterServerFn registerServer = library->registerServer;
    const InprocCanUnloadNowFn canUnloadNow = library->canUnloadNow;
    std::thread registering([registerServer] { registerServer(); });
    const bool bothWait = WaitUntilDescriptorsOpenOn(LockPathOf(registryPath), 2);
    const bool unloaded = bothWait && canUnloadNow() == INPROC_S_OK && dlclose(handle) == 0;
    holder.LetGo();
    registering.join();
    if (!bothWait) return kWaitNeverSeen;
    if (unloaded) return kUnloadedUnderACall;
    if (canUnloadNow() != INPROC_S_OK) return kKeptAfterTheCall;
    dlclose(handle);
    return 0;
  });
  ASSERT_TRUE(host.has_value()) << "the host could not be started";
  EXPECT_EQ(host->exitCode, 0) << kNotLoaded << ": the library could not be loaded; " << kWaitNeverSeen
                               << ": the registration never waited for the held lock; " << kUnloadedUnderACall
                               << ": the library said it may go while the registration ran; " << kKeptAfterTheCall
                               << ": the library still said \"not now\" once the registration had returned; "
                               << "-1: the host ended by a signal";
}

// A host that calls the library, is told it may unload it and closes its handle: the library
// stays mapped, so that another thread of the host still running its last instructions (after
// the count that covered its call) returns into code that is there. Run as a program of its
// own, which nothing has loaded the library into before.
TEST(LibraryUnloadTest, TheLibraryStaysMappedOnceItsHostHasUnloadedIt) {
  const umbrane::testing::ProgramOutcome host =
      umbrane::testing::RunProgram(UNLOADING_HOST_PATH, umbrane::testing::ShellWord(DAYPLATE_LIBRARY_PATH));
  EXPECT_EQ(host.exitCode, 0) << "2: the library could not be loaded; 3: it gave no factory; 4: it did not say "
                                 "it may be unloaded; 5: it could not be closed; 6: it was unmapped; -1: the host "
                                 "ended by a signal\n"
                              << host.err;
}

}  // namespace
}  // namespace dayplate
