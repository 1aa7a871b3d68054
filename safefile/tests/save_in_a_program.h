#pragma once
// One save in save-one-file, a program of its own, started with a test library in front of
// it (LD_PRELOAD) that changes what one of the save's system calls does: a library cannot
// be put in front of a test process already running. Header-only.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/testing/child_process.h"
#include "core/testing/hang_guard.h"
#include "core/testing/preload.h"

namespace umbrane::testing {

using Environment = std::vector<std::pair<std::string, std::string>>;

// Saves `bytes` as `target` in the program, started after `setUp` with `library` in front
// and `environment` set; the outcome is the program's exit code (0 saved, 1 not) and the
// save's failure line. A save that never ends is ended by the alarm the child keeps through
// its exec, and fails the case instead of hanging the test.
inline std::optional<ChildOutcome> SaveInAProgramOfItsOwn(
    const std::string& library, const Environment& environment, const QString& target, const char* bytes,
    const std::function<bool()>& setUp = [] { return true; }) {
  const std::string preload = PreloadWith(library);
  const QByteArray targetPath = QFile::encodeName(target);
  return RunInChild(setUp, [&] {
    setenv("LD_PRELOAD", preload.c_str(), 1);
    for (const auto& [name, value] : environment) setenv(name.c_str(), value.c_str(), 1);
    EndAfterTheHangGuard();
    const char* const arguments[] = {SAVE_ONE_FILE_PATH, targetPath.constData(), bytes, nullptr};
    execv(SAVE_ONE_FILE_PATH, const_cast<char* const*>(arguments));
    return 127;
  });
}

}  // namespace umbrane::testing
