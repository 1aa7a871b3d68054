// A host that unloads libdayplate.so as soon as the library says it may: it loads the library
// named on its command line, calls it (takes its factory and releases it), asks
// DllCanUnloadNow and closes its handle when told "yes". It then says whether the library is
// still mapped: its exit code is 0 when it is, as a thread of the host that still ran the
// library's code would need. A program of its own, so that nothing else of the test has
// loaded the library before.
#include "datepicker/interface/calencer_ocx_interface.h"

#include <dlfcn.h>

#include <cstdio>

namespace {

constexpr int kNotLoaded = 2;
constexpr int kNoFactory = 3;
constexpr int kNotToldItMayUnload = 4;
constexpr int kNotClosed = 5;
constexpr int kUnmapped = 6;

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: unloading_host <library>\n");
    return 64;
  }
  void* library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) return kNotLoaded;
  const auto getClassObject = reinterpret_cast<InprocGetClassObjectFn>(dlsym(library, "DllGetClassObject"));
  const auto canUnloadNow = reinterpret_cast<InprocCanUnloadNowFn>(dlsym(library, "DllCanUnloadNow"));
  if (getClassObject == nullptr || canUnloadNow == nullptr) return kNotLoaded;
  const InprocGuid classId = CALENCER_OCX_CLSID_INIT;
  const InprocGuid factoryInterface = INPROC_IID_CLASS_FACTORY_INIT;
  void* object = nullptr;
  if (!INPROC_SUCCEEDED(getClassObject(&classId, &factoryInterface, &object)) || object == nullptr) return kNoFactory;
  auto* factory = static_cast<InprocClassFactory*>(object);
  factory->vtbl->Release(factory);
  if (canUnloadNow() != INPROC_S_OK) return kNotToldItMayUnload;
  if (dlclose(library) != 0) return kNotClosed;
  return dlopen(argv[1], RTLD_NOW | RTLD_NOLOAD) != nullptr ? 0 : kUnmapped;
}
