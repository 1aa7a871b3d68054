#pragma once
// The temporary file core-scenario spools its results into before any reaches standard
// output. It lies where the user keeps temporary files: the folder TMPDIR names when that is
// an absolute path (a relative one would depend on where the runner was started), else /tmp.
// It has no name, so nothing is left behind however the run ends, and nobody else can open it.

#include <cstdio>
#include <memory>

namespace umbrane::scenario {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using SpoolFile = std::unique_ptr<std::FILE, FileCloser>;

// The spool, open for writing and reading back. What cannot be made throws
// testing::ResultsNotWritten with one line naming the folder and the system's reason.
SpoolFile OpenResultsSpool();

}  // namespace umbrane::scenario
