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

// The outermost hold's copy of the original standard error, or -1 when nothing is held.
std::atomic<int> gOriginal{-1};

}  // namespace

int StandardErrorHeld::OriginalDescriptor() noexcept {
  const int original = gOriginal.load();
  return original >= 0 ? original : STDERR_FILENO;
}

StandardErrorHeld::StandardErrorHeld() : exceptionsAtStart_(std::uncaught_exceptions()) {
  std::fflush(stderr);
  held_ = memfd_create("standard error held", MFD_CLOEXEC);
  if (held_ < 0) {
    std::string folder = TemporaryFolder();
    held_ = OpenUnnamedTemporaryFile(folder, "standard-error-held");
    if (held_ < 0) {
      failure_ = {errno, std::move(folder)};
      return;
    }
  }
  standardError_ = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
  if (standardError_ >= 0) {
    // Named as the original before standard error goes elsewhere, so a line that ends the
    // process in between still reaches it.
    int none = -1;
    outermost_ = gOriginal.compare_exchange_strong(none, standardError_);
  }
  if (standardError_ < 0 || dup2(held_, STDERR_FILENO) < 0) {
    failure_.error = errno;
    if (outermost_) gOriginal.store(-1);
    outermost_ = false;
    if (standardError_ >= 0) close(standardError_);
    standardError_ = -1;
    close(held_);
    held_ = -1;
  }
}

void StandardErrorHeld::PutBack() noexcept {
  if (standardError_ < 0) return;
  std::fflush(stderr);
  dup2(standardError_, STDERR_FILENO);
  if (outermost_) gOriginal.store(-1);
  outermost_ = false;
  close(standardError_);
  standardError_ = -1;
}

StandardErrorHeld::~StandardErrorHeld() {
  if (held_ < 0) return;
  PutBack();
  const QByteArray said = std::uncaught_exceptions() > exceptionsAtStart_ ? QByteArray() : ReadFromStart(held_);
  close(held_);
  for (qsizetype at = 0; at < said.size();) {
    const ssize_t written = write(STDERR_FILENO, said.constData() + at, static_cast<std::size_t>(said.size() - at));
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    at += written;
  }
}

QString StandardErrorHeld::TakeLastLine() {
  if (held_ < 0) return {};
  std::fflush(stderr);
  const QByteArray said = ReadFromStart(held_).trimmed();
  // Back to its start too, or the next words would follow a gap of zeros.
  if (ftruncate(held_, 0) != 0 || lseek(held_, 0, SEEK_SET) != 0) return {};
  return QString::fromLocal8Bit(said.mid(said.lastIndexOf('\n') + 1));
}

QByteArray StandardErrorHeld::PutBackAndTakeAll(qsizetype mostBytes) {
  if (held_ < 0) return {};
  PutBack();
  // Given up before it is read: what cannot be read is not said later either.
  struct Closed {
    int file;
    ~Closed() { close(file); }
  } const held{std::exchange(held_, -1)};
  return ReadFromStart(held.file, mostBytes);
}

}  // namespace processstart
