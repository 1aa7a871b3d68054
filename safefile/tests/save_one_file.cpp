// save-one-file TARGET BYTES: saves BYTES as TARGET through the shared save and prints its
// failure, if any, on standard output: exit 0 when saved, 1 when not. After a save that
// succeeded it prints the code the save left, if any. An exception out of the save is caught
// and said instead, with how many of the descriptors it opened are still open: exit 4. The
// save's tests run it with a library in front that fails or changes one of the save's system
// calls, which cannot be put in front of a test process already running.
#include <QByteArray>
#include <QString>

#include <cstdio>
#include <exception>
#include <fcntl.h>
#include <vector>

#include "processstart/process_start.h"
#include "safefile/save_file_atomically.h"

namespace {

constexpr int kThrew = 4;
// Far more descriptors than a save and this program hold together.
constexpr int kDescriptorsLookedAt = 1024;

std::vector<bool> OpenDescriptors() {
  std::vector<bool> open(kDescriptorsLookedAt);
  for (int descriptor = 0; descriptor < kDescriptorsLookedAt; ++descriptor) {
    open[static_cast<std::size_t>(descriptor)] = fcntl(descriptor, F_GETFD) != -1;
  }
  return open;
}

int OpenedSince(const std::vector<bool>& before) {
  const std::vector<bool> now = OpenDescriptors();
  int opened = 0;
  for (std::size_t descriptor = 0; descriptor < now.size(); ++descriptor) {
    opened += now[descriptor] && !before[descriptor];
  }
  return opened;
}

}  // namespace

int main(int argc, char** argv) {
  processstart::PrepareProcess();
  if (argc != 3) {
    std::fputs("usage: save-one-file TARGET BYTES\n", stderr);
    return 2;
  }
  QString failure;
  int code = 0;
  const std::vector<bool> openBefore = OpenDescriptors();
  bool saved = false;
  try {
    saved = safefile::SaveFileAtomicallyAtPathBytes(argv[1], argv[2], &failure, &code);
  } catch (const std::exception& thrown) {
    std::printf("the save threw %s; descriptors it opened still open: %d", thrown.what(), OpenedSince(openBefore));
    return kThrew;
  }
  std::fputs(failure.toUtf8().constData(), stdout);
  if (saved && code != 0) std::printf("code %d", code);
  return saved ? 0 : 1;
}
