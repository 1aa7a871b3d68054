// The only entry points of libdayplate.so; everything else stays hidden.
#include "datepicker/class_factory.h"
#include "datepicker/entry_guard.h"
#include "datepicker/interface/calencer_ocx_interface.h"
#include "datepicker/registry/control_registry.h"
#include "datepicker/self_registration.h"

#define DAYPLATE_EXPORT __attribute__((visibility("default")))

extern "C" {

DAYPLATE_EXPORT InprocResult DllRegisterServer(void) {
  return dayplate::GuardedEntry("DllRegisterServer", INPROC_SELFREG_E_CLASS, "registration",
                                [] { return dayplate::RegisterCalencerOCX(); });
}

DAYPLATE_EXPORT InprocResult DllUnregisterServer(void) {
  return dayplate::GuardedEntry("DllUnregisterServer", INPROC_SELFREG_E_CLASS, "unregistration",
                                [] { return dayplate::UnregisterCalencerOCX(); });
}

DAYPLATE_EXPORT InprocResult DllGetClassObject(const InprocGuid* classId,
                                               const InprocGuid* interfaceId, void** object) {
  if (object == nullptr) return INPROC_E_POINTER;
  *object = nullptr;
  return dayplate::GuardedEntry("DllGetClassObject", INPROC_E_UNEXPECTED, nullptr, [=] {
    if (classId == nullptr || interfaceId == nullptr) return INPROC_E_INVALIDARG;
    const InprocGuid calencerOcx = CALENCER_OCX_CLSID_INIT;
    const InprocGuid classFactory = INPROC_IID_CLASS_FACTORY_INIT;
    if (!dayplate::SameGuid(*classId, calencerOcx)) return INPROC_CLASS_E_CLASSNOTAVAILABLE;
    if (!dayplate::SameGuid(*interfaceId, classFactory)) return INPROC_E_NOINTERFACE;
    *object = dayplate::AcquireCalencerOCXFactory();
    return INPROC_S_OK;
  });
}

// Whatever goes wrong, the answer is "not now": a library unloaded too early takes its host
// down. So is it while another thread of the host is inside the library (a registration may
// wait seconds for the registry's lock), and while a control, a factory reference or a
// server lock lives. The calls are read first: a call that makes a factory counts as a call
// until it has returned it, so read in this order one of the two always sees it, where the
// other order misses a call that makes its factory and returns between the two reads. A
// registration's lock wait given up on keeps the library loaded by itself
// (registry/stay_loaded.h), whatever this answers; and the library is linked never to be
// unmapped (CMakeLists.txt), since no count covers the last instructions of a call, after
// its own decrement.
DAYPLATE_EXPORT InprocResult DllCanUnloadNow(void) {
  return dayplate::GuardedEntry("DllCanUnloadNow", INPROC_S_FALSE, nullptr, [] {
    return dayplate::AnotherCallInProgress() || dayplate::ServerInUse() ? INPROC_S_FALSE : INPROC_S_OK;
  });
}

}  // extern "C"
