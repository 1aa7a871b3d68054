#include "datepicker/registry/stay_loaded.h"

#include <dlfcn.h>
#include <link.h>

namespace dayplate {

void KeepThisLibraryLoaded() {
  Dl_info info{};
  link_map* library = nullptr;
  if (dladdr1(reinterpret_cast<const void*>(&KeepThisLibraryLoaded), &info, reinterpret_cast<void**>(&library),
              RTLD_DL_LINKMAP) == 0 ||
      library == nullptr || library->l_name == nullptr || library->l_name[0] == '\0') {
    return;  // the program itself, which stays
  }
  // One more reference, never given back, to the library already loaded under this name
  // (nothing else is opened), and the mark that it is never unloaded.
  dlopen(library->l_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}

}  // namespace dayplate
