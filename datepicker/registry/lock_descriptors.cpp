#include "datepicker/registry/lock_descriptors.h"

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <new>
#include <pthread.h>
#include <unistd.h>
#include <vector>

namespace dayplate {

namespace {

struct OpenDescriptor {
  int descriptor;
  bool waitGivenUp;
};

// Held across every change of the list and across a fork, so that the child's copy of the
// list names exactly the descriptors its copy of the table holds.
std::mutex gListGuard;

// Never destroyed: a thread whose wait was given up may close its descriptor while the
// process ends.
std::vector<OpenDescriptor>& OpenDescriptors() {
  static std::vector<OpenDescriptor>* const descriptors = new std::vector<OpenDescriptor>;
  return *descriptors;
}

auto Find(int descriptor) {
  std::vector<OpenDescriptor>& descriptors = OpenDescriptors();
  return std::find_if(descriptors.begin(), descriptors.end(),
                      [descriptor](const OpenDescriptor& open) { return open.descriptor == descriptor; });
}

void BeforeFork() { gListGuard.lock(); }
void AfterForkInParent() { gListGuard.unlock(); }

// Only what a child forked by a threaded process may do: close, and no memory handed back.
// No thread waits in the child, so none of its waits is given up either.
void AfterForkInChild() {
  for (const OpenDescriptor& open : OpenDescriptors()) close(open.descriptor);
  OpenDescriptors().clear();
  gListGuard.unlock();
}

void CloseInForkedChildren() {
  static std::once_flag registered;
  std::call_once(registered, [] { pthread_atfork(BeforeFork, AfterForkInParent, AfterForkInChild); });
}

}  // namespace

int OpenLockDescriptor(const std::function<int()>& open) {
  CloseInForkedChildren();
  const std::lock_guard<std::mutex> guard(gListGuard);
  try {
    OpenDescriptors().reserve(OpenDescriptors().size() + 1);
  } catch (const std::bad_alloc&) {
    errno = ENOMEM;
    return -1;
  }
  const int descriptor = open();
  if (descriptor >= 0) OpenDescriptors().push_back({descriptor, false});
  return descriptor;
}

void CloseLockDescriptor(int descriptor) {
  const std::lock_guard<std::mutex> guard(gListGuard);
  const auto found = Find(descriptor);
  if (found != OpenDescriptors().end()) OpenDescriptors().erase(found);
  close(descriptor);
}

void MarkWaitGivenUp(int descriptor) {
  const std::lock_guard<std::mutex> guard(gListGuard);
  const auto found = Find(descriptor);
  if (found != OpenDescriptors().end()) found->waitGivenUp = true;
}

int WaitsGivenUp() {
  const std::lock_guard<std::mutex> guard(gListGuard);
  return static_cast<int>(std::count_if(OpenDescriptors().begin(), OpenDescriptors().end(),
                                        [](const OpenDescriptor& open) { return open.waitGivenUp; }));
}

}  // namespace dayplate
