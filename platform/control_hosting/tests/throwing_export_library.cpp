// A control library whose registration exports let an exception out, as a library written in
// C++ without a guard may: register-control's user must still see the tool's one line, on
// the standard error the tool caught the library's report from. Links nothing of the project
// but the exports' C declarations.
#include "datepicker/interface/inproc_server_abi.h"

#include <stdexcept>

#define FIXTURE_EXPORT __attribute__((visibility("default")))

extern "C" {

FIXTURE_EXPORT InprocResult DllRegisterServer(void) {
  throw std::runtime_error("the registration threw\nover two lines");
}

FIXTURE_EXPORT InprocResult DllUnregisterServer(void) { throw 42; }

FIXTURE_EXPORT InprocResult DllGetClassObject(const InprocGuid*, const InprocGuid*, void** object) {
  if (object != nullptr) *object = nullptr;
  return INPROC_CLASS_E_CLASSNOTAVAILABLE;
}

FIXTURE_EXPORT InprocResult DllCanUnloadNow(void) { return INPROC_S_OK; }

}  // extern "C"
