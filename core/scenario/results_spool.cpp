/*
 * Collects result text in a temporary file through a buffered stream, then flushes and rewinds it
 * for the caller to read, turning each failure into one exception that names the folder.
 */
#include "core/scenario/results_spool.h"

#include <cerrno>

#include "commandline/file_failure_line.h"
#include "commandline/one_line_end.h"
#include "descriptors/owned_descriptor.h"
#include "processstart/unnamed_temporary_file.h"

namespace umbrane::scenario {

ResultsSpool::ResultsSpool() : folder_(processstart::TemporaryFolder()) {
  const int descriptor = processstart::OpenUnnamedTemporaryFile(folder_, "core-scenario");
  file_ = descriptor < 0 ? nullptr : fdopen(descriptor, "w+");
  if (file_ == nullptr) {
    // When fdopen fails the descriptor is still open and has to be closed here, without losing the
    // errno reported next.
    descriptors::CloseKeepingErrno(descriptor);
    Fail("cannot create a temporary file for the results in", errno);
  }
}

// A constructor that throws never leads here, so the stream is not null.
ResultsSpool::~ResultsSpool() { std::fclose(file_); }

void ResultsSpool::Write(const std::string& text) {
  if (std::fwrite(text.data(), 1, text.size(), file_) != text.size()) {
    Fail("cannot write the results to a temporary file in", errno);
  }
}

std::FILE* ResultsSpool::Finish() {
  // Results smaller than the buffer reach the disk only here, so a full disk may first show now.
  if (std::fflush(file_) != 0) Fail("cannot write the results to a temporary file in", errno);
  std::rewind(file_);
  return file_;
}

void ResultsSpool::Fail(const char* what, int error) const {
  throw commandline::ResultsNotWritten(commandline::FileFailureLine(what, folder_, error));
}

}  // namespace umbrane::scenario
