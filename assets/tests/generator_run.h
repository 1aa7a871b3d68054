#pragma once
// Running the asset generator in a test as the build runs it: in a child of the test, with
// the user's folders in a scratch folder of the test's own (Qt would make its runtime folder
// in the machine's temporary folder, fonts keep a cache in the home) and the system's words
// in the test's own language. A run that waits for ever is ended by the hang guard's alarm,
// which the generator keeps through its exec, and fails the test instead of hanging it.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <string>

#include "core/testing/child_process.h"
#include "core/testing/hang_guard.h"
#include "core/testing/scratch_folder.h"

namespace umbrane::testing {

// Replaces the child with "umbrane_asset_generator COMMAND FOLDER", its user's folders all
// `home`; gives 127 when it cannot be started.
inline int ExecGenerator(const std::string& home, const std::string& command, const std::string& folder) {
  for (const char* variable : {"HOME", "XDG_RUNTIME_DIR", "XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "TMPDIR"}) {
    setenv(variable, home.c_str(), 1);
  }
  setenv("LC_ALL", "C.UTF-8", 1);
  unsetenv("LANGUAGE");
  EndAfterTheHangGuard();
  execl(UMBRANE_ASSET_GENERATOR, UMBRANE_ASSET_GENERATOR, command.c_str(), folder.c_str(), static_cast<char*>(nullptr));
  return 127;
}

class AssetGeneratorTest : public ScratchFolderTest {
 protected:
  void SetUp() override {
    ScratchFolderTest::SetUp();
    home_ = folder_ + "/home";
    ASSERT_EQ(mkdir(home_.c_str(), 0700), 0);
    output_ = folder_ + "/output";
    ASSERT_EQ(mkdir(output_.c_str(), 0700), 0);
  }

  // "umbrane_asset_generator COMMAND FOLDER" run in a child set up by `setUp`; the outcome's
  // output holds both of its streams, its exit code is -1 when a signal or the hang guard's
  // alarm ended it.
  std::optional<ChildOutcome> Generate(const std::function<bool()>& setUp, const std::string& command,
                                       const std::string& folder) {
    return RunInChild(setUp, [&] {
      dup2(STDOUT_FILENO, STDERR_FILENO);
      return ExecGenerator(home_, command, folder);
    });
  }

  std::string home_;
  std::string output_;
};

}  // namespace umbrane::testing
