#include "processstart/standard_error_held.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <exception>
#include <algorithm>
#include <limits>
#include <utility>

#include "processstart/unnamed_temporary_file.h"

namespace processstart {
namespace {

QByteArray ReadFromStart(int file, qsizetype mostBytes = std::numeric_limits<qsizetype>::max()) {
  QByteArray bytes;
  char buffer[4096];
  while (bytes.size() < mostBytes) {
    const auto wanted = static_cast<std::size_t>(std::min<qsizetype>(sizeof buffer, mostBytes - bytes.size()));
    const ssize_t got = pread(file, buffer, wanted, static_cast<off_t>(bytes.size()));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    bytes.append(buffer, got);
  }
  return bytes;
}

// Says on standard error what `file` holds from its start, through a buffer on the stack:
// for the destructor, which may not allocate. What cannot be read or written is dropped.
void SayAgain(int file) noexcept {
  char buffer[4096];
  for (off_t at = 0;;) {
    const ssize_t got = pread(file, buffer, sizeof buffer, at);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return;
    at += got;
    for (ssize_t written = 0; written < got;) {
      const ssize_t done = write(STDERR_FILENO, buffer + written, static_cast<std::size_t>(got - written));
      if (done < 0 && errno == EINTR) continue;
      if (done <= 0) return;
      written += done;
    }
  }
}

// The outermost hold's copy of the original standard error, or -1 when nothing is held.
std::atomic<int> gOriginal{-1};

}  // namespace

int StandardErrorHeld::OriginalDescriptor() noexcept {
  const int original = gOriginal.load();
  return original >= 0 ? original : STDERR_FILENO;
}

StandardErrorHeld::StandardErrorHeld() : exceptionsAtStart_(std::uncaught_exceptions()) {
  std::fflush(stderr);
  held_.Reset(memfd_create("standard error held", MFD_CLOEXEC));
  if (!held_.IsOpen()) {
    std::string folder = TemporaryFolder();
    held_.Reset(OpenUnnamedTemporaryFile(folder, "standard-error-held"));
    if (!held_.IsOpen()) {
      failure_ = {errno, std::move(folder)};
      return;
    }
  }
  standardError_.Reset(fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0));
  if (standardError_.IsOpen()) {
    // Named as the original before standard error goes elsewhere, so a line that ends the
    // process in between still reaches it.
    int none = -1;
    outermost_ = gOriginal.compare_exchange_strong(none, standardError_.Get());
  }
  if (!standardError_.IsOpen() || dup2(held_.Get(), STDERR_FILENO) < 0) {
    failure_.error = errno;
    if (outermost_) gOriginal.store(-1);
    outermost_ = false;
    standardError_.Reset();
    held_.Reset();
  }
}

void StandardErrorHeld::PutBack() noexcept {
  if (!standardError_.IsOpen()) return;
  std::fflush(stderr);
  dup2(standardError_.Get(), STDERR_FILENO);
  if (outermost_) gOriginal.store(-1);
  outermost_ = false;
  standardError_.Reset();
}

StandardErrorHeld::~StandardErrorHeld() {
  if (!held_.IsOpen()) return;
  PutBack();
  if (std::uncaught_exceptions() <= exceptionsAtStart_) SayAgain(held_.Get());
}

QString StandardErrorHeld::TakeLastLine() {
  if (!held_.IsOpen()) return {};
  std::fflush(stderr);
  const QByteArray said = ReadFromStart(held_.Get()).trimmed();
  // Back to its start too, or the next words would follow a gap of zeros.
  if (ftruncate(held_.Get(), 0) != 0 || lseek(held_.Get(), 0, SEEK_SET) != 0) return {};
  return QString::fromLocal8Bit(said.mid(said.lastIndexOf('\n') + 1));
}

QByteArray StandardErrorHeld::PutBackAndTakeAll(qsizetype mostBytes) {
  if (!held_.IsOpen()) return {};
  PutBack();
  // Given up before it is read: what cannot be read is not said later either.
  const descriptors::OwnedDescriptor held = std::move(held_);
  return ReadFromStart(held.Get(), mostBytes);
}

}  // namespace processstart
