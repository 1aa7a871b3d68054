#pragma once
// A Qt application started where the user's session gave no runtime folder (XDG_RUNTIME_DIR
// unset: under sudo, cron, on a build machine), for the asset generator and the programs
// that save screenshots. Qt asks for the runtime folder as its application starts (to learn
// whether it runs in a sandbox); without one it says so on standard error, before the
// program's own one line, and makes "runtime-USER" in the temporary folder, which outlives
// the run. Here a folder of the process's own (mode 0700, as Qt wants it) is made in the
// temporary folder (TemporaryFolder's rule, as every temporary file of the tools) for the
// start alone, and removed with its name once the application has started. A runtime folder
// the user has is left as it is. Header-only.

#include <errno.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

#include "processstart/unnamed_temporary_file.h"

namespace processstart {

class RuntimeFolderForTheStart {
 public:
  RuntimeFolderForTheStart() {
    const char* const given = getenv("XDG_RUNTIME_DIR");
    if (given != nullptr && *given != '\0') return;
    std::string name = TemporaryFolder() + '/';
    name += program_invocation_short_name;
    name += "-runtime-XXXXXX";
    // Where none can be made, Qt's own fallback cannot make one either and says so.
    if (mkdtemp(name.data()) == nullptr || setenv("XDG_RUNTIME_DIR", name.c_str(), 1) != 0) return;
    folder_ = name;
  }

  ~RuntimeFolderForTheStart() { Remove(); }
  RuntimeFolderForTheStart(const RuntimeFolderForTheStart&) = delete;
  RuntimeFolderForTheStart& operator=(const RuntimeFolderForTheStart&) = delete;

  void Remove() {
    if (folder_.empty()) return;
    unsetenv("XDG_RUNTIME_DIR");
    rmdir(folder_.c_str());
    folder_.clear();
  }

 private:
  std::string folder_;
};

// The application `Application` (QGuiApplication, QApplication) started with a runtime folder
// for its start alone, as above.
template <typename Application>
class StartedWithItsOwnRuntimeFolder : private RuntimeFolderForTheStart, public Application {
 public:
  StartedWithItsOwnRuntimeFolder(int& argc, char** argv) : RuntimeFolderForTheStart(), Application(argc, argv) {
    RuntimeFolderForTheStart::Remove();
  }
};

}  // namespace processstart
