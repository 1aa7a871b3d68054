#pragma once
// The temporary file core-scenario spools its results into before any reaches standard
// output: an unnamed file in the folder the tools keep temporary files in (TMPDIR when that
// is an absolute path, else /tmp; safefile/unnamed_temporary_file.h), so nothing is left
// behind however the run ends, and nobody else can open it. Whatever fails there throws
// commandline::ResultsNotWritten with one line that names the folder and gives the system's
// reason: a full disk and a missing folder call for different remedies.

#include <cstdio>
#include <string>

namespace umbrane::scenario {

class ResultsSpool {
 public:
  // Throws when no file can be made.
  ResultsSpool();
  ~ResultsSpool();
  ResultsSpool(const ResultsSpool&) = delete;
  ResultsSpool& operator=(const ResultsSpool&) = delete;

  // Appends `text`; throws when it cannot be written (a full disk, a file-size limit).
  void Write(const std::string& text);
  // Writes out what is buffered, and throws when that cannot be done; then the spool is read
  // from its start.
  std::FILE* Finish();

 private:
  [[noreturn]] void Fail(const char* what, int error) const;

  std::string folder_;
  std::FILE* file_ = nullptr;
};

}  // namespace umbrane::scenario
